#pragma once

class CardWindow;
class Record;

// Before a card stores an identifier that another record already holds (a tax code, a quote
// number), asks whether to save anyway. Only a new card, or identifiers changed since `stored`
// was read or written, are looked for: saving an old repeat again asks nothing. True to go on
// with the save; false when the user answered No, with nothing written and the card as typed.
bool confirmRepeats(CardWindow &card, const Record &stored);
