// The typed spreadsheet beside each .xls: read back by another program, every cell has the type
// and value of the grid's cell, and a failure of either file keeps both earlier files.
#include "../../deadlines/DeadlineFixtures.h"
#include "ExportFixtures.h"
#include "TestFolder.h"
#include "ToolRun.h"
#include "XlsxReadBack.h"
#include "core/Archive.h"
#include "core/SysIo.h"
#include "services/export/SpreadsheetFiles.h"

#include <QDir>
#include <QTest>
#include <optional>

namespace {

// Dereferences the lookup directly, so it is called only with the kinds the fixtures use.
const ExportMember &member(const QString &kind)
{
    return *ExportMembers::forKind(kind);
}

// The grid edits each member's file is written with: a card number over a text column, an
// amount typed in, a total that no longer reads as a number.
void edit(const QString &kind, ExportTable &table)
{
    // Every edit is on row 0, the only row typedCell describes.
    if (kind == QStringLiteral("customers"))
        table.setEdit(0, 14, QStringLiteral("4111111111111111")); // Carta di credito n.
    if (kind == QStringLiteral("items"))
        table.setEdit(0, 12, QStringLiteral("1234,5")); // Costo
    if (kind == QStringLiteral("quotes"))
        table.setEdit(0, 22, QStringLiteral("da concordare")); // TOTALE PREVENTIVO
}

// The typed cells of the fixtures' first rows, by header; every other cell is text (or empty).
std::optional<QJsonArray> typedCell(const QString &kind, const QString &header)
{
    // Keys are "kind/header". Values are the [type, value] pairs the read-back gives: "n" number,
    // "d" ISO date, "t" time, "s" string; "e" marks an empty cell. Costo is 1234.5 from the edit
    // "1234,5", and TOTALE PREVENTIVO stays a string because its edit reads as words.
    const QHash<QString, QJsonArray> cells = {
        {"items/Giacenza", {"n", 12}},
        {"items/Costo", {"n", 1234.5}},
        {"items/Prezzo senza IVA", {"n", 1234.5}},
        {"items/Perc. IVA", {"n", 22}},
        {"quotes/Data emissione", {"d", "2024-03-05"}},
        {"quotes/Totale imponibile", {"n", 1000}},
        {"quotes/% IVA", {"n", 22}},
        {"quotes/Totale imposta", {"n", 220}},
        {"quotes/Totale IVA inclusa", {"n", 1220}},
        {"quotes/Totale esente", {"n", 0}},
        {"quotes/TOTALE PREVENTIVO", {"s", "da concordare"}},
        {"deadlines/Data scadenza", {"d", "2024-03-05"}},
        {"deadlines/Ora appuntamento", {"t", "09:30:00"}},
        {"deadlines/Importo in euro", {"n", 50}},
    };
    // For example, kind "items" and header "Costo" give the key "items/Costo".
    const auto found = cells.constFind(kind + u'/' + header);
    return found == cells.constEnd() ? std::nullopt : std::optional<QJsonArray>(*found);
}

// The number format the read-back should report for a typed cell of each column type. Number and
// Text fall to "General".
QString format(ExportTable::CellType type)
{
    switch (type) {
    case ExportTable::CellType::Amount:
        return QStringLiteral("#,##0.00");
    case ExportTable::CellType::Date:
        return QStringLiteral("dd/mm/yyyy");
    case ExportTable::CellType::Time:
        return QStringLiteral("hh:mm");
    default:
        return QStringLiteral("General");
    }
}

// Turns a zero-based column into letters in bijective base 26. Column 25 gives n = 26, hence 'Z'.
// Column 27 gives n = 28: (27 % 26) = 1 prepends 'B', then n = 27 / 26 = 1 prepends 'A', giving
// "AB".
QString columnLetter(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QStringList hiddenFiles(const QString &folder)
{
    // Temporary files start with a dot, so QDir::Hidden is needed to list them. An empty list
    // shows that every save removed its own.
    return QDir(folder).entryList(QStringList{QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestXlsxExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyMemberReadsBackTyped();
    void deadlineListReadsBackTyped();
    void toolChoosesTheFormatByExtension_data();
    void toolChoosesTheFormatByExtension();
    void failingEitherFileKeepsBoth_data();
    void failingEitherFileKeepsBoth();
};

// Exports each fixture through saveBoth and compares the .xls with a lone saveFile. Then one
// Python run reads back every .xlsx, and each cell is checked against the grid.
void TestXlsxExport::everyMemberReadsBackTyped()
{
    const QString python = XlsxReadBack::python();
    if (python.isEmpty())
        QSKIP("python3 with openpyxl is not installed (Debian package python3-openpyxl): read-back skipped");
    TestFolder dir;
    QList<std::pair<QString, ExportTable>> exported;
    QStringList files;
    for (const auto &fixture : ExportFixtures::all()) {
        const ExportMember &m = member(fixture.kind);
        dir.write(fixture.archiveName, fixture.bytes);
        // The archive is read in records of the member's layout size, giving the grid the exports
        // start from.
        ExportTable table =
            ExportMembers::readArchive(m, Archive(dir.file(fixture.archiveName), m.layout->recordSize()));
        edit(fixture.kind, table);
        const QString xls = dir.file(fixture.kind + QStringLiteral(".xls"));
        // saveBoth writes the .xls at the given path and the .xlsx beside it. Its Result tests as
        // a bool and carries the error text on failure.
        const SafeFile::Result saved = SpreadsheetFiles::saveBoth(table, m.sheetName, xls);
        QVERIFY2(saved, qPrintable(saved.error));
        // The .xls is the very file it always was.
        QVERIFY(ExportMembers::saveFile(table, m.sheetName, dir.file(QStringLiteral("alone.xls"))));
        QCOMPARE(dir.read(fixture.kind + QStringLiteral(".xls")), dir.read(QStringLiteral("alone.xls")));
        // files and exported grow together, so books[b] later pairs with exported[b].
        files << SpreadsheetFiles::xlsxBeside(xls);
        exported.append({fixture.kind, std::move(table)});
    }
    QVERIFY(hiddenFiles(dir.path()).isEmpty());

    QString error;
    // One JSON object per file, in order. On failure fewer come back and error says why, which the
    // size check prints.
    const QJsonArray books = XlsxReadBack::read(python, files, &error);
    QVERIFY2(books.size() == files.size(), qPrintable(error));
    for (qsizetype b = 0; b < books.size(); ++b) {
        const auto &[kind, table] = exported[b];
        const QJsonObject book = books[b].toObject();
        const QList<ExportTable::Column> &columns = table.columns();
        QCOMPARE(book[u"sheet"].toString(), member(kind).sheetName);
        // The header row is frozen, and the filter spans the headers plus every row. For example,
        // 20 columns and one row give columnLetter(19) = "T" and 1 + 1 = 2, so "A1:T2".
        QCOMPARE(book[u"freeze"].toString(), QStringLiteral("A2"));
        QCOMPARE(
            book[u"filter"].toString(),
            QStringLiteral("A1:%1%2").arg(columnLetter(int(columns.size()) - 1)).arg(table.rowCount() + 1));
        const QJsonArray rows = book[u"rows"].toArray();
        const QJsonArray formats = book[u"formats"].toArray();
        // The extra row is the header.
        QCOMPARE(rows.size(), table.rowCount() + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const QString where = kind + u'/' + columns[c].header;
            QCOMPARE(rows[0].toArray()[c].toArray(), (QJsonArray{"s", columns[c].header}));
            QVERIFY2(book[u"bold"].toArray()[c].toBool(), qPrintable(where));
            // Widths in pixels, as the .xls gives them: a spreadsheet counts sevenths of them.
            QVERIFY2(qAbs(book[u"widths"].toArray()[c].toDouble() - columns[c].width / 7.0) < 0.01,
                     qPrintable(where));
        }
        for (qint64 r = 0; r < table.rowCount(); ++r) {
            const QJsonArray cells = rows[r + 1].toArray();
            for (int c = 0; c < columns.size(); ++c) {
                const QString where =
                    QStringLiteral("%1 row %2").arg(kind + u'/' + columns[c].header).arg(r + 1);
                const QString grid = table.text(r, c);
                // An empty grid cell must read back as empty, not as an empty string. Any other
                // cell defaults to its grid text as a string.
                QJsonArray expected = grid.isEmpty() ? QJsonArray{"e", ""} : QJsonArray{"s", grid};
                // typedCell lists only the first rows' typed cells, so later rows must stay
                // strings whatever their column type.
                if (const auto typed = typedCell(kind, columns[c].header); typed && r == 0)
                    expected = *typed;
                QVERIFY2(cells[c].toArray() == expected,
                         qPrintable(where + QStringLiteral(": ") +
                                    QString::fromUtf8(QJsonDocument(cells[c].toArray()).toJson())));
                // The number format is checked only for typed cells, because strings and empty
                // cells carry none worth checking.
                if (expected[0].toString() != u"s" && expected[0].toString() != u"e")
                    QCOMPARE(formats[r + 1].toArray()[c].toString(), format(columns[c].type));
            }
        }
    }
    // What users check first: codes keep their leading zeros, as texts.
    const QJsonArray customer = books[0].toObject()[u"rows"].toArray()[1].toArray();
    // The check takes the first book to be the customers file. Codes compare as strings, with
    // their zeros.
    QCOMPARE(customer[6].toArray(), (QJsonArray{"s", "00184"}));
    QCOMPARE(customer[13].toArray(), (QJsonArray{"s", "01234567897"}));
    // Column 14 holds the 16-digit card number set by edit(), kept as text over a text column.
    QCOMPARE(customer[14].toArray(), (QJsonArray{"s", "4111111111111111"}));
    QCOMPARE(customer[3 - 3].toArray(), (QJsonArray{"s", "Rossi Mario"}));
}

// The calendar lists write their .xlsx too; the sort key keeps its leading zero.
void TestXlsxExport::deadlineListReadsBackTyped()
{
    const QString python = XlsxReadBack::python();
    if (python.isEmpty())
        QSKIP("python3 with openpyxl is not installed (Debian package python3-openpyxl): read-back skipped");
    TestFolder dir;
    // A year file with a single deadline on 05/03/2024 at 09:30, in the month of 10/03/2024 that
    // the tool is asked for.
    DeadlineFixtures::writeYear(dir.file(QStringLiteral("2024.sca")),
                                {DeadlineFixtures::deadline("05/03/2024", "09:30", "0", "Rossi")});
    const QString out = dir.file(QStringLiteral("mese.xlsx"));
    const ToolRun run =
        runTool({QStringLiteral("deadlines"), dir.file(QStringLiteral("2024.sca")), QStringLiteral("--month"),
                 QStringLiteral("10/03/2024"), QStringLiteral("--export"), out});
    // Status 0 means the tool wrote the .xlsx named by --export.
    QCOMPARE(run.status, 0);
    QString error;
    const QJsonArray books = XlsxReadBack::read(python, {out}, &error);
    QVERIFY2(books.size() == 1, qPrintable(error));
    const QJsonObject book = books[0].toObject();
    QCOMPARE(book[u"sheet"].toString(), QStringLiteral("Scadenze del mese"));
    // 20 columns and one deadline: header plus one row.
    QCOMPARE(book[u"filter"].toString(), QStringLiteral("A1:T2"));
    const QJsonArray row = book[u"rows"].toArray()[1].toArray();
    QCOMPARE(row[0].toArray(), (QJsonArray{"d", "2024-03-05"}));
    QCOMPARE(row[1].toArray(), (QJsonArray{"t", "09:30:00"}));
    QCOMPARE(row[2].toArray(), (QJsonArray{"s", "Rossi"}));
    QCOMPARE(row[14].toArray(), (QJsonArray{"n", 10}));
    // A string, so the leading 0 stays; as a number it would read 3050930.
    QCOMPARE(row[19].toArray(), (QJsonArray{"s", "03050930"}));
}

void TestXlsxExport::toolChoosesTheFormatByExtension_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("starts");
    // A .xlsx is a zip and starts with the local-header signature, in any case of the extension; a
    // .xls is written as HTML.
    QTest::newRow(".xlsx") << QStringLiteral("out.xlsx") << QByteArray("PK\x03\x04");
    QTest::newRow(".XLSX") << QStringLiteral("OUT.XLSX") << QByteArray("PK\x03\x04");
    QTest::newRow(".xls") << QStringLiteral("out.xls") << QByteArray("<html xmlns:o=");
}

void TestXlsxExport::toolChoosesTheFormatByExtension()
{
    QFETCH(QString, out);
    QFETCH(QByteArray, starts);
    TestFolder dir;
    dir.write(QStringLiteral("Magazzino.pro"), ExportFixtures::items());
    const ToolRun run = runTool({QStringLiteral("export"), QStringLiteral("items"),
                                 dir.file(QStringLiteral("Magazzino.pro")), dir.file(out)});
    QCOMPARE(run.status, 0);
    // A successful export prints nothing on stderr.
    QCOMPARE(run.err, QByteArray());
    QVERIFY(dir.read(out).startsWith(starts));
    QVERIFY(hiddenFiles(dir.path()).isEmpty());
    // A folder that is not there is refused.
    const ToolRun refused =
        runTool({QStringLiteral("export"), QStringLiteral("items"), dir.file(QStringLiteral("Magazzino.pro")),
                 dir.file(QStringLiteral("no/x.xlsx"))});
    // Status 2 with "cannot write" on stderr when the target folder does not exist.
    QCOMPARE(refused.status, 2);
    QVERIFY(refused.err.contains("cannot write"));
}

void TestXlsxExport::failingEitherFileKeepsBoth_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder in the .xlsx's place") << QStringLiteral("xlsx folder");
    QTest::newRow("a folder in the .xls's place") << QStringLiteral("xls folder");
    QTest::newRow("the .xls does not reach the disk") << QStringLiteral("xls write");
    QTest::newRow("the .xlsx does not reach the disk") << QStringLiteral("xlsx sync");
}

void TestXlsxExport::failingEitherFileKeepsBoth()
{
    QFETCH(QString, obstacle);
    TestFolder dir;
    dir.write(QStringLiteral("Clienti.pro"), ExportFixtures::customers());
    const ExportMember &m = member(QStringLiteral("customers"));
    const ExportTable table = ExportMembers::readArchive(
        m, Archive(dir.file(QStringLiteral("Clienti.pro")), m.layout->recordSize()));
    const QString xls = dir.file(QStringLiteral("Clienti.xls"));
    // A folder takes the place of one file, and the other file gets earlier contents that must
    // survive the failed save.
    if (obstacle == QStringLiteral("xlsx folder")) {
        dir.write(QStringLiteral("Clienti.xls"), "previous xls");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Clienti.xlsx")));
    } else if (obstacle == QStringLiteral("xls folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Clienti.xls")));
        dir.write(QStringLiteral("Clienti.xlsx"), "previous xlsx");
    } else {
        dir.write(QStringLiteral("Clienti.xls"), "previous xls");
        dir.write(QStringLiteral("Clienti.xlsx"), "previous xlsx");
    }
    int syncs = 0;
    // Every positional write fails with ENOSPC, so no file's contents reach the disk.
    if (obstacle == QStringLiteral("xls write"))
        SysIo::setFaultHook([](SysIo::Call call) { return call == SysIo::Call::PWrite ? ENOSPC : 0; });
    // Only the second data sync fails, which this row's name takes to be the .xlsx's. syncs is
    // captured by reference, so the count runs across calls.
    if (obstacle == QStringLiteral("xlsx sync"))
        SysIo::setFaultHook(
            [&syncs](SysIo::Call call) { return call == SysIo::Call::FDataSync && ++syncs == 2 ? EIO : 0; });
    const SafeFile::Result saved = SpreadsheetFiles::saveBoth(table, m.sheetName, xls);
    // Cleared at once: the hook captures the local syncs, and a hook left set would also fail the
    // later save.
    SysIo::clearFaultHook();
    QVERIFY(!saved);
    QVERIFY(!saved.error.isEmpty());
    // Whichever file was not replaced by a folder must keep its earlier bytes, even when the other
    // file failed.
    if (obstacle != QStringLiteral("xls folder"))
        QCOMPARE(dir.read(QStringLiteral("Clienti.xls")), QByteArray("previous xls"));
    if (obstacle != QStringLiteral("xlsx folder"))
        QCOMPARE(dir.read(QStringLiteral("Clienti.xlsx")), QByteArray("previous xlsx"));
    // The failed save must not leave temporary files behind.
    QCOMPARE(hiddenFiles(dir.path()), QStringList{});

    // With the obstacle gone, the next export replaces both.
    if (obstacle.endsWith(QStringLiteral("folder"))) {
        // Removes the obstacle folder so the next save can put the file in its place.
        QVERIFY(QDir(dir.path())
                    .rmdir(obstacle.startsWith(QStringLiteral("xlsx")) ? QStringLiteral("Clienti.xlsx")
                                                                       : QStringLiteral("Clienti.xls")));
    }
    // With nothing in the way, both files are replaced: the .xls written as HTML and the .xlsx as
    // a zip.
    QVERIFY(SpreadsheetFiles::saveBoth(table, m.sheetName, xls));
    QVERIFY(dir.read(QStringLiteral("Clienti.xls")).startsWith("<html"));
    QVERIFY(dir.read(QStringLiteral("Clienti.xlsx")).startsWith("PK"));
}

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsxexport.moc"
