/*
 * Checks a built Invoice against format and consistency rules and returns one Problem per
 * violation. check() creates a Checker whose run() walks the parties, transmission data, document
 * header, lines, summaries and payment in that order, appending to m_out. Errors carry warning
 * false and warnings carry warning true; only a one-cent total difference and a missing IBAN
 * produce warnings. Amounts the builder left empty because they did not read are mostly skipped
 * here instead of being reported twice. Amount comparisons allow one cent, or one euro for a
 * summary against its lines.
 */
#include "EInvoiceCheck.h"

#include "EInvoiceText.h"
#include "checks/IdentifierChecks.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace EInvoice {
namespace {

bool matches(const QString &text, const char *pattern)
{
    // anchoredPattern makes the pattern match the whole text, so "[0-9]{5}" rejects "123456". The
    // expression is compiled on each call.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
    return re.match(text).hasMatch();
}

bool isValid(const CheckResult &result)
{
    // Only an Information result that needs no correction counts as valid; every other kind is
    // treated as invalid.
    return result.kind == CheckResult::Kind::Information && !result.needsCorrection;
}

long double valueOf(const QString &fileText)
{
    // An unreadable value becomes 0, so callers test known() first wherever a zero would give a
    // wrong verdict.
    return EInvoiceText::value(fileText).value_or(0);
}

bool known(const QString &fileText)
{
    return EInvoiceText::value(fileText).has_value();
}

// Cents apart, counted on whole cents so that a difference of exactly one cent is one cent.
long long centsApart(long double a, long double b)
{
    // Both sides are rounded to whole cents before subtracting: 172.004 and 172.01 give 17200 and
    // 17201, which is one cent apart.
    return std::llabs(std::llround(a * 100) - std::llround(b * 100));
}

class Checker
{
public:
    // Keeps a reference; the invoice must outlive run().
    explicit Checker(const Invoice &invoice) : m_inv(invoice) {}

    // The order of these calls sets the order of problems in the returned list.
    QList<Problem> run()
    {
        party(m_inv.cedente, true);
        party(m_inv.cessionario, false);
        transmission();
        document();
        lines();
        summaries();
        payment();
        return m_out;
    }

private:
    void error(const char *code, const char *field, const QString &message)
    {
        m_out.append({QString::fromLatin1(code), QString::fromLatin1(field), message, false});
    }
    void warning(const char *code, const char *field, const QString &message)
    {
        m_out.append({QString::fromLatin1(code), QString::fromLatin1(field), message, true});
    }

    // A Latin-1 text field of at most `max` characters, required or not.
    void text(const QString &value, const char *field, const QString &who, int max, bool required = true)
    {
        // An empty value is an error only when required, and it stops further checks. A non-empty
        // value is tested for Latin-1 and for length separately, so one value can yield two
        // errors.
        if (value.isEmpty()) {
            if (required)
                error("vuoto", field,
                      QStringLiteral("%1: il campo %2 \u00E8 vuoto.").arg(who, QLatin1StringView(field)));
            return;
        }
        if (!EInvoiceText::isLatin1(value))
            error("caratteri", field,
                  QStringLiteral("%1: il campo %2 contiene caratteri non ammessi (solo alfabeto latino).")
                      .arg(who, QLatin1StringView(field)));
        if (value.size() > max)
            error("lunghezza", field,
                  QStringLiteral("%1: il campo %2 supera i %3 caratteri.")
                      .arg(who, QLatin1StringView(field))
                      .arg(max));
    }

    void party(const Party &p, bool issuer)
    {
        const QString who = issuer ? QStringLiteral("Cedente") : QStringLiteral("Cliente");
        // A company name takes precedence. The issuer must have one, while the customer may use
        // name and surname instead.
        if (!p.denominazione.isEmpty()) {
            text(p.denominazione, "Denominazione", who, 80);
        } else if (issuer) {
            error("vuoto", "Denominazione",
                  QStringLiteral("Cedente: manca la ragione sociale (Denominazione)."));
        } else {
            if (p.nome.isEmpty() && p.cognome.isEmpty())
                error("vuoto", "Denominazione",
                      QStringLiteral("Cliente: mancano la ragione sociale (Denominazione) o il nome e il "
                                     "cognome."));
            else {
                // Once either name part is present, both are checked as required, so a surname
                // without a first name reports the empty Nome.
                text(p.nome, "Nome", who, 60);
                text(p.cognome, "Cognome", who, 60);
            }
        }
        text(p.indirizzo, "Indirizzo", who, 60);
        text(p.comune, "Comune", who, 60);
        // An empty CAP also fails, since the pattern needs exactly five digits.
        if (!matches(p.cap, "[0-9]{5}"))
            error("cap", "CAP",
                  QStringLiteral("%1: il CAP \u00AB%2\u00BB deve essere di cinque cifre (CAP).")
                      .arg(who, p.cap));
        // The province is optional, but when present it must be two capital letters; the builder
        // has already upper-cased it with code().
        if (!p.provincia.isEmpty() && !matches(p.provincia, "[A-Z]{2}"))
            error("provincia", "Provincia",
                  QStringLiteral(
                      "%1: la provincia \u00AB%2\u00BB deve essere la sigla di due lettere (Provincia).")
                      .arg(who, p.provincia));

        if (issuer && p.partitaIva.isEmpty())
            error("vuoto", "IdFiscaleIVA", QStringLiteral("Cedente: manca la partita IVA (IdFiscaleIVA)."));
        // The customer needs at least one identifier. Each identifier that is present is then
        // validated on its own.
        if (!issuer && p.partitaIva.isEmpty() && p.codFisc.isEmpty())
            error("00417", "CodiceFiscale",
                  QStringLiteral("Cliente: servono la partita IVA (IdFiscaleIVA) o il codice fiscale "
                                 "(CodiceFiscale)."));
        if (!p.partitaIva.isEmpty() && !isValid(IdentifierChecks::checkPartitaIva(p.partitaIva)))
            error("partitaiva", "IdFiscaleIVA",
                  QStringLiteral("%1: la partita IVA \u00AB%2\u00BB non \u00E8 valida (IdFiscaleIVA).")
                      .arg(who, p.partitaIva));
        if (!p.codFisc.isEmpty()) {
            // A company's tax code is its VAT number; a person's the sixteen-character code.
            const bool valid = IdentifierChecks::isCompanyTaxCode(p.codFisc)
                                   ? isValid(IdentifierChecks::checkPartitaIva(p.codFisc))
                                   : isValid(IdentifierChecks::checkCodFisc(p.codFisc));
            if (!valid)
                error(
                    "codfisc", "CodiceFiscale",
                    QStringLiteral("%1: il codice fiscale \u00AB%2\u00BB non \u00E8 valido (CodiceFiscale).")
                        .arg(who, p.codFisc));
        }
    }

    void transmission()
    {
        const QString &code = m_inv.codiceDestinatario;
        // Length is tested first, and only a seven-character code goes on to the character test,
        // so each code gets at most one of these two errors.
        if (code.size() != 7)
            error(
                "00427", "CodiceDestinatario",
                QStringLiteral(
                    "Il codice destinatario \u00AB%1\u00BB deve essere di 7 caratteri (CodiceDestinatario).")
                    .arg(code));
        else if (!matches(code, "[A-Z0-9]{7}"))
            error("caratteri", "CodiceDestinatario",
                  QStringLiteral(
                      "Il codice destinatario \u00AB%1\u00BB pu\u00F2 contenere solo lettere maiuscole e "
                      "cifre (CodiceDestinatario).")
                      .arg(code));
        if (!m_inv.pec.isEmpty()) {
            if (code != noRecipientCode())
                error("00426", "PECDestinatario",
                      QStringLiteral("La PEC del destinatario si indica solo con il codice destinatario "
                                     "\u00AB0000000\u00BB (PECDestinatario)."));
            else if (!matches(m_inv.pec, "[^@\\s\"]+@[^@\\s\"]+\\.[^@\\s\"]+") ||
                     !EInvoiceText::isBasicLatin(m_inv.pec) || m_inv.pec.size() > 256)
                error(
                    "pec", "PECDestinatario",
                    QStringLiteral("La PEC \u00AB%1\u00BB non \u00E8 un indirizzo valido (PECDestinatario).")
                        .arg(m_inv.pec));
        }
        // One to ten ASCII letters or digits; an empty value fails.
        if (!matches(m_inv.progressivo, "[A-Za-z0-9]{1,10}"))
            error(
                "progressivo", "ProgressivoInvio",
                QStringLiteral("Il progressivo di invio \u00AB%1\u00BB non \u00E8 valido (ProgressivoInvio).")
                    .arg(m_inv.progressivo));
    }

    void document()
    {
        const QString &n = m_inv.numero;
        // The checks are exclusive: empty first, then characters and length, then at least one
        // digit, so "ABC" gets only the 00425 error.
        if (n.isEmpty())
            error("vuoto", "Numero", QStringLiteral("Manca il numero della fattura (Numero)."));
        else if (!EInvoiceText::isBasicLatin(n) || n.size() > 20)
            error("numero", "Numero",
                  QStringLiteral(
                      "Il numero della fattura pu\u00F2 avere al pi\u00F9 20 caratteri, senza lettere "
                      "accentate o simboli speciali (Numero)."));
        else if (!n.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            error("00425", "Numero",
                  QStringLiteral("Il numero della fattura deve contenere almeno una cifra (Numero)."));
        // Only the yyyy-MM-dd shape is tested; the builder writes an empty string for an invalid
        // date.
        if (!matches(m_inv.data, "[0-9]{4}-[0-9]{2}-[0-9]{2}"))
            error("data", "Data", QStringLiteral("Manca la data della fattura (Data)."));
        for (const QString &c : m_inv.causale)
            text(c, "Causale", QStringLiteral("Causale"), 200);
    }

    void lines()
    {
        // The description is required and limited to 1000 characters; the code is optional but
        // limited to 35 Latin-1 characters.
        for (const Line &l : m_inv.lines) {
            const QString who = QStringLiteral("Riga %1").arg(l.numero);
            text(l.descrizione, "Descrizione", who, 1000);
            if (!l.codice.isEmpty() && l.codice.size() > 35)
                error("lunghezza", "CodiceValore",
                      QStringLiteral("%1: il codice supera i 35 caratteri (CodiceValore).").arg(who));
            if (!l.codice.isEmpty() && !EInvoiceText::isLatin1(l.codice))
                error(
                    "caratteri", "CodiceValore",
                    QStringLiteral("%1: il codice contiene caratteri non ammessi (CodiceValore).").arg(who));
            // An empty field reads as unknown too, so lines whose numbers did not convert skip the
            // rate and amount checks.
            if (!known(l.quantita) || !known(l.prezzoUnitario) || !known(l.prezzoTotale) ||
                !known(l.aliquota))
                continue; // already reported when the quote was read
            rateAndNature(l.aliquota, l.natura, who, "00400", "00401");
            const long double q = valueOf(l.quantita);
            if (q < 0)
                error(
                    "quantita", "Quantita",
                    QStringLiteral("%1: la quantit\u00E0 non pu\u00F2 essere negativa (Quantita).").arg(who));
            // Rebuilds the expected total. A percentage discount scales the unit price by (100 −
            // pct)/100, or (100 + pct)/100 for a surcharge, and an amount discount is subtracted
            // or added. With price 10.00, a 10% discount and quantity 3, the expected total is
            // 27.00: a stored 27.01 passes, while 27.02 fails.
            long double unit = valueOf(l.prezzoUnitario);
            if (!l.scontoPercentuale.isEmpty()) {
                const long double pct = valueOf(l.scontoPercentuale);
                unit = unit * (100 + (l.maggiorazione ? pct : -pct)) / 100;
            } else if (!l.scontoImporto.isEmpty()) {
                const long double off = valueOf(l.scontoImporto);
                unit = l.maggiorazione ? unit + off : unit - off;
            }
            if (std::fabs(valueOf(l.prezzoTotale) - unit * q) > 0.01L + 1e-9L)
                error("00423", "PrezzoTotale",
                      QStringLiteral(
                          "%1: l'importo %2 non corrisponde a prezzo, sconto e quantit\u00E0 (PrezzoTotale).")
                          .arg(who, l.prezzoTotale));
        }
    }

    // The rate must have one to three digits, a dot and two decimals, and be at most 100. A zero
    // rate needs a natura and a positive rate forbids one. The caller passes the codes for those
    // two cases, so lines and summaries report different ones.
    void rateAndNature(const QString &rate, const QString &natura, const QString &who, const char *zeroCode,
                       const char *positiveCode)
    {
        const long double r = valueOf(rate);
        if (!matches(rate, "[0-9]{1,3}\\.[0-9]{2}") || r > 100)
            error("aliquota", "AliquotaIVA",
                  QStringLiteral("%1: l'aliquota IVA \u00AB%2\u00BB non \u00E8 valida (AliquotaIVA).")
                      .arg(who, rate));
        if (r == 0 && natura.isEmpty())
            error(zeroCode, "Natura",
                  QStringLiteral(
                      "%1: con l'aliquota IVA a zero va indicata la natura dell'operazione (Natura).")
                      .arg(who));
        if (r > 0 && !natura.isEmpty())
            error(
                positiveCode, "Natura",
                QStringLiteral("%1: con un'aliquota IVA maggiore di zero la natura non va indicata (Natura).")
                    .arg(who));
        if (!natura.isEmpty()) {
            // Bare N2, N3 and N6 get their own code asking for a subcode; any other value must be
            // in the listed set.
            if (natura == u"N2" || natura == u"N3" || natura == u"N6")
                error("00445", "Natura",
                      QStringLiteral(
                          "%1: la natura %2 non \u00E8 pi\u00F9 ammessa, indicarne il sottocodice (Natura).")
                          .arg(who, natura));
            else if (!matches(natura, "N1|N2\\.[12]|N3\\.[1-6]|N4|N5|N6\\.[1-9]|N7"))
                error("natura", "Natura",
                      QStringLiteral("%1: la natura \u00AB%2\u00BB non \u00E8 valida (Natura).")
                          .arg(who, natura));
        }
    }

    // The rate is normalized before joining, so "22.00" and "22.0" give the same key; an
    // unreadable rate keys as zero.
    static QString key(const QString &rate, const QString &natura)
    {
        return EInvoiceText::fixed(valueOf(rate), 2) + u'|' + natura;
    }

    void summaries()
    {
        QSet<QString> lineKeys;
        for (const Line &l : m_inv.lines)
            lineKeys.insert(key(l.aliquota, l.natura));
        QSet<QString> summaryKeys;
        long double sum = 0;
        bool sumKnown = true;
        for (const Summary &s : m_inv.summaries) {
            const QString who = s.natura.isEmpty() ? QStringLiteral("Riepilogo IVA %1%").arg(s.aliquota)
                                                   : QStringLiteral("Riepilogo %1").arg(s.natura);
            summaryKeys.insert(key(s.aliquota, s.natura));
            // A summary with unreadable amounts skips every later check and marks the sum unknown,
            // which also skips the total comparison below.
            if (!known(s.imponibile) || !known(s.imposta)) {
                sumKnown = false;
                continue;
            }
            rateAndNature(s.aliquota, s.natura, who, "00429", "00430");
            text(s.riferimento, "RiferimentoNormativo", who, 100, false);
            const long double taxable = valueOf(s.imponibile);
            const long double tax = valueOf(s.imposta);
            sum += taxable + tax;
            // Tax must equal taxable × rate / 100 within a cent: 100.00 at 22.00 expects 22.00, so
            // 22.01 passes and 22.02 fails.
            if (std::fabs(tax - taxable * valueOf(s.aliquota) / 100) > 0.01L + 1e-9L)
                error("00421", "Imposta",
                      QStringLiteral(
                          "%1: l'imposta %2 non corrisponde all'imponibile per l'aliquota (Imposta).")
                          .arg(who, s.imposta));
            // Sums the totals of lines with the same rate and natura key; the taxable amount may
            // differ from that sum by up to one euro.
            long double fromLines = 0;
            for (const Line &l : m_inv.lines) {
                if (key(l.aliquota, l.natura) == key(s.aliquota, s.natura))
                    fromLines += valueOf(l.prezzoTotale);
            }
            if (std::fabs(taxable - fromLines) > 1.0L + 1e-9L)
                error("00422", "ImponibileImporto",
                      QStringLiteral("%1: l'imponibile %2 differisce di oltre 1 euro dalla somma delle righe "
                                     "(ImponibileImporto).")
                          .arg(who, s.imponibile));
        }
        // Keys are cross-checked both ways: each line needs a summary, and each summary needs at
        // least one line.
        for (const Line &l : m_inv.lines) {
            if (!summaryKeys.contains(key(l.aliquota, l.natura))) {
                error("00443", "DatiRiepilogo",
                      QStringLiteral(
                          "Riga %1: manca il riepilogo per la sua aliquota o natura (DatiRiepilogo).")
                          .arg(l.numero));
            }
        }
        for (const Summary &s : m_inv.summaries) {
            if (!lineKeys.contains(key(s.aliquota, s.natura)))
                error("00444", "DatiRiepilogo",
                      QStringLiteral(
                          "Il riepilogo con aliquota %1 %2 non corrisponde ad alcuna riga (DatiRiepilogo).")
                          .arg(s.aliquota, s.natura)
                          .trimmed()
                          .replace(QStringLiteral("  "), QStringLiteral(" ")));
        }
        if (sumKnown && known(m_inv.quoteTotale)) {
            const long long apart = centsApart(sum, valueOf(m_inv.quoteTotale));
            // A one-cent difference from the quote total is only a warning, more is an error, and
            // zero is silent.
            if (apart == 1)
                warning(
                    "arrotondamento", "ImportoTotaleDocumento",
                    QStringLiteral("Il totale della fattura (%1) differisce di un centesimo dal totale del "
                                   "preventivo (%2) per gli arrotondamenti: si pu\u00F2 proseguire.")
                        .arg(EInvoiceText::fixed(sum, 2), m_inv.quoteTotale));
            else if (apart > 1)
                error("totale", "ImportoTotaleDocumento",
                      QStringLiteral(
                          "Il totale della fattura (%1) non corrisponde al totale del preventivo (%2): "
                          "premere \u00ABCalcola\u00BB e salvare il preventivo (ImportoTotaleDocumento).")
                          .arg(EInvoiceText::fixed(sum, 2), m_inv.quoteTotale));
        }
    }

    void payment()
    {
        // Accepts MP01 to MP23, and RF01 to RF19 except RF03, which is the same set as the lists
        // in EInvoiceCodes.
        if (!matches(m_inv.modalita, "MP(0[1-9]|1[0-9]|2[0-3])"))
            error("modalita", "ModalitaPagamento",
                  QStringLiteral(
                      "La modalit\u00E0 di pagamento \u00AB%1\u00BB non \u00E8 valida (ModalitaPagamento).")
                      .arg(m_inv.modalita));
        if (!matches(m_inv.regime, "RF(0[1-9]|1[0-9])") || m_inv.regime == u"RF03")
            error("regime", "RegimeFiscale",
                  QStringLiteral("Il regime fiscale \u00AB%1\u00BB non \u00E8 valido (RegimeFiscale).")
                      .arg(m_inv.regime));
        text(m_inv.istituto, "IstitutoFinanziario", QStringLiteral("Pagamento"), 80, false);
        // The IBAN is examined only for MP05, listed as Bonifico. Its absence is a warning, while
        // an invalid IBAN is an error.
        if (m_inv.modalita == u"MP05") {
            if (m_inv.iban.isEmpty())
                warning("iban", "IBAN", QStringLiteral("Pagamento con bonifico senza IBAN (IBAN)."));
            else if (!isValid(IdentifierChecks::checkIban(m_inv.iban)))
                error("iban", "IBAN",
                      QStringLiteral("L'IBAN \u00AB%1\u00BB non \u00E8 valido (IBAN).").arg(m_inv.iban));
        }
    }

    const Invoice &m_inv;
    QList<Problem> m_out;
};

} // namespace

QList<Problem> check(const Invoice &invoice)
{
    return Checker(invoice).run();
}

} // namespace EInvoice
