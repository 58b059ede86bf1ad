#pragma once

class CardWindow;
struct ArchiveKind;
struct Picker;

namespace Search {

// cmdTrova of a card: the search window over the card's own archive; the card shows the chosen
// record at its position.
void openSearch(CardWindow &card, const ArchiveKind &kind);
// A picker's button: the search window over the picker's archive in its mode; the chosen record
// fills the card's controls the picker names, which the user saves with the card.
void runPicker(CardWindow &card, const Picker &picker);

} // namespace Search
