/*
 * Opens a summary list over the card's archive and loads the double-clicked record, with its
 * position, into the card; no pick leaves the card untouched.
 */
#include "SummaryListServices.h"

#include "SummaryListWindow.h"
#include "services/ArchiveKind.h"
#include "shell/card/CardWindow.h"

namespace SummaryListCommands {

void open(CardWindow &card, const ArchiveKind &kind, const SummaryList &list)
{
    if (const auto picked = SummaryListWindow::pick(list, *kind.layout, card.archivePath(), &card))
        card.loadRecord(picked->position, picked->bytes);
}

} // namespace SummaryListCommands
