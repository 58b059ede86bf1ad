/*
 * Turns a stored quote record and a customer card, plus the user's choices, into an Invoice and a
 * list of problems found while reading them. build() creates a one-shot Builder. Its run() fills
 * the header from the choices, then the issuer, customer, causale, lines, summaries and payment,
 * in that order. lines() must run before summaries(), because it sets the shared m_rate,
 * m_hasTaxable and m_hasExempt that summaries() reads. A number that does not read is recorded as
 * a problem and left as an empty string in the invoice. The free functions at the end read the
 * card and the quote for the defaults the window offers before building.
 */
#include "EInvoiceBuild.h"

#include "EInvoiceText.h"
#include "core/Numbers.h"
#include "core/Record.h"
#include "core/TextField.h"
#include "customers/ClientiRecord.h"
#include "quotes/PreventiviRecord.h"

#include <cmath>

namespace EInvoice {
namespace {

using Preventivi::Column;

QString trimmed(const QString &text)
{
    return TextField::trim(text);
}

// An identifier as the file holds it: no blanks, capitals.
QString code(const QString &text)
{
    // Trims, upper-cases, then drops every inner space, so " ab 12 c" becomes "AB12C".
    QString out = trimmed(text).toUpper();
    out.remove(u' ');
    return out;
}

// A VAT number without the country prefix some users type before it.
QString vatNumber(const QString &text)
{
    QString out = code(text);
    // Only a leading "IT" is removed, after code() has upper-cased it, so " it 01234567890" gives
    // "01234567890". Other country prefixes stay in place.
    if (out.startsWith(QStringLiteral("IT")))
        out.remove(0, 2);
    return out;
}

class Builder
{
public:
    // Only references are kept, so the records and the choices must outlive the Builder. build()
    // uses it as a temporary inside one expression, which keeps that rule.
    Builder(const Record &quote, const Record &customer, const Choices &choices)
        : m_quote(quote), m_customer(customer), m_choices(choices)
    {
    }

    Built run()
    {
        Invoice &inv = m_built.invoice;
        inv.progressivo = m_choices.progressivo;
        inv.regime = m_choices.regime;
        inv.modalita = m_choices.modalita;
        inv.numero = trimmed(m_choices.numero);
        // An invalid QDate gives an empty string here, which the checker's date pattern then
        // reports.
        inv.data = m_choices.data.toString(QStringLiteral("yyyy-MM-dd"));
        inv.bollo = m_choices.bollo;
        inv.codiceDestinatario = code(m_choices.codiceDestinatario);
        // An empty recipient code falls back to noRecipientCode(), the value that allows a PEC
        // address.
        if (inv.codiceDestinatario.isEmpty())
            inv.codiceDestinatario = noRecipientCode();
        inv.pec = trimmed(m_choices.pec);
        issuer();
        customer();
        causale();
        lines();
        summaries();
        payment();
        return m_built;
    }

private:
    // Free-text fields pass through EInvoiceText::latin. Identifiers (VAT number, tax code, IBAN)
    // are read raw with m_quote.text and normalized by code() instead.
    QString q(Preventivi::Field field) const { return EInvoiceText::latin(m_quote.text(field)); }
    QString c(Clienti::Field field) const { return EInvoiceText::latin(m_customer.text(field)); }

    void problem(const QString &code, const QString &field, const QString &message)
    {
        // Every problem raised while building has warning set to false, so any of them makes
        // hasErrors() return true.
        m_built.problems.append({code, field, message, false});
    }

    void issuer()
    {
        Party &p = m_built.invoice.cedente;
        p.denominazione = q(Preventivi::txtDitta);
        p.indirizzo = q(Preventivi::txtViaDitta);
        p.cap = q(Preventivi::txtCapDitta);
        p.comune = q(Preventivi::txtCittaDitta);
        p.provincia = code(q(Preventivi::txtProvDitta));
        p.partitaIva = vatNumber(m_quote.text(Preventivi::txtIvaDitta));
        p.codFisc = code(m_quote.text(Preventivi::txtCodFiscDitta));
    }

    void customer()
    {
        Party &p = m_built.invoice.cessionario;
        p.denominazione = c(Clienti::Ditta);
        // Name and surname are read only when the company name is empty, so a card that has both
        // keeps only the company name.
        if (p.denominazione.isEmpty()) {
            p.nome = c(Clienti::Nome);
            p.cognome = c(Clienti::Cognome);
        }
        p.indirizzo = c(Clienti::IndirizzoRes);
        p.cap = c(Clienti::CapRes);
        p.comune = c(Clienti::ComuneRes);
        p.provincia = code(c(Clienti::ProvRes));
        p.partitaIva = vatNumber(m_customer.text(Clienti::PartitaIva));
        p.codFisc = code(m_customer.text(Clienti::CodFisc));
    }

    void causale()
    {
        QStringList &out = m_built.invoice.causale;
        out << QStringLiteral("Rif. preventivo n. %1 del %2")
                   .arg(q(Preventivi::txtNumFatt), q(Preventivi::txtData));
        const QString notes = q(Preventivi::txtNote);
        // Notes are cut into consecutive 200-character slices, each trimmed, and blank slices are
        // dropped. A 450-character note gives slices of 200, 200 and 50 characters, so each piece
        // stays within the checker's 200-character limit for Causale.
        for (qsizetype at = 0; at < notes.size(); at += 200) {
            const QString piece = trimmed(notes.mid(at, 200));
            if (!piece.isEmpty())
                out << piece;
        }
    }

    // Converts a stored number to file form with between minDec and maxDec decimals. On failure it
    // records a "numero" problem, prefixed "Riga n: " when line is above zero, and returns
    // nullopt; callers then store an empty string.
    std::optional<QString> number(const QString &stored, int minDec, int maxDec, int line,
                                  const QString &field, const QString &what)
    {
        const std::optional<QString> out = EInvoiceText::decimal(stored, minDec, maxDec);
        if (!out) {
            const QString where = line > 0 ? QStringLiteral("Riga %1: ").arg(line) : QString();
            problem(QStringLiteral("numero"), field,
                    where + QStringLiteral("%1 \u00AB%2\u00BB non \u00E8 un numero valido con al pi\u00F9 %3 "
                                           "decimali (%4).")
                                .arg(what, trimmed(stored))
                                .arg(maxDec)
                                .arg(field));
        }
        return out;
    }

    void lines()
    {
        Invoice &inv = m_built.invoice;
        const QString rateText = trimmed(m_quote.text(Preventivi::txtPercIva));
        // An empty rate is read as zero rather than reported, so such a quote bills its taxable
        // lines at a zero rate.
        const std::optional<QString> rate =
            number(rateText.isEmpty() ? QStringLiteral("0") : rateText, 2, 2, 0,
                   QStringLiteral("AliquotaIVA"), QStringLiteral("L'aliquota IVA"));
        m_rate = rate.value_or(QString());
        // A rate above 100 is reported, but m_rate keeps it, so every taxable line and summary
        // still carries that value.
        if (rate && *EInvoiceText::value(*rate) > 100)
            problem(QStringLiteral("aliquota"), QStringLiteral("AliquotaIVA"),
                    QStringLiteral("L'aliquota IVA non pu\u00F2 superare 100 (AliquotaIVA)."));

        for (int n = 1; n <= Preventivi::kLines; ++n) {
            QString quant = trimmed(m_quote.text(Preventivi::lineField(Column::Quant, n)));
            QString prezzo = trimmed(m_quote.text(Preventivi::lineField(Column::Prezzo, n)));
            // A row is billed only when its quantity or price is filled. A row with only a
            // description or code is skipped; hasExemptLines uses the same test.
            if (quant.isEmpty() && prezzo.isEmpty())
                continue;
            // A missing quantity defaults to 1 and a missing price to zero, written in the quote's
            // own comma form.
            if (quant.isEmpty())
                quant = QStringLiteral("1");
            if (prezzo.isEmpty())
                prezzo = QStringLiteral("0,00");
            Line line;
            line.numero = n;
            line.codice = q(Preventivi::lineField(Column::Codice, n));
            line.descrizione = q(Preventivi::lineField(Column::Desc, n));
            // The description falls back to the code. If both are empty, a problem is raised, but
            // the line is still appended.
            if (line.descrizione.isEmpty())
                line.descrizione = line.codice;
            if (line.descrizione.isEmpty())
                problem(QStringLiteral("descrizione"), QStringLiteral("Descrizione"),
                        QStringLiteral("Riga %1: manca la descrizione (Descrizione).").arg(n));
            // A row is exempt when its Es flag reads as state 1. Exempt rows get rate 0.00 and the
            // chosen natura; taxable rows get the quote's single rate and no natura.
            const bool exempt = Record::flagState(m_quote.text(Preventivi::lineField(Column::Es, n))) == 1;
            line.aliquota = exempt ? QStringLiteral("0.00") : m_rate;
            if (exempt)
                line.natura = m_choices.natura;
            const std::optional<QString> qty =
                number(quant, 2, 8, n, QStringLiteral("Quantita"), QStringLiteral("la quantit\u00E0"));
            // The sign is tested on the converted text. A negative quantity is reported, yet it is
            // still stored on the line.
            if (qty && qty->startsWith(u'-'))
                problem(QStringLiteral("quantita"), QStringLiteral("Quantita"),
                        QStringLiteral("Riga %1: la quantit\u00E0 non pu\u00F2 essere negativa (Quantita).")
                            .arg(n));
            line.quantita = qty.value_or(QString());
            const std::optional<QString> price =
                number(prezzo, 2, 8, n, QStringLiteral("PrezzoUnitario"), QStringLiteral("il prezzo"));
            line.prezzoUnitario = price.value_or(QString());
            const QString importo = trimmed(m_quote.text(Preventivi::lineField(Column::Importo, n)));
            // The row total is not recomputed here. An empty stored amount means the quote was
            // never calculated, so the message tells the user to press Calcola and save.
            if (importo.isEmpty()) {
                problem(QStringLiteral("importo"), QStringLiteral("PrezzoTotale"),
                        QStringLiteral("Riga %1: manca l'importo: premere \u00ABCalcola\u00BB e salvare il "
                                       "preventivo (PrezzoTotale).")
                            .arg(n));
            } else {
                line.prezzoTotale =
                    number(importo, 2, 8, n, QStringLiteral("PrezzoTotale"), QStringLiteral("l'importo"))
                        .value_or(QString());
            }
            // This must follow the price assignment, because an amount discount is derived from
            // line.prezzoUnitario.
            discount(line, trimmed(m_quote.text(Preventivi::lineField(Column::PercSconto, n))));
            // These flags are set even for lines with problems, and they decide which summaries
            // summaries() creates.
            if (exempt)
                m_hasExempt = true;
            else
                m_hasTaxable = true;
            inv.lines.append(line);
        }
        if (inv.lines.isEmpty())
            problem(QStringLiteral("vuoto"), QStringLiteral("DettaglioLinee"),
                    QStringLiteral("Il preventivo non ha righe da fatturare (DettaglioLinee)."));
    }

    // An empty discount means none; an unreadable or infinite one is reported; zero is ignored. A
    // negative value marks a surcharge, and its magnitude is used. Up to 100 with at most two
    // stored decimals, it becomes a percentage. Otherwise it becomes an amount off the unit price:
    // with price 80.00, a discount of 12.345 gives 80 × 12.345 / 100 = 9.876. When the price did
    // not read, no discount is set at all.
    void discount(Line &line, const QString &stored)
    {
        if (stored.isEmpty())
            return;
        const std::optional<long double> d = Numbers::parse(stored);
        if (!d || !std::isfinite(*d)) {
            problem(QStringLiteral("numero"), QStringLiteral("ScontoMaggiorazione"),
                    QStringLiteral("Riga %1: lo sconto \u00AB%2\u00BB non \u00E8 un numero valido "
                                   "(ScontoMaggiorazione).")
                        .arg(line.numero)
                        .arg(stored));
            return;
        }
        if (*d == 0)
            return;
        line.maggiorazione = *d < 0;
        const long double magnitude = std::fabs(*d);
        const std::optional<QString> percent = EInvoiceText::decimal(Numbers::numericForm(magnitude), 2, 2);
        if (percent && magnitude <= 100 && EInvoiceText::storedDecimals(stored) <= 2) {
            line.scontoPercentuale = *percent;
            return;
        }
        // More decimals than a percentage holds: the amount it takes off the unit price.
        const std::optional<long double> price = EInvoiceText::value(line.prezzoUnitario);
        if (price)
            line.scontoImporto = EInvoiceText::fixed(std::fabs(*price) * magnitude / 100.0L, 8, 2);
    }

    // Builds at most two summaries: one for taxable lines at m_rate, and one for exempt lines at
    // 0.00 with the chosen natura and reference. Their amounts come from the quote's stored
    // totals, not from summing the lines; the checker compares the two later.
    void summaries()
    {
        Invoice &inv = m_built.invoice;
        long double total = 0;
        bool totalKnown = true;
        auto add = [&](const QString &amount) {
            const std::optional<long double> v = EInvoiceText::value(amount);
            if (v)
                total += *v;
            else
                totalKnown = false;
        };
        if (m_hasTaxable) {
            Summary s;
            s.aliquota = m_rate;
            s.imponibile = number(m_quote.text(Preventivi::txtTotImponibile), 2, 2, 0,
                                  QStringLiteral("ImponibileImporto"), QStringLiteral("Il totale imponibile"))
                               .value_or(QString());
            s.imposta = number(m_quote.text(Preventivi::txtTotImposta), 2, 2, 0, QStringLiteral("Imposta"),
                               QStringLiteral("Il totale dell'imposta"))
                            .value_or(QString());
            add(s.imponibile);
            add(s.imposta);
            inv.summaries.append(s);
        }
        if (m_hasExempt) {
            Summary s;
            s.aliquota = QStringLiteral("0.00");
            s.natura = m_choices.natura;
            s.imponibile = number(m_quote.text(Preventivi::txtTotEsente), 2, 2, 0,
                                  QStringLiteral("ImponibileImporto"), QStringLiteral("Il totale esente"))
                               .value_or(QString());
            s.imposta = QStringLiteral("0.00");
            s.riferimento = EInvoiceText::latin(m_choices.riferimento);
            add(s.imponibile);
            inv.summaries.append(s);
        }
        // With taxable 100.00, tax 22.00 and exempt 50.00, the total is 172.00. If any summary
        // amount did not read, the total is left empty rather than understated.
        inv.totale = totalKnown ? EInvoiceText::fixed(total, 2) : QString();
        // This calls decimal() directly rather than number(), so an unreadable quote total leaves
        // this field empty without raising a problem.
        inv.quoteTotale =
            EInvoiceText::decimal(m_quote.text(Preventivi::txtTotFattura), 2, 2).value_or(QString());
    }

    void payment()
    {
        Invoice &inv = m_built.invoice;
        inv.istituto = q(Preventivi::txtBanca);
        inv.iban = code(m_quote.text(Preventivi::txtIban));
    }

    const Record &m_quote;
    const Record &m_customer;
    const Choices &m_choices;
    Built m_built;
    // The quote's rate in file form, or empty if it did not read. It is set in lines() and reused
    // by summaries().
    QString m_rate;
    bool m_hasTaxable = false;
    bool m_hasExempt = false;
};

} // namespace

Built build(const Record &quote, const Record &customer, const Choices &choices)
{
    return Builder(quote, customer, choices).run();
}

QString cardRecipientCode(const Record &customer)
{
    // Normalized with code(), so it compares directly with noRecipientCode().
    return code(customer.text(Clienti::CodiceDest));
}

// Returns the card's PEC only when the card has no recipient code or has noRecipientCode(); a real
// recipient code makes it empty.
QString cardPec(const Record &customer)
{
    const QString recipient = cardRecipientCode(customer);
    if (!recipient.isEmpty() && recipient != noRecipientCode())
        return {};
    return trimmed(customer.text(Clienti::Pec));
}

// True only when the quote has a filled exempt row and the stored exempt total parses and, rounded
// to whole cents, exceeds kBolloThresholdCents strictly. A total of 120.50, for example, is
// compared as 12050.
bool bolloDueByDefault(const Record &quote)
{
    const std::optional<long double> exempt = Numbers::parse(quote.text(Preventivi::txtTotEsente));
    return hasExemptLines(quote) && exempt && std::llround(*exempt * 100) > kBolloThresholdCents;
}

bool hasExemptLines(const Record &quote)
{
    // Uses the same "filled" test as Builder::lines(), so a flagged row with neither quantity nor
    // price does not count.
    for (int n = 1; n <= Preventivi::kLines; ++n) {
        const bool filled = !trimmed(quote.text(Preventivi::lineField(Column::Quant, n))).isEmpty() ||
                            !trimmed(quote.text(Preventivi::lineField(Column::Prezzo, n))).isEmpty();
        if (filled && Record::flagState(quote.text(Preventivi::lineField(Column::Es, n))) == 1)
            return true;
    }
    return false;
}

// Returns true as soon as one entry is not a warning. An empty list, or one holding only warnings,
// gives false.
bool hasErrors(const QList<Problem> &problems)
{
    for (const Problem &p : problems) {
        if (!p.warning)
            return true;
    }
    return false;
}

} // namespace EInvoice
