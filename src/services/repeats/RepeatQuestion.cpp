#include "RepeatQuestion.h"

#include "Repeats.h"
#include "core/Record.h"
#include "platform/Platform.h"
#include "services/ArchiveKind.h"
#include "shell/DialogParts.h"
#include "shell/card/CardWindow.h"

#include <QFileInfo>
#include <QLabel>

RepeatAnswer confirmRepeats(CardWindow &card, const ArchiveKind &kind, std::optional<qint64> position,
                            const Record &stored)
{
    if (kind.repeats.identifiers.empty())
        return RepeatAnswer::Save;
    Repeats::Subject subject{&kind, card.archivePath(), position, {}};
    std::optional<std::vector<QString>> loaded;
    if (position)
        loaded = Repeats::identifierTexts(kind, [&](int field) { return stored.text(field); });
    subject.values = Repeats::toCheck(
        kind, [&](int field) { return card.shownText(field); }, loaded);
    if (subject.values.empty())
        return RepeatAnswer::Save;

    Repeats::Found found;
    try {
        const DialogParts::BusyCursor busy;
        found = Repeats::find(subject);
    } catch (...) {
        // Whatever else failed, the save ends as on a failed read of its archive.
        return RepeatAnswer::ArchiveFail;
    }
    // The archive being saved into failed: the save would have met the same failure. Another
    // archive that cannot be read is told in the question, and the user may save all the same.
    if (found.unread.contains(QFileInfo(subject.path).fileName()))
        return RepeatAnswer::ArchiveFail;
    if (found.empty())
        return RepeatAnswer::Save;
    MessageService *messages = env().messages;
    return messages && messages->ask(&card, Repeats::question(subject, found)) ? RepeatAnswer::Save
                                                                               : RepeatAnswer::DontSave;
}
