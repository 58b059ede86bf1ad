/*
 * Runs the search window from a card: over the card's own archive to load the chosen record into
 * the card, or over a picker's archive to copy the chosen record's texts into the card's controls.
 */
#include "SearchServices.h"

#include "TfrmTrova.h"
#include "platform/Platform.h"
#include "services/ArchiveKinds.h"
#include "shell/card/CardBindings.h"
#include "shell/card/CardWindow.h"

namespace Search {

void openSearch(CardWindow &card, const ArchiveKind &kind)
{
    if (const auto picked = TfrmTrova::pick(kind, card.archivePath(), kind.modeTag, &card))
        card.loadRecord(picked->position, picked->bytes);
}

void runPicker(CardWindow &card, const Picker &picker)
{
    const ArchiveKind &from = ArchiveKinds::get(picker.from);
    const auto picked = TfrmTrova::pick(from, programFile(from.fileName), picker.modeTag, &card);
    if (!picked)
        return;
    // textsFrom turns the picked record into (field, text) pairs; fields with no control on this
    // card are skipped.
    for (const auto &[field, text] : picker.textsFrom(RecordView(*from.layout, picked->bytes.constData()))) {
        if (QWidget *control = card.control(field))
            CardBindings::setText(control, text);
    }
}

} // namespace Search
