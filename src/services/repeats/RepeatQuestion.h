#pragma once

class CardWindow;
class Record;

// Before a card stores an identifier that another record already holds (a tax code, a quote
// number), asks whether to save anyway. Only a new card, or identifiers changed since `stored`
// was read or written, are looked for: saving an old repeat again asks nothing.
enum class RepeatAnswer {
    Save,       // nothing repeats, or the user answered Yes
    DontSave,   // No: nothing written, the card as typed
    ArchiveFail // the card's own archive could not be read: the save's archive failure
};
RepeatAnswer confirmRepeats(CardWindow &card, const Record &stored);
