#pragma once

#include <QByteArray>
#include <QString>

// The stock an item gives to a quote line, and gives back when the quote is never saved: each a
// single locked read and write of the item's record in the warehouse archive.
namespace StockUnload {

enum class Outcome {
    Done,
    NotPositive,  // a quantity of zero or less: nothing read or written
    AboveStock,   // the quantity exceeds the stock stored now: nothing written
    Unreadable,   // the quantity or the stored stock is not a number: nothing written
    NoSuchRecord, // the position is past the end of the archive
};
struct Result
{
    Outcome outcome = Outcome::NoSuchRecord;
    QByteArray item;  // the record as written (Done) or as read
    QString giacenza; // the stock after the unload (Done)
    QString quantita; // the quantity taken, in the numeric form (Done)
};

// Takes `quantity` from the stock of the item at `position` (1-based) in one read and write under
// the archive's write lock, comparing it with the stock stored now, so a sale made meanwhile by
// another workstation is never undone. Only the stock and the value (cost x stock, to the cent)
// change. Throws ArchiveError when the archive cannot be read or written.
Result unload(const QString &path, qint64 position, const QString &quantity);

// Gives back to the item at `position` what imports took from it and a quote that was never
// saved does not bill, in one read and write under the write lock, as the unload does. False,
// with nothing written, when that record no longer holds the item `codice` or its stock is not a
// number. Throws ArchiveError.
bool putBack(const QString &path, qint64 position, const QString &codice, const QString &quantity);

} // namespace StockUnload
