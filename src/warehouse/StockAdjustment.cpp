/*
 * Works out the texts of the dialog that adds to or subtracts from an item's stock: the opening
 * figures, the total from stock and quantity, and the final stock taken from that total.
 */
#include "StockAdjustment.h"

#include "ItemFigures.h"
#include "core/Numbers.h"
#include "core/TextField.h"

#include <cmath>
#include <optional>

namespace StockAdjustment {
namespace {

const QString kZero = QStringLiteral("0");

} // namespace

QString quantityLabel(Direction direction)
{
    return direction == Direction::Add ? QStringLiteral("Quantit\u00E0 da aggiungere:")
                                       : QStringLiteral("Quantit\u00E0 da sottrarre:");
}

Opening opening(const QString &cardStock)
{
    QString stock = TextField::trim(cardStock);
    if (stock.isEmpty())
        stock = kZero;
    // The card and the dialog start from the trimmed stock, with a blank stock becoming 0; the
    // quantity starts at 0 and the total equals the stock.
    return {stock, {stock, kZero, stock}};
}

QString leave(const QString &text)
{
    return ItemFigures::leaveInteger(text);
}

Texts calcolaTotale(Direction direction, const Texts &shown)
{
    Texts t = shown;
    for (QString *edit : {&t.giacenza, &t.aggiunta, &t.totale}) {
        if (TextField::trim(*edit).isEmpty())
            *edit = kZero;
    }
    const std::optional<double> stock = Numbers::parseDouble(t.giacenza);
    const std::optional<double> quantity = Numbers::parseDouble(t.aggiunta);
    // If either figure does not read, all three texts reset to 0. Example: stock 10, subtract 3
    // gives a total of 7.
    if (!stock || !quantity)
        return {kZero, kZero, kZero};
    const double total = direction == Direction::Add ? *stock + *quantity : *stock - *quantity;
    t.totale = Numbers::numericForm(total);
    return t;
}

QString apply(Direction direction, const Texts &shown)
{
    return TextField::trim(calcolaTotale(direction, shown).totale);
}

} // namespace StockAdjustment
