#pragma once

#include <QtGlobal>
#include <optional>

class CardWindow;
class Record;
struct ArchiveKind;

// Before a card stores an identifier that another record already holds (a tax code, a quote
// number), asks whether to save anyway. Only a new card, or identifiers changed since `stored`
// was read or written, are looked for: saving an old repeat again asks nothing.
enum class RepeatAnswer {
    Save,       // nothing repeats, or the user answered Yes
    DontSave,   // No: nothing written, the card as typed
    ArchiveFail // the card's own archive could not be read: the save's archive failure
};
// `position` is the card's place in its archive, nullopt for a new card.
RepeatAnswer confirmRepeats(CardWindow &card, const ArchiveKind &kind, std::optional<qint64> position,
                            const Record &stored);
