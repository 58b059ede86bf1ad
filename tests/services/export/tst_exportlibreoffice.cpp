#include "ExportFixtures.h"
#include "LibreOfficeCsv.h"
#include "TestFolder.h"
#include "core/Archive.h"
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
    QList<std::pair<QString, ExportTable>> exported;
    QStringList files;
    for (const auto &fixture : ExportFixtures::all()) {
        const ExportMember &member = *ExportMembers::forKind(fixture.kind);
        dir.write(fixture.archiveName, fixture.bytes);
        ExportTable table = ExportMembers::readArchive(
            member, Archive(dir.file(fixture.archiveName), member.layout->recordSize()));
        // An edit with a character the code page lacks travels as a reference.
        table.setEdit(0, table.columnCount() - 1, QStringLiteral("Ω ok"));
        const QString file = dir.file(fixture.kind + QStringLiteral(".xls"));
        QVERIFY(ExportMembers::saveFile(table, member.sheetName, file));
        files << file;
        exported.append({fixture.kind, std::move(table)});
    }

    const QString failed = LibreOfficeCsv::convert(office, dir.path(), files, QStringLiteral("44,34,76"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    for (const auto &[kind, table] : exported) {
        const QList<QStringList> rows = LibreOfficeCsv::read(dir.path(), kind);
        QCOMPARE(rows.size(), 1 + table.rowCount());
        QStringList header;
        for (const auto &column : table.columns())
            header << column.header;
        QCOMPARE(rows[0], header);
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
