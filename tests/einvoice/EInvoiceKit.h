/*
 * Builds the fixtures for the electronic invoice tests: a saved quote record with issuer, customer
 * identifiers, numbered lines, VAT rate and totals, plus a company customer card. The records
 * function turns a list of such records into one byte stream. schemaMissing reports whether the
 * schema file and xmllint are present. validates assumes both are there and runs xmllint against
 * the schema, resolving through a local catalog.
 */
#pragma once

// Quotes, customer cards and the schema check shared by the electronic invoice tests.

#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "quotes/PreventiviRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#ifndef QUADRIVO_FATTURAPA_DIR
#error "QUADRIVO_FATTURAPA_DIR is set by the tests' CMakeLists.txt"
#endif

namespace EInvoiceKit {

using Preventivi::Column;

// Valid identifiers: two VAT numbers of the office of Monza, a person's tax code, an IBAN.
inline const QString kIssuerVat = QStringLiteral("12345670967");
inline const QString kCustomerVat = QStringLiteral("07654320964");
inline const QString kCustomerCodFisc = QStringLiteral("RSSMRA85T10A562S");
inline const QString kIban = QStringLiteral("IT60X0542811101000000123456");

// One quote row, with every amount kept as the text stored in the record (comma decimals). esente
// marks an exempt row, and an empty desc is replaced when the quote is built.
struct QuoteLine
{
    QString quant, prezzo, importo, sconto;
    bool esente = false;
    QString codice, desc;
};
inline QuoteLine line(const QString &quant, const QString &prezzo, const QString &importo,
                      const QString &sconto = {}, bool esente = false, const QString &codice = {},
                      const QString &desc = {})
{
    return {quant, prezzo, importo, sconto, esente, codice, desc};
}

// A saved quote: the issuer, the customer's identifiers, the lines, the rate and the five totals.
inline Record quote(const QList<QuoteLine> &lines, const QString &rate, const QStringList &totals)
{
    Record r(Preventivi::layout());
    r.setText(Preventivi::txtNumFatt, QStringLiteral("17"));
    r.setText(Preventivi::txtData, QStringLiteral("12/03/2024"));
    r.setText(Preventivi::txtDitta, QStringLiteral("Officina Rossi S.r.l."));
    r.setText(Preventivi::txtViaDitta, QStringLiteral("Via Roma 1"));
    r.setText(Preventivi::txtCapDitta, QStringLiteral("20900"));
    r.setText(Preventivi::txtCittaDitta, QStringLiteral("Monza"));
    r.setText(Preventivi::txtProvDitta, QStringLiteral("MB"));
    r.setText(Preventivi::txtIvaDitta, kIssuerVat);
    // The issuer's tax code field gets the same value as its VAT number.
    r.setText(Preventivi::txtCodFiscDitta, kIssuerVat);
    r.setText(Preventivi::txtCliente, QStringLiteral("Bianchi Forniture"));
    r.setText(Preventivi::txtIvaCliente, kCustomerVat);
    r.setText(Preventivi::txtBanca, QStringLiteral("Banca di Monza"));
    r.setText(Preventivi::txtIban, kIban);
    r.setText(Preventivi::txtNote, QStringLiteral("Consegna entro aprile."));
    for (int i = 0; i < lines.size(); ++i) {
        const QuoteLine &l = lines[i];
        // Rows in the record are numbered from 1, so element 0 of lines fills row 1 of every
        // column.
        const int n = i + 1;
        r.setText(Preventivi::lineField(Column::Quant, n), l.quant);
        r.setText(Preventivi::lineField(Column::Prezzo, n), l.prezzo);
        r.setText(Preventivi::lineField(Column::Importo, n), l.importo);
        r.setText(Preventivi::lineField(Column::PercSconto, n), l.sconto);
        // The exempt flag is stored as text through Record::flagText, not as a bool.
        r.setText(Preventivi::lineField(Column::Es, n), Record::flagText(l.esente));
        r.setText(Preventivi::lineField(Column::Codice, n), l.codice);
        r.setText(Preventivi::lineField(Column::Desc, n),
                  l.desc.isEmpty() ? QStringLiteral("Articolo %1").arg(n) : l.desc);
    }
    r.setText(Preventivi::txtPercIva, rate);
    const Preventivi::Field fields[] = {Preventivi::txtTotImponibile, Preventivi::txtTotImposta,
                                        Preventivi::txtTotIva, Preventivi::txtTotEsente,
                                        Preventivi::txtTotFattura};
    // totals.value(i) yields an empty string past the end, so a list shorter than five leaves the
    // remaining totals empty. Entries beyond five are ignored.
    for (int i = 0; i < 5; ++i)
        r.setText(fields[i], totals.value(i));
    return r;
}

// The example of the totals: 2 x 19,99 taxable and 1 x 5,00 exempt at 22 %.
inline Record exampleQuote()
{
    // Traced totals: 2 x 19,99 = 39,98 taxable. 22 % of it is 8,7956, rounded to 8,80. Taxable
    // plus tax is 48,78. Adding the exempt 5,00 gives the invoice total 53,78.
    return quote({line(QStringLiteral("2"), QStringLiteral("19,99"), QStringLiteral("39,98"), {}, false,
                       QStringLiteral("ART-1"), QStringLiteral("Filtro olio")),
                  line(QStringLiteral("1"), QStringLiteral("5,00"), QStringLiteral("5,00"), {}, true, {},
                       QStringLiteral("Smaltimento"))},
                 QStringLiteral("22"),
                 {QStringLiteral("39,98"), QStringLiteral("8,80"), QStringLiteral("48,78"),
                  QStringLiteral("5,00"), QStringLiteral("53,78")});
}

// A company customer without a recipient code, reached by certified mail.
inline Record customer()
{
    Record c(Clienti::layout());
    c.setText(Clienti::Ditta, QStringLiteral("Bianchi Forniture S.p.A."));
    c.setText(Clienti::IndirizzoRes, QStringLiteral("Corso Italia 5"));
    c.setText(Clienti::CapRes, QStringLiteral("20122"));
    c.setText(Clienti::ComuneRes, QStringLiteral("Milano"));
    c.setText(Clienti::ProvRes, QStringLiteral("MI"));
    c.setText(Clienti::PartitaIva, kCustomerVat);
    c.setText(Clienti::Pec, QStringLiteral("bianchi@pec.example.it"));
    return c;
}

inline QByteArray records(const QList<Record> &list)
{
    // Encodings are concatenated in list order with no separator, and an empty list gives an empty
    // array.
    QByteArray bytes;
    for (const Record &r : list)
        bytes += r.encode();
    return bytes;
}

inline QString schemaDir()
{
    return QStringLiteral(QUADRIVO_FATTURAPA_DIR);
}

// Why the schema check cannot run here, or empty when it can.
inline QString schemaMissing()
{
    // The schema file is checked before xmllint, so only the first missing prerequisite is
    // reported.
    if (!QFileInfo::exists(
            QDir(schemaDir()).filePath(QStringLiteral("Schema_del_file_xml_FatturaPA_v1.2.2.xsd"))))
        return QStringLiteral("the FatturaPA schema is not beside the repository (../shared/fatturapa)");
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return QStringLiteral("xmllint (libxml2-utils) is not installed");
    return {};
}

// Validates a file against the agency's schema, offline through the catalog; the output on failure.
inline bool validates(const QString &file, QString *output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XML_CATALOG_FILES makes libxml2 map schema references through the local catalog.xml.
    // Together with --nonet, this keeps validation from fetching anything over the network.
    env.insert(QStringLiteral("XML_CATALOG_FILES"),
               QDir(schemaDir()).filePath(QStringLiteral("catalog.xml")));
    p.setProcessEnvironment(env);
    // Merging channels lets output carry both xmllint's results and its error messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
             QDir(schemaDir()).filePath(QStringLiteral("Schema_del_file_xml_FatturaPA_v1.2.2.xsd")), file});
    // Waits at most 60 seconds, and a timeout counts as failure.
    const bool finished = p.waitForFinished(60000);
    *output = QString::fromUtf8(p.readAll());
    // Success needs the process to finish, exit normally and return code zero. A crash or a schema
    // error gives false.
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace EInvoiceKit
