#include "RepeatQuestion.h"

#include "Repeats.h"
#include "core/Record.h"
#include "core/TextField.h"
#include "platform/Platform.h"
#include "services/ArchiveKinds.h"
#include "shell/DialogParts.h"
#include "shell/card/CardWindow.h"

#include <QFileInfo>
#include <QLabel>

RepeatAnswer confirmRepeats(CardWindow &card, const Record &stored)
{
    const ArchiveKind *kind = ArchiveKinds::byName(card.kind());
    if (!kind || kind->repeats.identifiers.empty())
        return RepeatAnswer::Save;
    Repeats::Subject subject{kind, card.archivePath(), std::nullopt, {}};
    std::optional<std::vector<QString>> loaded;
    const QString position = TextField::trim(card.positionLabel()->text());
    if (!position.isEmpty()) {
        bool ok = false;
        subject.position = position.toLongLong(&ok);
        if (!ok)
            return RepeatAnswer::Save; // the save itself reports the unreadable position
        loaded = Repeats::identifierTexts(*kind, [&](int field) { return stored.text(field); });
    }
    subject.values = Repeats::toCheck(
        *kind, [&](int field) { return card.shownText(field); }, loaded);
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
