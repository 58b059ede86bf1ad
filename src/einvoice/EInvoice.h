#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An electronic invoice (FatturaPA, transmission format FPR12) as it will be written: every text
// already in the form the file holds (decimals with a point, codes in capitals), so the check and
// the writer read the same values.
namespace EInvoice {

// The issuer (cedente) or the customer (cessionario).
struct Party
{
    QString denominazione; // a company's name; empty for a person
    QString nome;
    QString cognome;
    QString partitaIva; // without the country prefix
    QString codFisc;
    QString indirizzo;
    QString cap;
    QString comune;
    QString provincia;
};

struct Line
{
    int numero = 0; // the quote's line, 1 to 30
    QString codice;
    QString descrizione;
    QString quantita;
    QString prezzoUnitario;
    // The discount: a percentage (at most two decimals) or an amount off the unit price.
    QString scontoPercentuale;
    QString scontoImporto;
    bool maggiorazione = false; // a negative discount raises the price
    QString prezzoTotale;
    QString aliquota;
    QString natura; // only on an exempt line
};

struct Summary
{
    QString aliquota;
    QString natura;
    QString imponibile;
    QString imposta;
    QString riferimento; // legal reference of an exempt block
};

struct Invoice
{
    QString progressivo; // transmission number, five characters
    Party cedente;
    QString regime = QStringLiteral("RF01");
    Party cessionario;
    QString codiceDestinatario = QStringLiteral("0000000");
    QString pec;
    QString data; // yyyy-MM-dd
    QString numero;
    QStringList causale;
    bool bollo = false;
    QList<Line> lines;
    QList<Summary> summaries;
    QString totale;      // ImportoTotaleDocumento: the sum of the summaries
    QString quoteTotale; // the quote's own grand total, to tell the user when the two differ
    QString modalita = QStringLiteral("MP05");
    QString istituto;
    QString iban;
};

// The fixed amount of the stamp duty, and the exempt total above which it is due.
inline constexpr long long kBolloThresholdCents = 7747;
inline QString bolloAmount()
{
    return QStringLiteral("2.00");
}
// The recipient code of an invoice delivered by certified mail or left in the customer's area.
inline QString noRecipientCode()
{
    return QStringLiteral("0000000");
}

// One thing the check found: `code` is the agency's error code where it has one, otherwise a short
// name of ours; `field` is the element it concerns. A warning lets the user go on.
struct Problem
{
    QString code;
    QString field;
    QString message;
    bool warning = false;
};

bool hasErrors(const QList<Problem> &problems);

} // namespace EInvoice
