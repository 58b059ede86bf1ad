// LibreOffice opens every member's .xlsx: converted to CSV it gives the grid's texts (codes with
// their leading zeros, accents, markup characters) and the numbers, dates and times as values.
#include "LibreOfficeCsv.h"
#include "TestFolder.h"
#include "services/export/SpreadsheetFiles.h"

#include <QStandardPaths>
#include <QTest>

class TestXlsxLibreOffice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spreadsheetOpensEveryMember();
};

void TestXlsxLibreOffice::spreadsheetOpensEveryMember()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        QSKIP("libreoffice is not installed (Debian package libreoffice-calc-nogui): spreadsheet check "
              "skipped");
    TestFolder dir;
    const QList<LibreOfficeCsv::Exported> exported = LibreOfficeCsv::exportTables(dir);
    QStringList files;
    for (const auto &[kind, table, member] : exported) {
        const QString xls = dir.file(kind + QStringLiteral(".xls"));
        QVERIFY(SpreadsheetFiles::saveBoth(table, member->sheetName, xls));
        files << SpreadsheetFiles::xlsxBeside(xls);
    }

    // Formatted as shown, with dates and times in ISO form for a fixed comparison.
    const QString failed =
        LibreOfficeCsv::convert(office, dir.path(), files, QStringLiteral("44,34,76,1,,1033"));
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

QTEST_GUILESS_MAIN(TestXlsxLibreOffice)
#include "tst_xlsxlibreoffice.moc"
