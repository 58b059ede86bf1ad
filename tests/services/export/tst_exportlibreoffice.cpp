#include "LibreOfficeCsv.h"
#include "TestFolder.h"
#include "services/export/ExportMembers.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

class TestExportLibreOffice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spreadsheetReadsTheGridCells();
};

// Every member's file, read by LibreOffice, gives back exactly the grid's cells: codes keep
// their leading zeros, markup characters and accented letters stay as they are.
void TestExportLibreOffice::spreadsheetReadsTheGridCells()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        QSKIP("libreoffice is not installed (Debian package libreoffice-calc-nogui): spreadsheet check "
              "skipped");

    TestFolder dir;
    const QList<LibreOfficeCsv::Exported> exported = LibreOfficeCsv::exportTables(dir);
    QStringList files;
    for (const auto &[kind, table, member] : exported) {
        const QString file = dir.file(kind + QStringLiteral(".xls"));
        QVERIFY(ExportMembers::saveFile(table, member->sheetName, file));
        files << file;
    }

    const QString failed = LibreOfficeCsv::convert(office, dir.path(), files, QStringLiteral("44,34,76"));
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

QTEST_GUILESS_MAIN(TestExportLibreOffice)
#include "tst_exportlibreoffice.moc"
