/*
 * Runs the command-line tool's einvoice command through runTool and checks its exit status, the
 * single JSON line it prints and the files it leaves. init builds a fresh folder before each test.
 * It holds a customers archive Clienti.pro of three cards and a quotes archive 2024.pre of five
 * variants of the example quote, so the positions 1 to 5 choose the case. Status 0 means a file
 * was written, 1 a refusal listed under "errors", and 2 a usage error or an archive that cannot be
 * read, with the reason on standard error. The counters live in Taccuino.ini beside the quotes,
 * and a refusal must leave that file as it was and write nothing into out.
 */
#include "EInvoiceKit.h"
#include "ToolRun.h"
#include "core/IniFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace EInvoiceKit;

namespace {

// Gives empty bytes when the file cannot be opened, so a missing ini file compares equal before
// and after.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stops the whole run when the setup cannot be written, because every test depends on these files.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Parses output only when it is exactly one line. Otherwise it gives an empty object, so the value
// lookups that follow fail their comparisons.
QJsonObject json(const ToolRun &run)
{
    return run.lines.size() == 1 ? QJsonDocument::fromJson(run.lines.first()).object() : QJsonObject();
}

} // namespace

class TestEInvoiceTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test. reset replaces the previous folder, so counters and output never
    // carry over between tests.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        // Three cards: another customer, the quote's customer by tax code only, and by VAT number.
        Record other = customer();
        // Card 1 carries the VAT number 12345670967.
        other.setText(Clienti::Ditta, QStringLiteral("Altra Ditta"));
        other.setText(Clienti::PartitaIva, QStringLiteral("12345670967"));
        Record byCodFisc = customer();
        byCodFisc.setText(Clienti::Ditta, QStringLiteral("Per codice fiscale"));
        byCodFisc.setText(Clienti::PartitaIva, {});
        byCodFisc.setText(Clienti::CodFisc, kCustomerCodFisc);
        Record byVat = customer();
        // Card 3 keeps the example's VAT number and adds a recipient code, so position 1 matches
        // it.
        byVat.setText(Clienti::CodiceDest, QStringLiteral("ABC1234"));
        writeBytes(file(QStringLiteral("Clienti.pro")), records({other, byCodFisc, byVat}));
        Record noCustomer = exampleQuote();
        // Quote 2 names a VAT number that no card has, so it must be refused with "cliente".
        noCustomer.setText(Preventivi::txtIvaCliente, QStringLiteral("01234567890"));
        Record byCode = exampleQuote();
        byCode.setText(Preventivi::txtIvaCliente, {});
        // Quote 3 has only a tax code, in lower case and with a leading space, and must still
        // match card 2.
        byCode.setText(Preventivi::txtCodFiscCliente, QStringLiteral(" rssmra85t10a562s"));
        Record bad = exampleQuote();
        // Quote 4 has an issuer CAP of three digits and must be refused with "cap".
        bad.setText(Preventivi::txtCapDitta, QStringLiteral("209"));
        // The quote's VAT number in groups and small letters matches the card all the same.
        Record spaced = exampleQuote();
        spaced.setText(Preventivi::txtIvaCliente, QStringLiteral("0765 4320 964"));
        writeBytes(file(QStringLiteral("2024.pre")),
                   records({exampleQuote(), noCustomer, byCode, bad, spaced}));
    }

    // Quote 1 written first gets number 1 and transmission 00001, and matches card 3 by VAT
    // number.
    void writesTheFileAndCounts()
    {
        const ToolRun run =
            runTool({QStringLiteral("einvoice"), file(QStringLiteral("2024.pre")), QStringLiteral("1"),
                     file(QStringLiteral("out")), QStringLiteral("--date"), QStringLiteral("05/04/2024")});
        QCOMPARE(run.status, 0);
        const QJsonObject o = json(run);
        QCOMPARE(o.value(QStringLiteral("number")).toString(), QStringLiteral("1"));
        QCOMPARE(o.value(QStringLiteral("transmission")).toString(), QStringLiteral("00001"));
        QCOMPARE(o.value(QStringLiteral("warnings")).toArray().size(), 0);
        const QString written = o.value(QStringLiteral("file")).toString();
        QCOMPARE(written, file(QStringLiteral("out/IT12345670967_00001.xml")));
        const QByteArray xml = readBytes(written);
        // The card with the quote's VAT number, the third, holds a recipient code: no PEC.
        QVERIFY(xml.contains("<CodiceDestinatario>ABC1234</CodiceDestinatario>"));
        QVERIFY(!xml.contains("PECDestinatario"));
        QVERIFY(xml.contains("<Data>2024-04-05</Data>"));
        validate(written);

        // The next one counts on from Taccuino.ini beside the quotes.
        const ToolRun again =
            runTool({QStringLiteral("einvoice"), file(QStringLiteral("2024.pre")), QStringLiteral("5"),
                     file(QStringLiteral("out")), QStringLiteral("--date"), QStringLiteral("05/04/2024")});
        // Quote 5, whose VAT number is spaced, is written second and counts on to 2 and 00002.
        // This shows that the counters were read back from the ini file and that the spaced number
        // found its card.
        QCOMPARE(again.status, 0);
        QCOMPARE(json(again).value(QStringLiteral("number")).toString(), QStringLiteral("2"));
        QCOMPARE(json(again).value(QStringLiteral("transmission")).toString(), QStringLiteral("00002"));
        QCOMPARE(IniFile::read(file(QStringLiteral("Taccuino.ini")), QStringLiteral("Fattura Elettronica"),
                               QStringLiteral("Ultimo Numero 2024")),
                 QStringLiteral("2"));
    }

    // Without --customer, quote 3 finds card 2 by tax code. With --customer 1, card 1 is used
    // whatever the quote's identifiers.
    void customerByTaxCodeOrByPosition_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("name");
        QTest::newRow("by tax code") << QStringList{} << "3"
                                     << "Per codice fiscale";
        QTest::newRow("card given") << QStringList{QStringLiteral("--customer"), QStringLiteral("1")} << "1"
                                    << "Altra Ditta";
    }

    void customerByTaxCodeOrByPosition()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, pos);
        QFETCH(QString, name);
        const ToolRun run = runTool(QStringList{QStringLiteral("einvoice"), file(QStringLiteral("2024.pre")),
                                                pos, file(QStringLiteral("out"))} +
                                    extra);
        QCOMPARE(run.status, 0);
        const QByteArray xml = readBytes(json(run).value(QStringLiteral("file")).toString());
        QVERIFY2(xml.contains("<Denominazione>" + name.toUtf8() + "</Denominazione>"), xml.constData());
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // Each row's first argument is the quote's position; the rest are added after the output
        // folder.
        QTest::newRow("no card with the quote's identifiers")
            << QStringList{QStringLiteral("2")} << "cliente";
        QTest::newRow("issuer CAP of three digits") << QStringList{QStringLiteral("4")} << "cap";
        // Card 9 of 3 and quote 9 of 5 both lie past the end of their archive.
        QTest::newRow("card past the end")
            << QStringList{QStringLiteral("1"), QStringLiteral("--customer"), QStringLiteral("9")}
            << "cliente";
        QTest::newRow("quote past the end") << QStringList{QStringLiteral("9")} << "posizione";
    }

    void refusalsWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // The counter is seeded at 4 before the run, so the byte comparison shows that a refusal
        // does not move it.
        writeBytes(file(QStringLiteral("Taccuino.ini")), "[Fattura Elettronica]\r\nUltimo Numero 2024=4\r\n");
        const QByteArray iniBefore = readBytes(file(QStringLiteral("Taccuino.ini")));
        // takeFirst pulls the quote's position out of args, so only the options are left to add at
        // the end.
        const ToolRun run = runTool(QStringList{QStringLiteral("einvoice"), file(QStringLiteral("2024.pre")),
                                                args.takeFirst(), file(QStringLiteral("out"))} +
                                    args);
        QCOMPARE(run.status, 1);
        const QJsonArray errors = json(run).value(QStringLiteral("errors")).toArray();
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().toObject().value(QStringLiteral("code")).toString(), error);
        // The output folder may be absent or empty, but it must hold no file.
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("out"))) ||
                QDir(file(QStringLiteral("out"))).isEmpty());
        QCOMPARE(readBytes(file(QStringLiteral("Taccuino.ini"))), iniBefore);
    }

    // Only a customers' archive missing from a folder that is there lacks the card; one that cannot
    // be read is an error, never "no customer has those identifiers".
    void customersArchiveThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("customers");
        QTest::addColumn<int>("status");
        QTest::newRow("missing from its folder") << "Nuovi.pro" << 1;
        QTest::newRow("folder gone") << "ditta/Clienti.pro" << 2;
        QTest::newRow("folder is a file") << "2024.pre/Clienti.pro" << 2;
        // "." names the temporary folder itself, so the archive path is a folder in place of a
        // file.
        QTest::newRow("a folder under its name") << "." << 2;
    }

    void customersArchiveThatCannotBeRead()
    {
        QFETCH(QString, customers);
        QFETCH(int, status);
        // Each path is tried twice, without and with --customer, so an explicit card position does
        // not get past an archive that cannot be read.
        const QString path = customers == u'.' ? m_dir->path() : file(customers);
        for (const QStringList &extra :
             {QStringList{}, QStringList{QStringLiteral("--customer"), QStringLiteral("1")}}) {
            const ToolRun run = runTool(
                QStringList{QStringLiteral("einvoice"), file(QStringLiteral("2024.pre")), QStringLiteral("1"),
                            file(QStringLiteral("out")), QStringLiteral("--customers"), path} +
                extra);
            // Only a file missing from a folder that exists gives status 1 with "cliente". A
            // missing folder, a file in place of a folder or a folder in place of a file gives
            // status 2.
            QCOMPARE(run.status, status);
            if (status == 2)
                QVERIFY2(run.err.contains("cannot read the archive"), run.err.constData());
            else
                QCOMPARE(json(run)
                             .value(QStringLiteral("errors"))
                             .toArray()
                             .first()
                             .toObject()
                             .value(QStringLiteral("code"))
                             .toString(),
                         QStringLiteral("cliente"));
            // The output folder is never created in either case.
            QVERIFY(!QFileInfo::exists(file(QStringLiteral("out"))));
        }
        // Reading a missing archive does not create it.
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("Nuovi.pro"))));
    }

    void usageAndMissingFiles()
    {
        // Status 2 for each case: too few arguments, an impossible date (31/02/2024) and a quotes
        // archive that does not exist.
        QCOMPARE(runTool({QStringLiteral("einvoice"), file(QStringLiteral("2024.pre"))}).status, 2);
        QCOMPARE(
            runTool({QStringLiteral("einvoice"), file(QStringLiteral("2024.pre")), QStringLiteral("1"),
                     file(QStringLiteral("out")), QStringLiteral("--date"), QStringLiteral("31/02/2024")})
                .status,
            2);
        QCOMPARE(runTool({QStringLiteral("einvoice"), file(QStringLiteral("2023.pre")), QStringLiteral("1"),
                          file(QStringLiteral("out"))})
                     .status,
                 2);
        // A missing archive is not created.
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("2023.pre"))));
    }

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // Unlike validate in the other test file, a missing schema here skips the calling test from
    // this point on.
    void validate(const QString &path)
    {
        if (!schemaMissing().isEmpty())
            QSKIP(qPrintable(schemaMissing()));
        QString output;
        QVERIFY2(validates(path, &output), qPrintable(output));
    }

    // Held by pointer so that init can replace the folder before each test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestEInvoiceTool)
#include "tst_einvoice_tool.moc"
