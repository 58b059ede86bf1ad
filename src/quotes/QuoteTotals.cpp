/*
 * Recomputes a quote's line amounts and totals from the texts the window shows, and reads those
 * texts from a stored record. calcola fills a blank quantity or price, computes each line net of
 * its discount, sums the taxable and exempt amounts, applies the VAT rate and formats the five
 * totals. A text that does not parse, or a result that is not finite, sets every total to "0,00"
 * with completed false, while the lines rewritten before the failure keep their new texts.
 */
#include "QuoteTotals.h"

#include "PreventiviRecord.h"
#include "core/Numbers.h"
#include "core/Record.h"
#include "core/TextField.h"

#include <cmath>
#include <optional>

namespace QuoteTotals {
namespace {

bool isBlank(const QString &text)
{
    return TextField::trim(text).isEmpty();
}

// The amount of one line, or nullopt when one of its texts does not parse. The products and
// quotients run in extended precision; gross, discount and net are each held as a double.
std::optional<double> lineAmount(const Line &line)
{
    // A blank discount counts as 0. The discount is parsed as a double, while the price and
    // quantity keep extended precision.
    double discount = 0;
    if (!isBlank(line.percSconto)) {
        const std::optional<double> d = Numbers::parseDouble(line.percSconto);
        if (!d)
            return std::nullopt;
        discount = *d;
    }
    const std::optional<long double> price = Numbers::parse(line.prezzo);
    const std::optional<long double> quantity = Numbers::parse(line.quant);
    if (!price || !quantity)
        return std::nullopt;
    const double gross = static_cast<double>(*price * *quantity);
    // Example: price 10, quantity 3 and discount 15 give a gross of 30, a discount amount of 4.5
    // and a net of 25.5.
    const double discountAmount = static_cast<double>(static_cast<long double>(gross) * discount / 100.0L);
    const double net = static_cast<double>(static_cast<long double>(gross) - discountAmount);
    if (!std::isfinite(net))
        return std::nullopt;
    return net;
}

double addHeld(double sum, double amount)
{
    return static_cast<double>(static_cast<long double>(sum) + amount);
}

Outcome failed(Outcome outcome)
{
    const QString zero = QStringLiteral("0,00");
    outcome.figures.totals = {zero, zero, zero, zero, zero};
    outcome.completed = false;
    return outcome;
}

} // namespace

Outcome calcola(const Figures &shown)
{
    Outcome outcome{shown, false};
    Figures &f = outcome.figures;

    for (Line &line : f.lines) {
        // A line with both texts blank is skipped with its importo untouched, and the second loop
        // still adds that importo.
        if (isBlank(line.quant) && isBlank(line.prezzo))
            continue;
        if (isBlank(line.quant))
            line.quant = QStringLiteral("1");
        if (isBlank(line.prezzo))
            line.prezzo = QStringLiteral("0,00");
        const std::optional<double> net = lineAmount(line);
        if (!net)
            return failed(outcome);
        // The line's amount is rewritten with four decimals, and the sums below read it back from
        // this text.
        line.importo = Numbers::amountText(Numbers::throughText(*net), 4);
    }

    // Every amount counts, a skipped line's included: the sums follow what the window shows.
    double taxable = 0;
    double exempt = 0;
    for (const Line &line : f.lines) {
        double amount = 0;
        // A blank importo adds 0, but a non-blank one that does not parse fails the whole
        // calculation.
        if (!isBlank(line.importo)) {
            const std::optional<double> a = Numbers::parseDouble(line.importo);
            if (!a)
                return failed(outcome);
            amount = *a;
        }
        if (line.esente)
            exempt = addHeld(exempt, amount);
        else
            taxable = addHeld(taxable, amount);
    }
    if (!std::isfinite(taxable) || !std::isfinite(exempt))
        return failed(outcome);
    f.totals.imponibile = Numbers::amountText(Numbers::throughText(taxable), 2);

    // A blank rate is written back as "0", so the window shows the rate that was used.
    if (isBlank(f.percIva))
        f.percIva = QStringLiteral("0");
    const std::optional<long double> rate = Numbers::parse(f.percIva);
    if (!rate)
        return failed(outcome);

    // The VAT comes from the unrounded taxable sum, not from the total shown above it.
    const double vat = static_cast<double>(*rate * taxable / 100.0L);
    // Example: taxable 100, rate 22 and exempt 5 give VAT 22, 122 with VAT and a grand total of
    // 127.
    const double withVat = addHeld(taxable, vat);
    const double grand = addHeld(withVat, exempt);
    if (!std::isfinite(vat) || !std::isfinite(withVat) || !std::isfinite(grand))
        return failed(outcome);
    f.totals.imposta = Numbers::amountText(vat, 2);
    f.totals.iva = Numbers::amountText(withVat, 2);
    f.totals.esente = Numbers::amountText(Numbers::throughText(exempt), 2);
    f.totals.fattura = Numbers::amountText(grand, 2);
    outcome.completed = true;
    return outcome;
}

Figures fromRecord(const Record &record)
{
    using Preventivi::Column;
    Figures f;
    // Line fields are numbered from 1. A line is exempt only when flagState of its Es text returns
    // exactly 1.
    for (int i = 0; i < kLines; ++i) {
        const int n = i + 1;
        Line &line = f.lines[size_t(i)];
        line.quant = record.text(Preventivi::lineField(Column::Quant, n));
        line.prezzo = record.text(Preventivi::lineField(Column::Prezzo, n));
        line.percSconto = record.text(Preventivi::lineField(Column::PercSconto, n));
        line.importo = record.text(Preventivi::lineField(Column::Importo, n));
        line.esente = Record::flagState(record.text(Preventivi::lineField(Column::Es, n))) == 1;
    }
    f.percIva = record.text(Preventivi::txtPercIva);
    f.totals.imponibile = record.text(Preventivi::txtTotImponibile);
    f.totals.imposta = record.text(Preventivi::txtTotImposta);
    f.totals.iva = record.text(Preventivi::txtTotIva);
    f.totals.esente = record.text(Preventivi::txtTotEsente);
    f.totals.fattura = record.text(Preventivi::txtTotFattura);
    return f;
}

} // namespace QuoteTotals
