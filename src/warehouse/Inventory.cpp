/*
 * Builds the warehouse inventory. buildInto scans the item archive and lists each item of the
 * chosen type with its cost, stock and value. It sums the values that parse as numbers and records
 * the positions of those that do not. Total keeps the running sum and its shown form, and finished
 * rounds that form to four decimals for display. The other helpers format the print title, the
 * warning about unreadable values and the closing lines.
 */
#include "Inventory.h"

#include "MagazzinoRecord.h"
#include "core/Archive.h"
#include "core/Numbers.h"
#include "core/RecordView.h"
#include "core/TextField.h"

namespace Inventory {

using namespace Magazzino;

QString allItems()
{
    return QStringLiteral("Tutti gli articoli in magazzino.");
}

QString line(const QString &codice, const QString &marca, const QString &modello, const QString &costo,
             const QString &giacenza, const QString &valore)
{
    return ListText::fix(codice, 30) + QStringLiteral("  ") + ListText::fix(marca + u' ' + modello, 40) +
           QStringLiteral("  Costo: \u20AC ") + ListText::fix(costo, 12) + QStringLiteral("  Giacenza: ") +
           ListText::fix(giacenza, 12) + QStringLiteral("  Valore: \u20AC ") + valore;
}

void Total::add(double value)
{
    m_sum += value;
    // The shown form is refreshed on every add, so runningTotal matches the sum so far.
    m_shown = Numbers::numericForm(m_sum);
}

QString Total::finished() const
{
    // The total is parsed again from its shown form, so the final figure follows what was
    // displayed; a form that does not parse counts as 0.
    const auto parsed = Numbers::parse(m_shown);
    const double rounded = Numbers::arrotonda(parsed ? double(*parsed) : 0.0, 4);
    return QStringLiteral("\u20AC ") + Numbers::normalizeAmount(Numbers::numericForm(rounded));
}

Result build(const QString &path, const QString &type)
{
    Result result;
    buildInto(path, type, result);
    return result;
}

void buildInto(const QString &path, const QString &type, Result &result)
{
    const QString wanted = TextField::trim(type);
    // A blank or spaces-only type selects every item.
    result.selectedType = wanted.isEmpty() ? allItems() : wanted;
    Total total;
    // A missing archive reads as empty; one whose folder cannot be reached throws, never as
    // an empty inventory.
    Archive(path, layout().recordSize()).scan([&](qint64 position, const char *bytes) {
        const RecordView item(layout(), bytes);
        // With a type, an item without one is never listed; "ric" lists Elettrico too.
        if (!wanted.isEmpty() &&
            (item.raw(Tipologia).isEmpty() || !item.text(Tipologia).contains(wanted, Qt::CaseInsensitive)))
            return true;
        const QString valore = item.text(Valore);
        result.lines.add(position, line(item.text(Codice), item.text(Marca), item.text(Modello),
                                        item.text(Costo), item.text(Giacenza), valore));
        // Items whose value does not parse are still listed but left out of the total; their
        // archive positions are kept in result.unreadable.
        if (const auto value = Numbers::parse(valore)) {
            total.add(double(*value));
            result.runningTotal = total.shown();
        } else {
            result.unreadable.push_back(position);
        }
        return true;
    });
    // Sorted once after the scan, so the lines follow sort's order rather than archive order.
    result.lines.sort();
    result.total = total.finished();
}

QString unreadableWarning(int count)
{
    // A count of zero or less gives no warning.
    if (count <= 0)
        return {};
    return QStringLiteral(
               "Attenzione: il valore di %1 articoli non \u00E8 leggibile e non \u00E8 compreso nel "
               "totale.")
        .arg(count);
}

QString printTitle(const QString &selectedType)
{
    return QStringLiteral("Inventario merce - Tipologia: ") + TextField::trim(selectedType);
}

QStringList closingLines(const QString &total)
{
    // A rule of 26 dashes above the total line.
    return {QString(26, u'-'), QStringLiteral("VALORE TOTALE: ") + TextField::trim(total)};
}

} // namespace Inventory
