/*
 * Creates an electronic invoice from one stored quote for the einvoice command. Options with
 * values are pulled out first, leaving FILE.pre, POS and OUTDIR, and the customers archive and
 * settings default to files in the quote's folder. The quote is read at POS, and its customer is
 * either given by --customer or found through EInvoice::findCustomer. EInvoiceStore::create then
 * writes the invoice with choices proposed from the settings. Problems that stop the invoice print
 * as a JSON errors object with exit 1, other failures exit 2, and success prints the file, numbers
 * and warnings with exit 0.
 */
#include "ToolCommands.h"
#include "core/Archive.h"
#include "core/ArchiveError.h"
#include "core/Record.h"
#include "einvoice/EInvoiceCustomer.h"
#include "einvoice/EInvoiceStore.h"
#include "quotes/PreventiviRecord.h"
#include "quotes/Taccuino.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

using namespace ToolOutput;

namespace {

const QString kUsage = QStringLiteral("usage: quadrivo-tool einvoice FILE.pre POS OUTDIR [--customers FILE] "
                                      "[--customer N] [--ini FILE] [--date DD/MM/YYYY]");

// Keeps only the problems whose warning flag equals warnings, so one list splits into errors
// (false) and warnings (true); an empty selection gives [].
QString problemsJson(const QList<EInvoice::Problem> &problems, bool warnings)
{
    QStringList items;
    for (const EInvoice::Problem &p : problems) {
        if (p.warning != warnings)
            continue;
        items << QStringLiteral("{\"code\": %1, \"field\": %2, \"message\": %3}")
                     .arg(jsonString(p.code), jsonString(p.field), jsonString(p.message));
    }
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

// Prints only the errors of the list and returns 1, the exit code for an invoice refused on its
// data; warnings in the list are dropped.
int refuse(const QList<EInvoice::Problem> &problems)
{
    out(QStringLiteral("{\"errors\": %1}").arg(problemsJson(problems, false)));
    return 1;
}

// A single problem built from code, field and message, marked as an error, not a warning.
int refuse(const QString &code, const QString &field, const QString &message)
{
    return refuse({{code, field, message, false}});
}

} // namespace

int runEInvoice(const QStringList &argsIn)
{
    QStringList args = argsIn;
    QString customersPath;
    QString iniPath;
    qint64 customerPos = 0;
    QDate date = QDate::currentDate();
    // Each option and its value are removed together, so i stays put. Example: a b --date
    // 01/02/2024 c leaves a b c.
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args[i];
        if (!a.startsWith(QStringLiteral("--"))) {
            ++i;
            continue;
        }
        // An option given as the last argument has no value and is a usage error.
        if (i + 1 >= args.size()) {
            err(kUsage);
            return 2;
        }
        const QString v = args[i + 1];
        bool ok = true;
        if (a == u"--customers")
            customersPath = v;
        else if (a == u"--ini")
            iniPath = v;
        else if (a == u"--customer")
            customerPos = v.toLongLong(&ok);
        else if (a == u"--date")
            date = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        else
            ok = false;
        // The date is checked after every option, not only after --date, so a bad --date fails at
        // once. --customer needs a position from 1.
        if (!ok || (a == u"--customer" && customerPos < 1) || !date.isValid()) {
            err(kUsage);
            return 2;
        }
        args.remove(i, 2);
    }
    bool posOk = false;
    // Exactly three positional arguments must remain, with POS in the middle; any other count
    // leaves posOk false.
    const qint64 pos = args.size() == 3 ? args[1].toLongLong(&posOk) : 0;
    if (!posOk || pos < 1) {
        err(kUsage);
        return 2;
    }
    const QString quotePath = args[0];
    const QString outDir = args[2];
    const QString folder = QFileInfo(quotePath).absolutePath();
    if (customersPath.isEmpty())
        customersPath = QDir(folder).filePath(QStringLiteral("Clienti.pro"));
    if (iniPath.isEmpty())
        iniPath = QDir(folder).filePath(Taccuino::fileName());
    // Checked first: opening a missing archive would create it.
    if (!QFileInfo(quotePath).isFile()) {
        err(QStringLiteral("quadrivo-tool: no such file: %1").arg(quotePath));
        return 2;
    }
    try {
        const auto loaded = Archive(quotePath, Preventivi::layout().recordSize()).readAt(pos);
        if (!loaded)
            return refuse(QStringLiteral("posizione"), QString(),
                          QStringLiteral("Il preventivo %1 non esiste in %2.").arg(pos).arg(quotePath));
        const Record quote = Record::decode(Preventivi::layout(), loaded->bytes);
        // A zero position means no --customer was given, so the customer is looked up from the
        // quote's VAT number or tax code.
        if (customerPos == 0) {
            const std::optional<qint64> found = EInvoice::findCustomer(customersPath, quote);
            if (!found)
                return refuse(
                    QStringLiteral("cliente"), QStringLiteral("CessionarioCommittente"),
                    QStringLiteral("Nessun cliente in archivio ha la partita IVA o il codice fiscale "
                                   "del preventivo."));
            customerPos = *found;
        }
        const std::optional<Record> customer = EInvoice::readCustomer(customersPath, customerPos);
        if (!customer)
            return refuse(
                QStringLiteral("cliente"), QStringLiteral("CessionarioCommittente"),
                QStringLiteral("Il cliente %1 non esiste in %2.").arg(customerPos).arg(customersPath));

        EInvoiceStore::Request request;
        request.choices =
            EInvoiceStore::proposedChoices(EInvoiceStore::readSettings(iniPath), quote, *customer, date);
        request.iniPath = iniPath;
        request.outDir = outDir;
        const EInvoiceStore::Outcome outcome = EInvoiceStore::create(quote, *customer, request);
        // A failed write with errors among its problems is a refusal on data (exit 1); any other
        // failed write prints outcome.error and exits 2.
        if (!outcome.written && EInvoice::hasErrors(outcome.problems))
            return refuse(outcome.problems);
        if (!outcome.written) {
            err(QStringLiteral("quadrivo-tool: the invoice was not written: %1").arg(outcome.error));
            return 2;
        }
        out(QStringLiteral("{\"file\": %1, \"number\": %2, \"transmission\": %3, \"warnings\": %4}")
                .arg(jsonString(outcome.file), jsonString(outcome.numero), jsonString(outcome.progressivo),
                     problemsJson(outcome.problems, true)));
        return 0;
    } catch (const ArchiveError &e) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1").arg(e.detail()));
        return 2;
    }
}
