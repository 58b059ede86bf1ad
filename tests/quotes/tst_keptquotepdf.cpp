// Every quote PDF kept under Preventivi/<year>: its name, the revisions of a changed quote, the
// same quote written again adding nothing, and writers racing for one name losing nothing.
#include "TestFolder.h"
#include "ToolRun.h"
#include "core/Record.h"
#include "quotes/KeptQuotePdf.h"
#include "quotes/PreventiviRecord.h"

#include <QDir>
#include <QTest>
#include <thread>

namespace {

// A document as a PDF writer leaves it: what it shows, then the creation date and document id it
// adds by itself, then the table of offsets.
QByteArray pdf(const QByteArray &content, const QByteArray &when)
{
    return "%PDF-1.4\n1 0 obj\n<< /Title (" + content + ") /CreationDate (D:" + when +
           ") >>\nendobj\ntrailer << /ID [<" + when.toHex() + "> <" + when.toHex() +
           ">] >>\nxref\n0 2\n0000000000 65535 f \n00000000" + QByteArray::number(when.size()) +
           " 00000 n \n%%EOF\n";
}

QStringList kept(const TestFolder &dir, const QString &year)
{
    return QDir(dir.file(QStringLiteral("Preventivi/") + year)).entryList(QDir::Files | QDir::Hidden);
}

QByteArray quoteArchive(const QList<std::pair<QString, QString>> &quotes) // number, customer
{
    QByteArray bytes;
    for (const auto &[number, customer] : quotes) {
        Record r(Preventivi::layout());
        r.setText(Preventivi::txtNumFatt, number);
        r.setText(Preventivi::txtData, QStringLiteral("05/03/2024"));
        r.setText(Preventivi::txtCliente, customer);
        bytes += r.encode();
    }
    return bytes;
}

} // namespace

class TestKeptQuotePdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data();
    void names();
    void changedQuoteGetsRevisionsSameQuoteNothing();
    void whatStandsInTheWayIsNeverReplaced();
    void racingWritersEachKeepTheirOwn();
    void toolKeepsAsTheWindowDoes();
};

void TestKeptQuotePdf::names_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "7" << 1 << "Preventivo_2024_7.pdf";
    QTest::newRow("solar-year numbering") << "12/2024" << 1 << "Preventivo_2024_12-2024.pdf";
    QTest::newRow("second revision") << "12/2024" << 2 << "Preventivo_2024_12-2024_rev2.pdf";
    QTest::newRow("a path in the number") << "../../etc" << 1 << "Preventivo_2024_------etc.pdf";
    QTest::newRow("blanks and accents") << " N. 3 bis è " << 3 << "Preventivo_2024_N--3-bis--_rev3.pdf";
    QTest::newRow("no number") << "  " << 1 << "Preventivo_2024_senza_numero.pdf";
}

void TestKeptQuotePdf::names()
{
    QFETCH(QString, number);
    QFETCH(int, revision);
    QFETCH(QString, name);
    QCOMPARE(KeptQuotePdf::fileName(QStringLiteral("2024"), number, revision), name);
}

void TestKeptQuotePdf::changedQuoteGetsRevisionsSameQuoteNothing()
{
    TestFolder dir;
    const QString year = QStringLiteral("2024");
    const auto keep = [&](const QString &number, const QByteArray &bytes) {
        return KeptQuotePdf::keep(dir.path(), year, number, bytes);
    };
    const QByteArray first = pdf("Rossi 92,23", "20240305101500+01'00'");
    KeptQuotePdf::Outcome out = keep(QStringLiteral("12"), first);
    QVERIFY2(out.ok && !out.alreadyKept, qPrintable(out.error));
    QCOMPARE(out.path, dir.file(QStringLiteral("Preventivi/2024/Preventivo_2024_12.pdf")));

    // The same quote a minute later: only the writer's own stamps differ.
    out = keep(QStringLiteral("12"), pdf("Rossi 92,23", "20240305101600+01'00'"));
    QVERIFY(out.ok && out.alreadyKept);
    QCOMPARE(out.path, dir.file(QStringLiteral("Preventivi/2024/Preventivo_2024_12.pdf")));
    QCOMPARE(kept(dir, year), QStringList{QStringLiteral("Preventivo_2024_12.pdf")});

    // A changed quote, then another change, then the first version again.
    out = keep(QStringLiteral("12"), pdf("Rossi 95,00", "20240306090000+01'00'"));
    QVERIFY(out.ok && !out.alreadyKept);
    QCOMPARE(QFileInfo(out.path).fileName(), QStringLiteral("Preventivo_2024_12_rev2.pdf"));
    out = keep(QStringLiteral("12"), pdf("Rossi 99,00", "20240307090000+01'00'"));
    QCOMPARE(QFileInfo(out.path).fileName(), QStringLiteral("Preventivo_2024_12_rev3.pdf"));
    out = keep(QStringLiteral("12"), pdf("Rossi 92,23", "20240308090000+01'00'"));
    QVERIFY(out.ok && out.alreadyKept);
    QCOMPARE(QFileInfo(out.path).fileName(), QStringLiteral("Preventivo_2024_12.pdf"));

    // Another quote has its own name; nothing kept earlier was touched.
    QVERIFY(keep(QStringLiteral("13"), first).ok);
    QCOMPARE(kept(dir, year), (QStringList{QStringLiteral("Preventivo_2024_12.pdf"),
                                           QStringLiteral("Preventivo_2024_12_rev2.pdf"),
                                           QStringLiteral("Preventivo_2024_12_rev3.pdf"),
                                           QStringLiteral("Preventivo_2024_13.pdf")}));
    QCOMPARE(dir.read(QStringLiteral("Preventivi/2024/Preventivo_2024_12.pdf")), first);
}

// A link, a folder or a file where the folders should be: the PDF goes nowhere else, and a kept
// name taken by something that is not a file is passed by.
void TestKeptQuotePdf::whatStandsInTheWayIsNeverReplaced()
{
    TestFolder dir;
    TestFolder elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), dir.file(QStringLiteral("Preventivi"))));
    KeptQuotePdf::Outcome out =
        KeptQuotePdf::keep(dir.path(), QStringLiteral("2024"), QStringLiteral("1"), "x");
    QVERIFY(!out.ok);
    QVERIFY2(out.error.contains(QStringLiteral("non è una cartella")), qPrintable(out.error));
    QVERIFY(QDir(elsewhere.path()).isEmpty());

    QVERIFY(QFile::remove(dir.file(QStringLiteral("Preventivi"))));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Preventivi/2024/Preventivo_2024_1.pdf")));
    QVERIFY(QFile::link(elsewhere.file(QStringLiteral("target.pdf")),
                        dir.file(QStringLiteral("Preventivi/2024/Preventivo_2024_1_rev2.pdf"))));
    out = KeptQuotePdf::keep(dir.path(), QStringLiteral("2024"), QStringLiteral("1"), pdf("A", "1"));
    QVERIFY2(out.ok, qPrintable(out.error));
    QCOMPARE(QFileInfo(out.path).fileName(), QStringLiteral("Preventivo_2024_1_rev3.pdf"));
    QVERIFY(!QFile::exists(elsewhere.file(QStringLiteral("target.pdf"))));
}

// Workstations sharing the folder keep different versions of one quote at the same moment: each
// version gets a name of its own and none is lost.
void TestKeptQuotePdf::racingWritersEachKeepTheirOwn()
{
    TestFolder dir;
    constexpr int kWriters = 8;
    std::vector<KeptQuotePdf::Outcome> outcomes(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        writers.emplace_back([&, i] {
            outcomes[size_t(i)] = KeptQuotePdf::keep(dir.path(), QStringLiteral("2024"), QStringLiteral("5"),
                                                     pdf("versione " + QByteArray::number(i), "1"));
        });
    }
    for (std::thread &t : writers)
        t.join();
    QSet<QString> paths;
    for (const auto &out : outcomes) {
        QVERIFY2(out.ok && !out.alreadyKept, qPrintable(out.error));
        paths.insert(out.path);
    }
    QCOMPARE(paths.size(), kWriters);
    QCOMPARE(kept(dir, QStringLiteral("2024")).size(), kWriters);
    for (int i = 0; i < kWriters; ++i) {
        QFile f(outcomes[size_t(i)].path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("versione " + QByteArray::number(i)));
    }
}

// The tool writes real PDFs: printed twice they differ in their stamps only, so the second keeps
// nothing; a changed quote becomes a revision.
void TestKeptQuotePdf::toolKeepsAsTheWindowDoes()
{
    TestFolder dir;
    dir.write(QStringLiteral("2024.pre"), quoteArchive({{"12/2024", "Rossi Mario"}, {"13/2024", "Bianchi"}}));
    const QString archive = dir.file(QStringLiteral("2024.pre"));
    const QString keptName = dir.file(QStringLiteral("Preventivi/2024/Preventivo_2024_12-2024.pdf"));
    const auto print = [&](const QString &pos) {
        return runTool({QStringLiteral("pdf"), QStringLiteral("quotes"), archive, pos,
                        dir.file(QStringLiteral("out.pdf")), QStringLiteral("--keep")});
    };
    ToolRun run = print(QStringLiteral("1"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines, QList<QByteArray>{"kept " + keptName.toUtf8()});
    QVERIFY(dir.read(QStringLiteral("Preventivi/2024/Preventivo_2024_12-2024.pdf")).startsWith("%PDF"));
    const QByteArray first = dir.read(QStringLiteral("Preventivi/2024/Preventivo_2024_12-2024.pdf"));
    QTest::qWait(1100); // a later creation time
    run = print(QStringLiteral("1"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines, QList<QByteArray>{"unchanged " + keptName.toUtf8()});

    dir.write(QStringLiteral("2024.pre"),
              quoteArchive({{"12/2024", "Rossi Mario Srl"}, {"13/2024", "Bianchi"}}));
    run = print(QStringLiteral("1"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines, QList<QByteArray>{"kept " + keptName.chopped(4).toUtf8() + "_rev2.pdf"});
    QCOMPARE(print(QStringLiteral("2")).status, 0);
    QCOMPARE(kept(dir, QStringLiteral("2024")),
             (QStringList{QStringLiteral("Preventivo_2024_12-2024.pdf"),
                          QStringLiteral("Preventivo_2024_12-2024_rev2.pdf"),
                          QStringLiteral("Preventivo_2024_13-2024.pdf")}));
    QCOMPARE(dir.read(QStringLiteral("Preventivi/2024/Preventivo_2024_12-2024.pdf")), first);

    // Cards have nothing to keep.
    run =
        runTool({QStringLiteral("pdf"), QStringLiteral("customers"), dir.file(QStringLiteral("Clienti.pro")),
                 QStringLiteral("1"), dir.file(QStringLiteral("c.pdf")), QStringLiteral("--keep")});
    QCOMPARE(run.status, 2);
}

QTEST_GUILESS_MAIN(TestKeptQuotePdf)
#include "tst_keptquotepdf.moc"
