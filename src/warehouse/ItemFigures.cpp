/*
 * Turns the texts of an item card's stock and price fields into the texts to show and store. Blank
 * fields take zero defaults. calcola adds VAT to the net price, scorpora takes it out of the gross
 * price, and calcolaValore multiplies cost by stock; prepareSave runs these in order before a card
 * is written. Each function works on a copy of the shown texts and returns it, with a warning
 * where it has one, so the window decides what to display. When a step fails, only the texts that
 * do not read are reset, and the readable ones keep what was typed.
 */
#include "ItemFigures.h"

#include "core/Numbers.h"
#include "core/TextField.h"

#include <cmath>
#include <optional>

namespace ItemFigures {
namespace {

// Zero defaults: amounts in the comma form with two decimals, whole numbers such as stock and the
// VAT rate bare.
const QString kZeroAmount = QStringLiteral("0,00");
const QString kZero = QStringLiteral("0");

bool isBlank(const QString &text)
{
    // A field holding only what TextField::trim removes counts as blank and takes the default.
    return TextField::trim(text).isEmpty();
}

void defaultIfBlank(QString &text, const QString &fallback)
{
    if (isBlank(text))
        text = fallback;
}

// Only the texts that cannot be read are reset: a readable price or rate stays as typed.
void resetUnreadable(QString &text, const std::optional<double> &value, const QString &fallback)
{
    if (!value)
        text = fallback;
}

} // namespace

QString missingCodeWarning()
{
    return QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il codice articolo.");
}

QString calcolaWarning()
{
    return QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e "
                          "l'aliquota IVA prima di premere il pulsante Calcola.");
}

QString scorporaWarning()
{
    return QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA "
                          "inclusa e l'aliquota IVA prima di premere il pulsante Scorpora.");
}

// Rewrites a whole-number field when it is left: unreadable text becomes 0, and readable text is
// rounded by arrotonda to no decimals and written in the numeric form.
QString leaveInteger(const QString &text)
{
    const std::optional<double> value = Numbers::parseDouble(text);
    if (!value)
        return kZero;
    return Numbers::numericForm(Numbers::arrotonda(*value, 0));
}

// Amounts keep up to four decimals, then go through normalizeAmount; unreadable text becomes 0,00.
QString leaveAmount(const QString &text)
{
    const std::optional<double> value = Numbers::parseDouble(text);
    if (!value)
        return kZeroAmount;
    return Numbers::normalizeAmount(Numbers::numericForm(Numbers::arrotonda(*value, 4)));
}

PricesOutcome calcola(const Prices &shown)
{
    // The outcome starts from the shown texts, so the caller gets every field back whether it
    // changed or not; the warning stays empty on success.
    PricesOutcome out{shown, {}};
    Prices &p = out.prices;
    // Blanks are filled before parsing, so an empty field counts as zero rather than as
    // unreadable.
    defaultIfBlank(p.prezzo, kZeroAmount);
    defaultIfBlank(p.percIva, kZero);
    defaultIfBlank(p.prezzoConIva, kZeroAmount);
    const std::optional<double> price = Numbers::parseDouble(p.prezzo);
    const std::optional<double> rate = Numbers::parseDouble(p.percIva);
    const std::optional<double> current = Numbers::parseDouble(p.prezzoConIva);
    if (price && rate && current) {
        // Example: prezzo 10 and percIva 22 give vat 2.2 and gross 12.2, written with two
        // decimals. The current gross price is not used in the sum, but it must still read or the
        // whole calculation is refused.
        const double vat = *price * *rate / 100;
        const double gross = *price + vat;
        // A huge price or rate can overflow to infinity, which is treated like unreadable input.
        if (std::isfinite(gross)) {
            p.prezzoConIva = Numbers::amountText(Numbers::throughText(gross), 2);
            return out;
        }
    }
    // On failure, each text that did not parse falls back to its zero default, and the rest stay
    // as typed.
    resetUnreadable(p.prezzo, price, kZeroAmount);
    resetUnreadable(p.percIva, rate, kZero);
    resetUnreadable(p.prezzoConIva, current, kZeroAmount);
    out.warning = calcolaWarning();
    return out;
}

PricesOutcome scorpora(const Prices &shown)
{
    PricesOutcome out{shown, {}};
    Prices &p = out.prices;
    // prezzo is neither defaulted nor read here, because scorpora overwrites it from the gross
    // price and the rate.
    defaultIfBlank(p.percIva, kZero);
    defaultIfBlank(p.prezzoConIva, kZeroAmount);
    const std::optional<double> rate = Numbers::parseDouble(p.percIva);
    const std::optional<double> gross = Numbers::parseDouble(p.prezzoConIva);
    if (rate && gross) {
        // A rate of -100 (only from a damaged card) would divide by zero.
        const double net = *gross * 100 / (*rate + 100);
        // Example: gross 122 at rate 22 gives net 122 × 100 / 122 = 100. A net that is not finite
        // falls through to the warning.
        if (std::isfinite(net)) {
            // On success the rate is rewritten in the numeric form, unlike in calcola, where it
            // stays as typed.
            p.percIva = Numbers::numericForm(*rate);
            p.prezzo = Numbers::amountText(Numbers::throughText(net), 2);
            return out;
        }
    }
    resetUnreadable(p.percIva, rate, kZero);
    resetUnreadable(p.prezzoConIva, gross, kZeroAmount);
    out.warning = scorporaWarning();
    return out;
}

StockValue calcolaValore(const StockValue &shown)
{
    StockValue v = shown;
    defaultIfBlank(v.costo, kZeroAmount);
    defaultIfBlank(v.giacenza, kZero);
    defaultIfBlank(v.valore, kZeroAmount);
    const std::optional<double> cost = Numbers::parseDouble(v.costo);
    const std::optional<double> stock = Numbers::parseDouble(v.giacenza);
    if (cost && stock) {
        // Example: costo 2,50 and giacenza 4 give valore 10, written with two decimals. The old
        // valore is only defaulted, never parsed: it is pure output.
        const double value = *cost * *stock;
        if (std::isfinite(value)) {
            v.valore = Numbers::amountText(Numbers::throughText(value), 2);
            return v;
        }
    }
    // Unlike the price rules, this failure gives no warning; the value is reset to 0,00 in every
    // failing case.
    resetUnreadable(v.costo, cost, kZeroAmount);
    resetUnreadable(v.giacenza, stock, kZero);
    v.valore = kZeroAmount;
    return v;
}

SaveOutcome prepareSave(const Card &shown)
{
    // The outcome starts as Write with the card as shown; each check below may replace the verdict
    // and stop.
    SaveOutcome out{shown, SaveVerdict::Write, {}, {}};
    Card &c = out.card;
    // A missing code stops before any default is filled, so the other texts come back exactly as
    // shown.
    if (isBlank(c.codice)) {
        out.verdict = SaveVerdict::MissingCode;
        out.warning = missingCodeWarning();
        out.focus = QStringLiteral("txtCodice");
        return out;
    }
    defaultIfBlank(c.giacenza, kZero);
    defaultIfBlank(c.sottoscorta, kZero);
    defaultIfBlank(c.percIva, kZero);
    defaultIfBlank(c.costo, kZeroAmount);
    defaultIfBlank(c.valore, kZeroAmount);
    defaultIfBlank(c.prezzo, kZeroAmount);
    defaultIfBlank(c.prezzoConIva, kZeroAmount);

    // Kept exactly as shown: a typed value is whole already, and a fractional stock left by an
    // import (25,5 m of cable unloaded) must survive a save that changed something else.
    for (const QString *stock : {&c.giacenza, &c.sottoscorta}) {
        // An unreadable stock or under-stock threshold gives AccessFailure with no warning text of
        // its own; the card window shows its archive-access message instead.
        if (!Numbers::parseDouble(*stock)) {
            out.verdict = SaveVerdict::AccessFailure;
            return out;
        }
    }

    // A failed "Calcola" stops the save: its warning must not be followed by a stored card and
    // the message that it was stored.
    const PricesOutcome prices = calcola({c.prezzo, c.percIva, c.prezzoConIva});
    // The calcola texts are copied back even when it fails, so the card shows the zero defaults
    // that replaced unreadable prices.
    c.prezzo = prices.prices.prezzo;
    c.percIva = prices.prices.percIva;
    c.prezzoConIva = prices.prices.prezzoConIva;
    if (!prices.warning.isEmpty()) {
        out.verdict = SaveVerdict::InvalidPrices;
        out.warning = prices.warning;
        out.focus = QStringLiteral("txtPrezzo_con_Iva");
        return out;
    }

    // This step is reached only with valid prices. calcolaValore never stops the save; at worst it
    // zeroes the cost, stock or value.
    const StockValue value = calcolaValore({c.costo, c.giacenza, c.valore});
    c.costo = value.costo;
    c.giacenza = value.giacenza;
    c.valore = value.valore;
    return out;
}

} // namespace ItemFigures
