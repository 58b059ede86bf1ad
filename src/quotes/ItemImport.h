#pragma once

#include "core/ListText.h"
#include "services/lists/ListService.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Importing a warehouse item into a quote line: the item list of the import window, the chosen
// item's details and what goes into the line. The stock it takes is the warehouse's
// (warehouse/StockUnload.h).
namespace ItemImport {

// The list line: code, description and price in columns of 30, 45 and 15, then the stock.
QString lineOf(const RecordView &item);
// The items where every criterion that is not blank occurs in its field, sorted. Creates a
// missing archive; throws ArchiveError when it cannot be opened or read.
ListText::Lines search(const QString &path, const std::vector<ListService::Criterion> &criteria);

// What the window shows of the chosen item (trimmed texts).
struct Details
{
    QString codice;
    QString descrizione;
    QString giacenza;
    QString costo;
    QString valore;
};
Details details(const QByteArray &item);

// What the quote line receives; the line's own widths cut it when the quote is saved.
struct LineCopy
{
    QString codice;
    QString descrizione;
    QString prezzo; // without VAT
    // With the stock update: the quantity taken from the warehouse (it goes into the line's
    // quantity) and the item's position, for putting it back if the quote is never saved.
    QString quantita;
    qint64 position = 0;
};
LineCopy lineCopy(const QByteArray &item);

// "Quantità da scaricare:" on leaving: four decimals at most in the shortest form; unreadable
// text becomes "0"; blank text stays as it is.
QString leaveQuantity(const QString &text);

// Reads the item at `position` for an import that leaves the stock alone; nullopt past the end.
// Throws ArchiveError.
std::optional<QByteArray> read(const QString &path, qint64 position);

} // namespace ItemImport
