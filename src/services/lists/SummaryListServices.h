#pragma once

class CardWindow;
struct ArchiveKind;
struct SummaryList;

namespace SummaryListCommands {

// A summary list's command on its archive's card (the button named by the list's `command`):
// opens the list and loads the chosen record into the card.
void open(CardWindow &card, const ArchiveKind &kind, const SummaryList &list);

} // namespace SummaryListCommands
