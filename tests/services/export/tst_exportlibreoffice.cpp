// What a spreadsheet program reads from every member's export, .xls and .xlsx: LibreOffice,
// headless, converts the files to CSV and the cells are compared with the grid's.
#include "LibreOfficeCsv.h"
#include "TestFolder.h"
#include "services/export/ExportMembers.h"
#include "services/export/SpreadsheetFiles.h"

#include <QHash>
#include <QStandardPaths>
#include <QTest>
#include <functional>

namespace {

// Writes a table's file from the .xls path it is given; the path of the file LibreOffice is to
// read, empty when writing failed.
using Save = std::function<QString(const LibreOfficeCsv::Exported &, const QString &xls)>;

// Every fixture's table saved with `save` and converted with the CSV filter's `options`; empty
// when that worked, else why not.
QString exportAndConvert(const QString &office, const TestFolder &dir,
                         const QList<LibreOfficeCsv::Exported> &exported, const Save &save,
                         const QString &options)
{
    QStringList files;
    for (const LibreOfficeCsv::Exported &e : exported) {
        const QString file = save(e, dir.file(e.kind + QStringLiteral(".xls")));
        if (file.isEmpty())
            return QStringLiteral("the %1 file was not written").arg(e.kind);
        files << file;
    }
    return LibreOfficeCsv::convert(office, dir.path(), files, options);
}

} // namespace

class TestExportLibreOffice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void spreadsheetReadsTheGridCells();
    void spreadsheetOpensEveryMember();

private:
    QString m_office;
};

void TestExportLibreOffice::initTestCase()
{
    m_office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (m_office.isEmpty())
        QSKIP("libreoffice is not installed (Debian package libreoffice-calc-nogui): spreadsheet check "
              "skipped");
}

// Every member's .xls, read by LibreOffice, gives back exactly the grid's cells: codes keep
// their leading zeros, markup characters and accented letters stay as they are.
void TestExportLibreOffice::spreadsheetReadsTheGridCells()
{
    TestFolder dir;
    const QList<LibreOfficeCsv::Exported> exported = LibreOfficeCsv::exportTables(dir);
    const QString failed = exportAndConvert(
        m_office, dir, exported,
        [](const LibreOfficeCsv::Exported &e, const QString &xls) {
            return ExportMembers::saveFile(e.table, e.member->sheetName, xls) ? xls : QString();
        },
        QStringLiteral("44,34,76"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    for (const auto &[kind, table, member] : exported) {
        const QList<QStringList> rows = LibreOfficeCsv::read(dir.path(), kind);
        QCOMPARE(rows.size(), 1 + table.rowCount());
        QCOMPARE(rows[0], LibreOfficeCsv::headers(table));
        for (qint64 r = 0; r < table.rowCount(); ++r) {
            QStringList grid;
            for (int c = 0; c < table.columnCount(); ++c)
                grid << table.text(r, c);
            QCOMPARE(rows[r + 1], grid);
        }
    }
}

// LibreOffice opens every member's .xlsx: converted to CSV it gives the grid's texts (codes with
// their leading zeros, accents, markup characters) and the numbers, dates and times as values.
void TestExportLibreOffice::spreadsheetOpensEveryMember()
{
    TestFolder dir;
    const QList<LibreOfficeCsv::Exported> exported = LibreOfficeCsv::exportTables(dir);
    // Formatted as shown, with dates and times in ISO form for a fixed comparison.
    const QString failed = exportAndConvert(
        m_office, dir, exported,
        [](const LibreOfficeCsv::Exported &e, const QString &xls) {
            return SpreadsheetFiles::saveBoth(e.table, e.member->sheetName, xls)
                       ? SpreadsheetFiles::xlsxBeside(xls)
                       : QString();
        },
        QStringLiteral("44,34,76,1,,1033"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    QHash<QString, QStringList> firstRows;
    for (const auto &[kind, table, member] : exported) {
        const QList<QStringList> rows = LibreOfficeCsv::read(dir.path(), kind);
        QCOMPARE(rows.size(), 1 + table.rowCount());
        QCOMPARE(rows[0], LibreOfficeCsv::headers(table));
        firstRows.insert(kind, rows.value(1));
        for (qint64 r = 0; r < table.rowCount(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                const QString where = kind + u'/' + table.columns()[c].header;
                if (table.columns()[c].type == ExportTable::CellType::Text)
                    QVERIFY2(rows[r + 1][c] == table.text(r, c), qPrintable(where + u' ' + rows[r + 1][c]));
                else
                    QVERIFY2(rows[r + 1][c].isEmpty() == table.text(r, c).isEmpty(), qPrintable(where));
            }
        }
    }
    // Typed cells as LibreOffice shows them in an English (US) setting.
    QCOMPARE(firstRows.value(QStringLiteral("items"))[14], QStringLiteral("1,234.50"));  // Prezzo senza IVA
    QCOMPARE(firstRows.value(QStringLiteral("items"))[11], QStringLiteral("12"));        // Giacenza
    QCOMPARE(firstRows.value(QStringLiteral("quotes"))[22], QStringLiteral("1,220.00")); // TOTALE PREVENTIVO
    QCOMPARE(firstRows.value(QStringLiteral("deadlines"))[0], QStringLiteral("05/03/2024"));
    QCOMPARE(firstRows.value(QStringLiteral("deadlines"))[1], QStringLiteral("09:30"));
}

QTEST_GUILESS_MAIN(TestExportLibreOffice)
#include "tst_exportlibreoffice.moc"
