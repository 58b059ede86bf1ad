#pragma once

#include "EInvoiceBuild.h"

#include <QDate>

class Record;

// Where invoices go and how they are numbered: the settings and counters live in the section
// "Fattura Elettronica" of Taccuino.ini, and a number is handed out only under a lock that every
// copy of the program sharing that file takes, so none is ever given twice.
namespace EInvoiceStore {

inline QString section()
{
    return QStringLiteral("Fattura Elettronica");
}
inline QString folderName()
{
    return QStringLiteral("FattureElettroniche");
}

struct Settings
{
    QString regime = QStringLiteral("RF01");
    QString modalita = QStringLiteral("MP05");
    QString natura = QStringLiteral("N4");
    QString riferimento;
    bool read = true; // false when the file is there but could not be read: the codes are the defaults
    QString why{};    // why it could not be read, in the user's words
};
Settings readSettings(const QString &iniPath);

// What the window proposes, and the tool takes, for a quote and a customer card on that date:
// the settings, the card's recipient code and certified mail, the stamp duty when due; the
// number is left empty (the next of the year).
EInvoice::Choices proposedChoices(const Settings &settings, const Record &quote, const Record &customer,
                                  const QDate &date);

// The numbers the next invoice of that date's year would get, as the window proposes them.
struct Numbers
{
    QString numero;
    QString progressivo;
    bool read = true; // false when the file is there but could not be read: both numbers are empty
    QString why{};    // why it could not be read, in the user's words
};
Numbers proposal(const QString &iniPath, const QDate &date);

// The transmission number in its five-character form.
QString progressivoText(qint64 counter);
// The file name of an invoice: IT<issuer VAT>_<transmission number>.xml
QString fileName(const QString &issuerVat, const QString &progressivo);

struct Request
{
    EInvoice::Choices choices; // numero empty: the next number of the year
    QString iniPath;
    QString outDir;
    // The settings to remember for the next invoice (the window's choices); not changed when absent.
    std::optional<Settings> remember;
};

struct Outcome
{
    bool written = false;
    QString file;
    QString numero;
    QString progressivo;
    // The check's findings: warnings only when written.
    QList<EInvoice::Problem> problems;
    // Why nothing was written when the invoice itself was fine (the lock, the folder, the disk).
    QString error;
};

// Checks the invoice; when it passes, takes the next numbers under the lock, stores the advanced
// counters and writes the file, never over an existing one. On a refusal no counter moves.
Outcome create(const Record &quote, const Record &customer, const Request &request);

// How long a copy waits for another one's numbering, in ms.
void setLockWaitMs(int ms);

} // namespace EInvoiceStore
