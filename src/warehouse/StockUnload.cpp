/*
 * Changes an item's stored stock in place: unload takes a quantity away and putBack returns one.
 * Each runs inside a single Archive::modify call, whose callback reads the stored record and
 * returns either the changed bytes or nothing. Only the Giacenza and Valore fields are rewritten.
 * The new value comes from ItemFigures::calcolaValore, using the stored cost and the new stock.
 */
#include "StockUnload.h"

#include "ItemFigures.h"
#include "MagazzinoRecord.h"
#include "core/Archive.h"
#include "core/Numbers.h"
#include "core/RecordView.h"
#include "core/TextField.h"

#include <optional>

using namespace Magazzino;

namespace StockUnload {

namespace {

// Writes one field into the stored bytes, leaving every other byte of the record as it was.
void storeField(QByteArray &item, int field, const QString &text)
{
    const RecordLayout &l = Magazzino::layout();
    TextField::store(item.data() + l.offset(field), l.capacity(field), text);
}

} // namespace

Result unload(const QString &path, qint64 position, const QString &quantity)
{
    // NoSuchRecord remains the outcome only when modify never runs the callback; every other
    // outcome is set inside it.
    Result result{Outcome::NoSuchRecord, {}, {}, {}};
    const std::optional<long double> q = Numbers::parse(quantity);
    // A quantity from a line with a negative one would raise the stock.
    if (q && !(*q > 0)) {
        result.outcome = Outcome::NotPositive;
        return result;
    }
    const Archive archive(path, Magazzino::layout().recordSize());
    const auto written = archive.modify(position, [&](const QByteArray &stored) -> std::optional<QByteArray> {
        result.item = stored;
        const std::optional<long double> stock = Numbers::parse(fieldText(stored, Giacenza));
        if (!q || !stock) {
            result.outcome = Outcome::Unreadable;
            return std::nullopt;
        }
        // Example: with a stored stock of 5, a quantity of 7 gives AboveStock, and a quantity of 5
        // leaves 0.
        if (*q > *stock) {
            result.outcome = Outcome::AboveStock;
            return std::nullopt;
        }
        const QString giacenza = Numbers::numericForm(*stock - *q);
        const QString valore = ItemFigures::calcolaValore({fieldText(stored, Costo), giacenza, {}}).valore;
        QByteArray changed = stored;
        storeField(changed, Giacenza, giacenza);
        storeField(changed, Valore, valore);
        result.outcome = Outcome::Done;
        return changed;
    });
    if (written) {
        result.item = *written;
        result.giacenza = fieldText(*written, Giacenza);
        result.quantita = Numbers::numericForm(*q);
    }
    return result;
}

bool putBack(const QString &path, qint64 position, const QString &codice, const QString &quantity)
{
    const std::optional<long double> q = Numbers::parse(quantity);
    if (!q)
        return false;
    const Archive archive(path, Magazzino::layout().recordSize());
    const auto written = archive.modify(position, [&](const QByteArray &stored) -> std::optional<QByteArray> {
        const std::optional<long double> stock = Numbers::parse(fieldText(stored, Giacenza));
        // Comparing the trimmed codes refuses a record that now holds a different item at this
        // position.
        if (!stock || TextField::trim(fieldText(stored, Codice)) != TextField::trim(codice))
            return std::nullopt;
        const QString giacenza = Numbers::numericForm(*stock + *q);
        const QString valore = ItemFigures::calcolaValore({fieldText(stored, Costo), giacenza, {}}).valore;
        QByteArray changed = stored;
        storeField(changed, Giacenza, giacenza);
        storeField(changed, Valore, valore);
        return changed;
    });
    return written.has_value();
}

} // namespace StockUnload
