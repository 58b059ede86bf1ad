/*
 * Tests the e-invoice path from quote and customer card to a written XML file. Each Case holds a
 * quote, a card and the choices in a temporary folder of its own, and calls EInvoiceStore::create,
 * which builds the invoice, checks it, numbers it, writes the file and stores the counters in the
 * ini file. Refusals are tested in two ways. A fault put into the records or the choices must make
 * create refuse with a named problem code, and it must leave the output folder empty and the ini
 * file byte for byte as it was. A fault put into an invoice that is already built must be found by
 * EInvoice::check on its own. validate checks the written files against the schema only when
 * initTestCase found the schema.
 */
#include "EInvoiceKit.h"
#include "UnreadableFile.h"
#include "core/IniFile.h"
#include "einvoice/EInvoiceBuild.h"
#include "einvoice/EInvoiceCheck.h"
#include "einvoice/EInvoiceStore.h"
#include "einvoice/EInvoiceText.h"
#include "einvoice/EInvoiceXml.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace EInvoiceKit;

namespace {

// One invoice to make: the quote, the card and the choices, in a folder of its own.
struct Case
{
    // Starts as the example quote; each test changes it as it needs before calling create.
    Record quote = exampleQuote();
    Record card = customer();
    EInvoice::Choices choices;
    // Each Case gets its own empty folder, so the ini counters and the output folder start fresh
    // in every test.
    QTemporaryDir dir;

    // The recipient code and the PEC come from the card as it stands here, so a test that changes
    // the card must take them again (see recipientCodeWritesNoPec).
    Case()
    {
        // The date is fixed in 2024, so the counter key is "Ultimo Numero 2024" and the file's
        // Data can be predicted.
        choices.data = QDate(2024, 3, 20);
        choices.codiceDestinatario = EInvoice::cardRecipientCode(card);
        choices.pec = EInvoice::cardPec(card);
        choices.riferimento = QStringLiteral("Esente art. 10 DPR 633/72");
    }
    QString ini() const { return dir.filePath(QStringLiteral("Taccuino.ini")); }
    // This folder is not created here. files() on a folder that does not exist gives an empty
    // list, and the refusal test relies on that.
    QString out() const { return dir.filePath(QStringLiteral("FattureElettroniche")); }
    // Reads the current choices on every call, so a test can change them between calls and create
    // several invoices from one Case.
    EInvoiceStore::Outcome create()
    {
        EInvoiceStore::Request request;
        request.choices = choices;
        request.iniPath = ini();
        request.outDir = out();
        return EInvoiceStore::create(quote, card, request);
    }
    // Hidden files are listed too, so the emptiness check after a refusal also catches a hidden
    // file left behind.
    QStringList files() const { return QDir(out()).entryList(QDir::Files | QDir::Hidden); }
};

// Gives an empty string when the file cannot be opened, so later contains() checks fail instead of
// the test crashing.
QString read(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Turns problems into "code/field" strings with " (warning)" added for warnings. This is the same
// form as the expected column of the refusal table, e.g. code 00400 on field Natura gives
// "00400/Natura".
QStringList codes(const QList<EInvoice::Problem> &problems)
{
    QStringList out;
    for (const EInvoice::Problem &p : problems)
        out << p.code + u'/' + p.field + (p.warning ? QStringLiteral(" (warning)") : QString());
    return out;
}

// Writes one cell of the quote's line grid, at the field Preventivi::lineField gives for that
// column and line.
void setLine(Record &quote, int line, Column column, const QString &text)
{
    quote.setText(Preventivi::lineField(column, line), text);
}

// In each row only one of the two functions is set. refusedWithTheFieldNamed picks its path by
// whether invoice is set.
struct Refusal
{
    std::function<void(Case &)> records;              // a fault in the stored data or the choices
    std::function<void(EInvoice::Invoice &)> invoice; // or one the quote cannot hold, made on the invoice
};

// A row's position is its index. refusedWithTheFieldNamed_data pairs each index with an expected
// code in the same order and compares the two counts, so both tables must change together.
const QList<Refusal> &refusals()
{
    using I = EInvoice::Invoice;
    static const QList<Refusal> list = {
        /* 0 */ {[](Case &c) { c.quote.setText(Preventivi::txtPercIva, QStringLiteral("0")); }, {}},
        /* 1 */ {{}, [](I &i) { i.lines[0].natura = QStringLiteral("N4"); }},
        /* 2 */ {{}, [](I &i) { i.summaries[1].natura.clear(); }},
        /* 3 */ {{}, [](I &i) { i.summaries[0].natura = QStringLiteral("N4"); }},
        /* 4 */ {{}, [](I &i) { i.summaries.removeAt(1); }},
        /* 5 */
        {{},
         [](I &i) {
             // Adds a summary at a rate that no line carries, which should raise 00444.
             i.summaries.append(
                 {QStringLiteral("10.00"), {}, QStringLiteral("1.00"), QStringLiteral("0.10"), {}});
         }},
        /* 6 */ {[](Case &c) { c.quote.setText(Preventivi::txtTotImposta, QStringLiteral("8,90")); }, {}},
        /* 7 */ {[](Case &c) { c.quote.setText(Preventivi::txtTotImponibile, QStringLiteral("41,98")); }, {}},
        /* 8 */ {[](Case &c) { setLine(c.quote, 1, Column::Importo, QStringLiteral("40,10")); }, {}},
        /* 9 */ {[](Case &c) { c.choices.numero = QStringLiteral("A/B"); }, {}},
        /* 10 */ {[](Case &c) { c.choices.codiceDestinatario = QStringLiteral("ABC1234"); }, {}},
        /* 11 */
        {[](Case &c) {
             // A five-character code with the PEC cleared, so the code alone must be refused.
             c.choices.codiceDestinatario = QStringLiteral("ABC12");
             c.choices.pec.clear();
         },
         {}},
        /* 12 */ {[](Case &c) { c.card.setText(Clienti::PartitaIva, {}); }, {}},
        /* 13 */ {[](Case &c) { c.choices.natura = QStringLiteral("N2"); }, {}},
        /* 14 */
        {[](Case &c) { c.quote.setText(Preventivi::txtIvaDitta, QStringLiteral("12345670968")); }, {}},
        /* 15 */ {[](Case &c) { c.card.setText(Clienti::PartitaIva, QStringLiteral("07654320965")); }, {}},
        /* 16 */ {[](Case &c) { c.card.setText(Clienti::CodFisc, QStringLiteral("RSSMRA85T10A562T")); }, {}},
        /* 17 */
        {[](Case &c) { c.quote.setText(Preventivi::txtIban, QStringLiteral("IT61X0542811101000000123456")); },
         {}},
        /* 18 */ {[](Case &c) { c.quote.setText(Preventivi::txtCapDitta, QStringLiteral("2090")); }, {}},
        /* 19 */ {[](Case &c) { c.card.setText(Clienti::ProvRes, QStringLiteral("M1")); }, {}},
        /* 20 */
        {[](Case &c) {
             // Quantity and amount turn negative together: -2 × 19,99 = -39,98, so the line total
             // still agrees with price times quantity and only the sign is at fault.
             setLine(c.quote, 1, Column::Quant, QStringLiteral("-2"));
             setLine(c.quote, 1, Column::Importo, QStringLiteral("-39,98"));
         },
         {}},
        /* 21 */ {[](Case &c) { c.quote.setText(Preventivi::txtPercIva, QStringLiteral("22,125")); }, {}},
        /* 22 */
        {[](Case &c) {
             // A quote with no lines and every total at zero.
             c.quote = quote({}, QStringLiteral("22"),
                             {QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                              QStringLiteral("0,00"), QStringLiteral("0,00")});
         },
         {}},
        /* 23 */ {[](Case &c) { c.choices.numero = QStringLiteral("1234567890123456789012345"); }, {}},
        /* 24 */ {[](Case &c) { c.card.setText(Clienti::CapRes, QStringLiteral("ABCDE")); }, {}},
        /* 25 */ {[](Case &c) { c.choices.numero = QStringLiteral("12\u00B0"); }, {}},
        /* 26 */ {[](Case &c) { c.quote.setText(Preventivi::txtTotFattura, QStringLiteral("53,90")); }, {}},
    };
    return list;
}

} // namespace

class TestEInvoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The store's lock wait is set to 2000 ms for the whole run. The schema is looked up once; a
    // non-empty reason turns validate into a no-op for every test.
    void initTestCase()
    {
        EInvoiceStore::setLockWaitMs(2000);
        m_schemaMissing = schemaMissing();
        if (!m_schemaMissing.isEmpty())
            qWarning("Files are not checked against the schema: %s", qPrintable(m_schemaMissing));
    }

    // Makes a missing schema show up as a skip, since validate otherwise returns without a word.
    void schemaIsAvailable()
    {
        if (!m_schemaMissing.isEmpty())
            QSKIP(qPrintable(m_schemaMissing));
    }

    // The example quote written into an empty folder must get number 1 and transmission 00001 and
    // pass the schema.
    void exampleGivesAValidFile()
    {
        Case c;
        const EInvoiceStore::Outcome o = c.create();
        QVERIFY2(o.written, qPrintable(codes(o.problems).join(u' ') + o.error));
        // The name is IT, the issuer's VAT number, an underscore and the five-digit transmission
        // number.
        QCOMPARE(QFileInfo(o.file).fileName(), QStringLiteral("IT12345670967_00001.xml"));
        QCOMPARE(o.numero, QStringLiteral("1"));
        QVERIFY(o.problems.isEmpty());
        validate(o.file);

        QFile f(o.file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Checks the raw bytes, so the exact XML declaration and the UTF-8 encoding are both
        // fixed.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        const QString xml = QString::fromUtf8(bytes);
        QVERIFY(xml.contains(QStringLiteral("<p:FatturaElettronica xmlns:p=\"") + EInvoice::namespaceUri()));
        QVERIFY(xml.contains(QStringLiteral("xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"")));
        QVERIFY(xml.contains(QStringLiteral("versione=\"FPR12\"")));
        // The file must not point to a schema location.
        QVERIFY(!xml.contains(QStringLiteral("schemaLocation")));
        for (const char *expected : {"<CodiceDestinatario>0000000</CodiceDestinatario>",
                                     "<PECDestinatario>bianchi@pec.example.it</PECDestinatario>",
                                     "<Numero>1</Numero>",
                                     "<Data>2024-03-20</Data>",
                                     "<ProgressivoInvio>00001</ProgressivoInvio>",
                                     "<Causale>Rif. preventivo n. 17 del 12/03/2024</Causale>",
                                     "<Causale>Consegna entro aprile.</Causale>",
                                     "<Quantita>2.00</Quantita>",
                                     "<PrezzoUnitario>19.99</PrezzoUnitario>",
                                     "<PrezzoTotale>39.98</PrezzoTotale>",
                                     "<AliquotaIVA>22.00</AliquotaIVA>",
                                     "<CodiceValore>ART-1</CodiceValore>",
                                     "<Imposta>8.80</Imposta>",
                                     "<ImponibileImporto>5.00</ImponibileImporto>",
                                     "<Natura>N4</Natura>",
                                     "<ImportoTotaleDocumento>53.78</ImportoTotaleDocumento>",
                                     "<ImportoPagamento>53.78</ImportoPagamento>",
                                     "<IBAN>IT60X0542811101000000123456</IBAN>",
                                     "<ModalitaPagamento>MP05</ModalitaPagamento>",
                                     "<RegimeFiscale>RF01</RegimeFiscale>",
                                     "<EsigibilitaIVA>I</EsigibilitaIVA>"}) {
            // Each fragment is searched as written, so the element names, the two-decimal amounts
            // and the codes must match exactly.
            QVERIFY2(xml.contains(QLatin1StringView(expected)), expected);
        }
        // The exempt line is not stamped: its total is below the threshold.
        QVERIFY(!xml.contains(QStringLiteral("DatiBollo")));
        // The ini file keeps the counters unpadded ("1"), while the file shows the transmission
        // number padded to 00001.
        QCOMPARE(IniFile::read(c.ini(), EInvoiceStore::section(), QStringLiteral("Ultimo Numero 2024")),
                 QStringLiteral("1"));
        QCOMPARE(IniFile::read(c.ini(), EInvoiceStore::section(), QStringLiteral("Ultimo Progressivo Invio")),
                 QStringLiteral("1"));
    }

    void refusedWithTheFieldNamed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        // Each row pairs a description with the expected "code/field", in the order of refusals().
        const char *rows[][2] = {
            {"taxable line at rate zero without a nature", "00400/Natura"},
            {"nature on a line with a rate", "00401/Natura"},
            {"exempt summary without a nature", "00429/Natura"},
            {"nature on a summary with a rate", "00430/Natura"},
            {"a line's rate without a summary", "00443/DatiRiepilogo"},
            {"a summary without lines", "00444/DatiRiepilogo"},
            {"summary tax off the rate", "00421/Imposta"},
            {"summary taxable off its lines", "00422/ImponibileImporto"},
            {"line total off price and quantity", "00423/PrezzoTotale"},
            {"number without a digit", "00425/Numero"},
            {"certified mail with a recipient code", "00426/PECDestinatario"},
            {"recipient code of five characters", "00427/CodiceDestinatario"},
            {"customer without VAT number or tax code", "00417/CodiceFiscale"},
            {"nature N2 without subcode", "00445/Natura"},
            {"issuer VAT number fails its check", "partitaiva/IdFiscaleIVA"},
            {"customer VAT number fails its check", "partitaiva/IdFiscaleIVA"},
            {"customer tax code fails its check", "codfisc/CodiceFiscale"},
            {"IBAN fails its check", "iban/IBAN"},
            {"issuer CAP of four digits", "cap/CAP"},
            {"province not two letters", "provincia/Provincia"},
            {"negative quantity", "quantita/Quantita"},
            {"rate with three decimals", "numero/AliquotaIVA"},
            {"empty quote", "vuoto/DettaglioLinee"},
            {"number of 25 characters", "numero/Numero"},
            {"customer CAP of letters", "cap/CAP"},
            {"number outside basic Latin", "numero/Numero"},
            {"totals far from the quote's grand total", "totale/ImportoTotaleDocumento"},
        };
        // Stops the run if the two tables have drifted apart in length.
        QCOMPARE(int(std::size(rows)), int(refusals().size()));
        for (int i = 0; i < int(std::size(rows)); ++i)
            QTest::newRow(rows[i][0]) << i << QString::fromLatin1(rows[i][1]);
    }

    void refusedWithTheFieldNamed()
    {
        QFETCH(int, row);
        QFETCH(QString, expected);
        const Refusal &r = refusals()[row];
        Case c;
        // Invoice faults skip the store. numero and progressivo are given by hand, since nothing
        // assigns them on this path.
        if (r.invoice) {
            c.choices.numero = QStringLiteral("1");
            c.choices.progressivo = QStringLiteral("00001");
            EInvoice::Built built = EInvoice::build(c.quote, c.card, c.choices);
            // The untouched invoice must be free of problems first, so any code found afterwards
            // comes from the injected fault alone.
            QVERIFY2(built.problems.isEmpty() && EInvoice::check(built.invoice).isEmpty(),
                     qPrintable(codes(built.problems + EInvoice::check(built.invoice)).join(u' ')));
            r.invoice(built.invoice);
            const QStringList found = codes(EInvoice::check(built.invoice));
            QVERIFY2(found.contains(expected), qPrintable(found.join(u' ')));
            return;
        }
        // The counter is seeded at 7, so the byte comparison afterwards shows that a refusal does
        // not move an existing counter.
        IniFile::write(c.ini(), EInvoiceStore::section(), QStringLiteral("Ultimo Numero 2024"),
                       QStringLiteral("7"));
        // Taken before the records are changed, so it is the state the refusal must leave behind.
        const QByteArray iniBefore = readBytes(c.ini());
        r.records(c);
        const EInvoiceStore::Outcome o = c.create();
        const QStringList found = codes(o.problems);
        QVERIFY2(found.contains(expected), qPrintable(found.join(u' ')));
        // A refusal writes no file and touches no counter.
        QVERIFY(!o.written);
        QVERIFY(c.files().isEmpty());
        QCOMPARE(readBytes(c.ini()), iniBefore);
        // Each message names its field for the user.
        for (const EInvoice::Problem &p : o.problems) {
            // Only the expected problem's message is checked. A CAP message need not contain the
            // field name.
            if (p.code + u'/' + p.field == expected)
                QVERIFY2(p.message.contains(p.field) || p.field == u"CAP", qPrintable(p.message));
        }
    }

    // A description with a euro sign, curly quotes, an en dash, a curly apostrophe, an ellipsis
    // and a control character \x01 must come out as EUR, ", -, ', ..., with the control character
    // dropped. The straight quote is then escaped as &quot; in the XML.
    void textIsMadeLatin()
    {
        Case c;
        setLine(c.quote, 1, Column::Desc,
                QStringLiteral("Filtro \u20AC 5 \u201Cspeciale\u201D \u2013 l\u2019ultimo\u2026") +
                    QChar(u'\x01') + QStringLiteral(" fine"));
        const EInvoiceStore::Outcome o = c.create();
        QVERIFY2(o.written, qPrintable(codes(o.problems).join(u' ') + o.error));
        validate(o.file);
        const QString xml = read(o.file);
        QVERIFY2(xml.contains(QStringLiteral(
                     "<Descrizione>Filtro EUR 5 &quot;speciale&quot; - l'ultimo... fine</Descrizione>")),
                 qPrintable(xml));
    }

    // The lowercase code abc1234 on the card is written in upper case, and a card with a recipient
    // code gives no PEC.
    void recipientCodeWritesNoPec()
    {
        Case c;
        c.card.setText(Clienti::CodiceDest, QStringLiteral("abc1234"));
        c.choices.codiceDestinatario = EInvoice::cardRecipientCode(c.card);
        c.choices.pec = EInvoice::cardPec(c.card);
        QVERIFY(c.choices.pec.isEmpty());
        const EInvoiceStore::Outcome o = c.create();
        QVERIFY2(o.written, qPrintable(codes(o.problems).join(u' ') + o.error));
        validate(o.file);
        const QString xml = read(o.file);
        QVERIFY(xml.contains(QStringLiteral("<CodiceDestinatario>ABC1234</CodiceDestinatario>")));
        QVERIFY(!xml.contains(QStringLiteral("PECDestinatario")));
    }

    // A private customer with a name and a lowercase tax code only, and no VAT number. The file
    // must hold the tax code in upper case.
    void personWithTaxCodeOnly()
    {
        Case c;
        c.card = Record(Clienti::layout());
        c.card.setText(Clienti::Nome, QStringLiteral("Mario"));
        c.card.setText(Clienti::Cognome, QStringLiteral("Rossi"));
        c.card.setText(Clienti::CodFisc, kCustomerCodFisc.toLower());
        c.card.setText(Clienti::IndirizzoRes, QStringLiteral("Via Verdi 3"));
        c.card.setText(Clienti::CapRes, QStringLiteral("00100"));
        c.card.setText(Clienti::ComuneRes, QStringLiteral("Roma"));
        // Only the PEC is cleared. The recipient code stays as the constructor took it from the
        // example card.
        c.choices.pec.clear();
        const EInvoiceStore::Outcome o = c.create();
        QVERIFY2(o.written, qPrintable(codes(o.problems).join(u' ') + o.error));
        validate(o.file);
        const QString xml = read(o.file);
        QVERIFY(xml.contains(QStringLiteral("<Nome>Mario</Nome>")));
        QVERIFY(xml.contains(QStringLiteral("<CodiceFiscale>RSSMRA85T10A562S</CodiceFiscale>")));
    }

    // One line at 1 × 0,125 and 20%. Taxable 0,13 plus tax 0,03 gives 0.16 against the quote's
    // grand total of 0,15. A gap of one cent is only a warning and the file is still written,
    // while a gap like 53,90 against 53.78 (refusal row 26) is refused.
    void oneCentApartIsANotice()
    {
        Case c;
        c.quote = quote({line(QStringLiteral("1"), QStringLiteral("0,125"), QStringLiteral("0,125"))},
                        QStringLiteral("20"),
                        {QStringLiteral("0,13"), QStringLiteral("0,03"), QStringLiteral("0,15"),
                         QStringLiteral("0,00"), QStringLiteral("0,15")});
        c.quote.setText(Preventivi::txtIvaCliente, kCustomerVat);
        const EInvoiceStore::Outcome o = c.create();
        QVERIFY2(o.written, qPrintable(codes(o.problems).join(u' ') + o.error));
        QCOMPARE(codes(o.problems),
                 QStringList{QStringLiteral("arrotondamento/ImportoTotaleDocumento (warning)")});
        QVERIFY(o.problems[0].message.contains(QStringLiteral("0.16")));
        validate(o.file);
        const QString xml = read(o.file);
        // The unit price keeps its third decimal; it is not rounded to two.
        QVERIFY(xml.contains(QStringLiteral("<PrezzoUnitario>0.125</PrezzoUnitario>")));
        QVERIFY(xml.contains(QStringLiteral("<ImportoTotaleDocumento>0.16</ImportoTotaleDocumento>")));
    }

    // The first line is 3 × 10,00 less 10%, giving 27,00 taxable at 22% with 5,94 tax, so 32,94.
    // The second is an exempt line at 87,655, stored as 87,66. The grand total is 32,94 + 87,66 =
    // 120,60.
    void discountsAndStamp()
    {
        Case c;
        // 3 x 10,00 less 10 %, and 1 x 100,00 less 12,345 % (an amount: a percentage has two decimals).
        c.quote = quote({line(QStringLiteral("3"), QStringLiteral("10,00"), QStringLiteral("27,00"),
                              QStringLiteral("10")),
                         line(QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("87,655"),
                              QStringLiteral("12,345"), true)},
                        QStringLiteral("22"),
                        {QStringLiteral("27,00"), QStringLiteral("5,94"), QStringLiteral("32,94"),
                         QStringLiteral("87,66"), QStringLiteral("120,60")});
        // An exempt total of 87,66 is above the threshold, so the stamp is proposed.
        QVERIFY(EInvoice::bolloDueByDefault(c.quote));
        c.choices.bollo = true;
        const EInvoiceStore::Outcome o = c.create();
        QVERIFY2(o.written, qPrintable(codes(o.problems).join(u' ') + o.error));
        validate(o.file);
        const QString xml = read(o.file);
        QVERIFY(xml.contains(
            QStringLiteral("<Tipo>SC</Tipo>\n                    <Percentuale>10.00</Percentuale>")));
        // A discount of 12,345% cannot be written as a percentage, so it is written as an amount
        // with its three decimals.
        QVERIFY(xml.contains(QStringLiteral("<Importo>12.345</Importo>")));
        QVERIFY(xml.contains(QStringLiteral("<BolloVirtuale>SI</BolloVirtuale>")));
        QVERIFY(xml.contains(QStringLiteral("<ImportoBollo>2.00</ImportoBollo>")));

        // At the threshold itself the stamp is not proposed.
        c.quote.setText(Preventivi::txtTotEsente, QStringLiteral("77,47"));
        QVERIFY(!EInvoice::bolloDueByDefault(c.quote));
    }

    // Each row gives a stored text, the decimal limits and the expected dot-decimal result.
    void decimals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("minDecimals");
        QTest::addColumn<int>("maxDecimals");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("whole") << "2" << 2 << 8 << "2.00";
        QTest::newRow("rate") << "22" << 2 << 2 << "22.00";
        QTest::newRow("three decimals") << "0,125" << 2 << 8 << "0.125";
        QTest::newRow("trailing zeros dropped") << "1,2500" << 2 << 8 << "1.25";
        QTest::newRow("blanks and sign") << " -4,9999 " << 2 << 8 << "-4.9999";
        QTest::newRow("leading zeros") << "007,5" << 2 << 2 << "7.50";
        QTest::newRow("comma without decimals") << "5," << 2 << 2 << "5.00";
        // The exponent is accepted: 1,5E2 gives 150.00.
        QTest::newRow("exponent") << "1,5E2" << 2 << 8 << "150.00";
        QTest::newRow("too many decimals") << "22,125" << 2 << 2 << "";
        QTest::newRow("letters") << "abc" << 2 << 8 << "";
        QTest::newRow("empty") << "" << 2 << 8 << "";
        // Minus zero is written without its sign.
        QTest::newRow("minus zero") << "-0" << 2 << 2 << "0.00";
    }

    void decimals()
    {
        QFETCH(QString, stored);
        QFETCH(int, minDecimals);
        QFETCH(int, maxDecimals);
        QFETCH(QString, expected);
        // value_or turns a refusal into the empty string that the table uses for refused rows.
        QCOMPARE(EInvoiceText::decimal(stored, minDecimals, maxDecimals).value_or(QString()), expected);
    }

    // Numbers are traced here. The first call takes 00001. A file already named 00002 is skipped,
    // so the next takes 00003 with number 2. A repeated number 2 is refused without using a
    // transmission number. 10 takes 00004 and moves the count on, so the next automatic number is
    // 11 on 00005. In 2025 the number starts again at 1, while the transmission number runs on to
    // 00006.
    void numbersAreNeverGivenTwice()
    {
        Case c;
        QCOMPARE(c.create().progressivo, QStringLiteral("00001"));
        // A file already under the next name (copied back by hand) is passed over, not replaced.
        const QString squatter = QDir(c.out()).filePath(QStringLiteral("IT12345670967_00002.xml"));
        QFile f(squatter);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
        f.close();
        const EInvoiceStore::Outcome second = c.create();
        QVERIFY(second.written);
        QCOMPARE(second.progressivo, QStringLiteral("00003"));
        QCOMPARE(second.numero, QStringLiteral("2"));
        QCOMPARE(readBytes(squatter), QByteArray("kept"));
        // A number typed by hand that was already given is refused; a higher one moves the count on.
        c.choices.numero = QStringLiteral("2");
        QVERIFY(!c.create().written);
        c.choices.numero = QStringLiteral("10");
        QCOMPARE(c.create().numero, QStringLiteral("10"));
        c.choices.numero.clear();
        QCOMPARE(c.create().numero, QStringLiteral("11"));
        // Another year counts from 1; the proposal follows the file.
        c.choices.data = QDate(2025, 1, 2);
        QCOMPARE(EInvoiceStore::proposal(c.ini(), c.choices.data).numero, QStringLiteral("1"));
        QCOMPARE(EInvoiceStore::proposal(c.ini(), c.choices.data).progressivo, QStringLiteral("00006"));
        QCOMPARE(c.create().numero, QStringLiteral("1"));
    }

    void settingsAreRemembered()
    {
        Case c;
        // An empty ini file proposes MP05 as the payment method.
        QCOMPARE(EInvoiceStore::readSettings(c.ini()).modalita, QStringLiteral("MP05"));
        EInvoiceStore::Request request;
        request.choices = c.choices;
        request.choices.modalita = QStringLiteral("MP08");
        request.iniPath = c.ini();
        request.outDir = c.out();
        // The settings to remember are stored once the file has been written. The regime and the
        // nature are also set in the choices, so the file uses the same values that are saved.
        request.remember =
            EInvoiceStore::Settings{QStringLiteral("RF19"), QStringLiteral("MP08"), QStringLiteral("N2.2"),
                                    QStringLiteral("Art. 1 L. 190/2014")};
        request.choices.regime = QStringLiteral("RF19");
        request.choices.natura = QStringLiteral("N2.2");
        const EInvoiceStore::Outcome o = EInvoiceStore::create(c.quote, c.card, request);
        QVERIFY2(o.written, qPrintable(codes(o.problems).join(u' ') + o.error));
        validate(o.file);
        const EInvoiceStore::Settings s = EInvoiceStore::readSettings(c.ini());
        QCOMPARE(s.regime, QStringLiteral("RF19"));
        QCOMPARE(s.modalita, QStringLiteral("MP08"));
        QCOMPARE(s.natura, QStringLiteral("N2.2"));
        QCOMPARE(s.riferimento, QStringLiteral("Art. 1 L. 190/2014"));
        // Not paid by transfer: no IBAN in the file.
        QVERIFY(!read(o.file).contains(QStringLiteral("<IBAN>")));
    }

    // Rows come from UnreadableFile::addRows, one for each cause.
    void unreadableSettingsProposeNothing_data() { UnreadableFile::addRows(); }

    void unreadableSettingsProposeNothing()
    {
        QFETCH(UnreadableFile::Cause, cause);
        Case c;
        // The Folder cause needs no file; any other cause makes the file unreadable in its own
        // way.
        if (cause != UnreadableFile::Cause::Folder) {
            QFile f(c.ini());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Fattura Elettronica]\r\nRegime Fiscale=RF19\r\nUltimo Numero 2024=7\r\n"
                    "Ultimo Progressivo Invio=12\r\n");
        }
        EInvoiceStore::Settings settings;
        EInvoiceStore::Numbers numbers;
        {
            // The file is unreadable only inside this block, so the reads after it show that the
            // same file reads normally again.
            UnreadableFile::Scope unreadable(cause, c.ini());
            settings = EInvoiceStore::readSettings(c.ini());
            numbers = EInvoiceStore::proposal(c.ini(), c.choices.data);
        }
        // A failed read must say why and propose nothing.
        QVERIFY(!settings.read);
        QCOMPARE(settings.why, UnreadableFile::reason(cause));
        QVERIFY(!numbers.read);
        QCOMPARE(numbers.why, UnreadableFile::reason(cause));
        // Not 1 and 00001, as a first invoice would get.
        QCOMPARE(numbers.numero, QString());
        QCOMPARE(numbers.progressivo, QString());
        if (cause == UnreadableFile::Cause::Folder)
            return;
        // The same file read again gives what it holds.
        QVERIFY(EInvoiceStore::readSettings(c.ini()).read);
        QCOMPARE(EInvoiceStore::readSettings(c.ini()).regime, QStringLiteral("RF19"));
        // The stored 7 and 12 give proposals of 8 and 00013.
        QCOMPARE(EInvoiceStore::proposal(c.ini(), c.choices.data).numero, QStringLiteral("8"));
        QCOMPARE(EInvoiceStore::proposal(c.ini(), c.choices.data).progressivo, QStringLiteral("00013"));
    }

    // writeXml must return false and fill the error text when its device refuses every write.
    void writerReportsAFailingDevice()
    {
        Case c;
        c.choices.numero = QStringLiteral("1");
        c.choices.progressivo = QStringLiteral("00001");
        const EInvoice::Built built = EInvoice::build(c.quote, c.card, c.choices);
        QBuffer closed; // never opened: every write fails
        QString error;
        QVERIFY(!EInvoice::writeXml(built.invoice, closed, &error));
        QVERIFY(!error.isEmpty());
    }

private:
    // A missing file reads as empty, so the before and after comparisons still hold when no ini
    // file exists.
    static QByteArray readBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // On failure the message shows the validator's output followed by the whole file.
    void validate(const QString &file)
    {
        if (!m_schemaMissing.isEmpty())
            return;
        QString output;
        QVERIFY2(validates(file, &output), qPrintable(output + read(file)));
    }

    // Empty when the schema was found; otherwise the reason it was not.
    QString m_schemaMissing;
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestEInvoice)
#include "tst_einvoice.moc"
