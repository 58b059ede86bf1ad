#pragma once

#include "EInvoice.h"

#include <QDate>

class Record;

namespace EInvoice {

// What the user chose for one invoice, beside the quote and the customer card.
struct Choices
{
    QString numero;
    QDate data;
    QString progressivo;
    QString regime = QStringLiteral("RF01");
    QString modalita = QStringLiteral("MP05");
    QString natura = QStringLiteral("N4"); // for exempt lines
    QString riferimento;                   // the legal reference of exempt lines
    QString codiceDestinatario;            // as the card holds it; empty means "0000000"
    QString pec;
    bool bollo = false;
};

struct Built
{
    Invoice invoice;
    // What could not be carried over at all (a number that does not read, an empty quote...).
    QList<Problem> problems;
};

// The invoice of a stored quote (Preventivi record) for the customer of a Clienti record.
Built build(const Record &quote, const Record &customer, const Choices &choices);

// The recipient code of a customer card, and its certified mail when the invoice goes there (the
// card has no recipient code, or "0000000").
QString cardRecipientCode(const Record &customer);
QString cardPec(const Record &customer);

// The exempt total of a stored quote; the stamp duty box is ticked by default above the threshold.
bool bolloDueByDefault(const Record &quote);
// Whether the quote has exempt lines (the window then asks for their nature).
bool hasExemptLines(const Record &quote);

} // namespace EInvoice
