// Which deadlines are imminent on a day, which ones the day and month lists keep, the files they
// read, and the order and running numbers of their rows.
#include "DeadlineFixtures.h"
#include "TestFolder.h"
#include "deadlines/DeadlineLists.h"

#include <QFileInfo>
#include <QtTest>

using namespace DeadlineFixtures;
using DeadlineLists::List;

namespace {

// Tests DeadlineLists on year files built in a TestFolder with the fixture's writeYear and
// deadline. files() picks the year files that a list needs for a day, build() turns them into a
// table of rows plus the year of each row, and checkImminent() tells whether any deadline is
// imminent; isImminent() judges a single record. rowsOf renders each row as its running number,
// key, year and name, so whole lists compare as strings. The members tests check each list's
// export description and grid widths.
QDate d(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

// Each row as "n key year who".
QStringList rowsOf(const DeadlineLists::Rows &rows)
{
    QStringList out;
    // Column 19 holds the key in month, day, hour, minute form, so 10/03 at 09:00 gives 03100900;
    // column 2 holds the name passed to deadline().
    for (qint64 r = 0; r < rows.table.rowCount(); ++r)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rows.table.number(r))
                   .arg(rows.table.text(r, 19))
                   .arg(rows.years[r])
                   .arg(rows.table.text(r, 2));
    return out;
}

} // namespace

class TestDeadlineLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A record is imminent from notice days before its date up to the date itself, never after it:
    // 13 March with notice 3 is imminent on 10 March, and with notice 2 it is not.
    void imminentRule_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("expected"); // 1 imminent, 0 not, -1 does not read

        QTest::newRow("its own day, notice 0") << "10/03/2024"
                                               << "0"
                                               << "10/03/2024" << 1;
        QTest::newRow("the day before, notice 0") << "11/03/2024"
                                                  << "0"
                                                  << "10/03/2024" << 0;
        QTest::newRow("three days ahead, notice 3") << "13/03/2024"
                                                    << "3"
                                                    << "10/03/2024" << 1;
        QTest::newRow("three days ahead, notice 2") << "13/03/2024"
                                                    << "2"
                                                    << "10/03/2024" << 0;
        QTest::newRow("the day after, notice 0") << "09/03/2024"
                                                 << "0"
                                                 << "10/03/2024" << 0;
        QTest::newRow("the day after, notice 30") << "09/03/2024"
                                                  << "30"
                                                  << "10/03/2024" << 0;
        QTest::newRow("across New Year") << "03/01/2025"
                                         << "7"
                                         << "28/12/2024" << 1;
        QTest::newRow("across a leap day") << "01/03/2024"
                                           << "1"
                                           << "29/02/2024" << 1;
        // An impossible date, a date in words, or a notice that is empty or not a number gives no
        // answer rather than false.
        QTest::newRow("31 April") << "31/04/2024"
                                  << "5"
                                  << "29/04/2024" << -1;
        QTest::newRow("date of words") << "dieci marzo"
                                       << "5"
                                       << "10/03/2024" << -1;
        QTest::newRow("notice of letters") << "10/03/2024"
                                           << "tre"
                                           << "10/03/2024" << -1;
        QTest::newRow("notice empty") << "10/03/2024"
                                      << ""
                                      << "10/03/2024" << -1;
    }
    void imminentRule()
    {
        QFETCH(QString, date);
        QFETCH(QString, notice);
        QFETCH(QString, today);
        QFETCH(int, expected);
        // Only date, notice and today vary; the time and name are fixed.
        const QByteArray record = deadline(date, QStringLiteral("09:30"), notice, QStringLiteral("Rossi"));
        const std::optional<bool> imminent = DeadlineLists::isImminent(record.constData(), d(today));
        // An empty result maps to -1, so the three outcomes compare as one int.
        QCOMPARE(imminent.has_value() ? int(*imminent) : -1, expected);
    }

    // A record that does not read is passed over; the ones after it are still found.
    void damagedRecordSkipped()
    {
        // Of the four records, the impossible date and the notice x do not read; the first and the
        // last do.
        TestFolder folder;
        const QString year = folder.file(QStringLiteral("2024.sca"));
        writeYear(year, {deadline("12/03/2024", "10:00", "5", "Primo"),
                         deadline("31/02/2024", "10:00", "5", "Rotto"),
                         deadline("10/03/2024", "11:00", "x", "Avviso rotto"),
                         deadline("10/03/2024", "09:00", "0", "Ultimo")});
        const auto files = DeadlineLists::files(List::Imminent, d("10/03/2024"), folder.path());
        QVERIFY(DeadlineLists::checkImminent(d("10/03/2024"), files).count > 0);
        // The number counts only kept rows in reading order, so Ultimo, fourth in the file, gets
        // 2, and the key order then puts it first.
        QCOMPARE(rowsOf(DeadlineLists::build(List::Imminent, d("10/03/2024"), files)),
                 QStringList({"2 03100900 2024 Ultimo", "1 03121000 2024 Primo"}));

        // With the damaged record first in the file, the alert must still find the record after
        // it.
        writeYear(year, {deadline("31/02/2024", "10:00", "5", "Rotto"),
                         deadline("10/03/2024", "09:00", "0", "Ultimo")});
        QVERIFY(DeadlineLists::checkImminent(d("10/03/2024"), files).count > 0);
    }

    // The next year's file is read when it is there and never created for the alert.
    void nextYearFile_data()
    {
        // On 28 December, notice 7 on 3 January reaches into next year's file. 20 January is too
        // far ahead, so only Gennaio shows from 2025.
        QTest::addColumn<bool>("nextExists");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("next year's file present")
            << true << QStringList({"1 12301000 2024 Dicembre", "2 01030900 2025 Gennaio"});
        QTest::newRow("next year's file missing") << false << QStringList({"1 12301000 2024 Dicembre"});
    }
    void nextYearFile()
    {
        QFETCH(bool, nextExists);
        QFETCH(QStringList, rows);
        TestFolder folder;
        writeYear(folder.file(QStringLiteral("2024.sca")),
                  {deadline("30/12/2024", "10:00", "2", "Dicembre")});
        if (nextExists)
            writeYear(folder.file(QStringLiteral("2025.sca")),
                      {deadline("03/01/2025", "09:00", "7", "Gennaio"),
                       deadline("20/01/2025", "09:00", "7", "Tardi")});
        const QDate today = d("28/12/2024");
        const auto files = DeadlineLists::files(List::Imminent, today, folder.path());
        QCOMPARE(rowsOf(DeadlineLists::build(List::Imminent, today, files)), rows);

        // Only the next year's deadline: the alert rests on that file alone.
        writeYear(folder.file(QStringLiteral("2024.sca")), {});
        QCOMPARE(DeadlineLists::checkImminent(today, files).count > 0, nextExists);
        // Checking the alert never creates an absent 2025 file.
        QCOMPARE(folder.exists(QStringLiteral("2025.sca")), nextExists);
    }

    // Rows in date and time order; the number is the order of reading, equal keys keep it.
    void orderAndNumbers()
    {
        // On 5 March the day list keeps three rows sorted by key, and Seconda and Quarta, tied at
        // 08:15, stay in reading order. Numbers belong to each list: Quarta is 3 in the day list
        // but 4 in the month list, where Terza, read third, is 3.
        TestFolder folder;
        writeYear(folder.file(QStringLiteral("2024.sca")), {deadline("05/03/2024", "09:30", "0", "Prima"),
                                                            deadline("05/03/2024", "08:15", "0", "Seconda"),
                                                            deadline("04/03/2024", "18:00", "0", "Terza"),
                                                            deadline("05/03/2024", "08:15", "0", "Quarta"),
                                                            deadline("05/04/2024", "08:00", "0", "Aprile")});
        const QDate day = d("05/03/2024");
        QCOMPARE(
            rowsOf(DeadlineLists::build(List::Day, day, DeadlineLists::files(List::Day, day, folder.path()))),
            QStringList({"2 03050815 2024 Seconda", "3 03050815 2024 Quarta", "1 03050930 2024 Prima"}));
        QCOMPARE(rowsOf(DeadlineLists::build(List::Month, day,
                                             DeadlineLists::files(List::Month, day, folder.path()))),
                 QStringList({"3 03041800 2024 Terza", "2 03050815 2024 Seconda", "4 03050815 2024 Quarta",
                              "1 03050930 2024 Prima"}));
    }

    // The month list keeps the month's name of that year, whatever its case and blanks.
    void monthList()
    {
        TestFolder folder;
        using namespace Scadenzario;
        // The 2023 record and the one whose Mese reads " marzo " both sit in the 2024 file. Only
        // the second is kept, since the month name matches despite its case and blanks.
        Record otherYear = Record::decode(layout(), deadline("20/03/2023", "10:00", "0", "Anno prima"));
        Record lowerCase = Record::decode(layout(), deadline("21/03/2024", "10:00", "0", "Minuscolo"));
        lowerCase.setText(Mese, QStringLiteral(" marzo "));
        writeYear(folder.file(QStringLiteral("2024.sca")),
                  {deadline("15/03/2024", "10:00", "0", "Marzo"),
                   deadline("15/02/2024", "10:00", "0", "Febbraio"), otherYear.encode(), lowerCase.encode(),
                   deadline("02/03/2024", "07:05", "0", "Inizio")});
        // 31 March keeps the whole of March and drops the February record.
        const QDate day = d("31/03/2024");
        QCOMPARE(
            rowsOf(DeadlineLists::build(List::Month, day,
                                        DeadlineLists::files(List::Month, day, folder.path()))),
            QStringList({"3 03020705 2024 Inizio", "1 03151000 2024 Marzo", "2 03211000 2024 Minuscolo"}));
    }

    // The day and month lists read a missing year's file as empty without creating it; the cells
    // are what the grid shows.
    void listCellsAndFile()
    {
        // For a year with no file the list is empty with no error, and the file is not created.
        TestFolder folder;
        const QDate day = d("07/07/2031");
        const DeadlineLists::Rows none =
            DeadlineLists::build(List::Day, day, DeadlineLists::files(List::Day, day, folder.path()));
        QCOMPARE(none.table.rowCount(), 0);
        QVERIFY(none.error.isEmpty());
        QVERIFY(!folder.exists(QStringLiteral("2031.sca")));

        writeYear(folder.file(QStringLiteral("2031.sca")), {deadline("07/07/2031", "16:45", "1", "Verdi")});
        const DeadlineLists::Rows one =
            DeadlineLists::build(List::Day, day, DeadlineLists::files(List::Day, day, folder.path()));
        QStringList cells;
        for (int c = 0; c < one.table.columnCount(); ++c)
            cells << one.table.text(0, c);
        // Columns 0, 1, 2 and 19 follow the date, time, name and key given to deadline(); the
        // other cells are the fixture's remaining fields as the grid shows them.
        QCOMPARE(cells,
                 QStringList({"07/07/2031", "16:45", "Verdi", "", "",   "",   "", "",        "", "", "", "",
                              "Rata Verdi", "",      "10,00", "", "No", "No", "", "07071645"}));
    }

    void members_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        // mobileWidth is the grid width at index 7: 180 for the month list and 200 for the other
        // two.
        QTest::addColumn<int>("mobileWidth"); // on screen; the file takes the export's widths
        QTest::newRow("imminent") << int(List::Imminent) << "TfrmExpImminenti"
                                  << "Scadenze_Imminenti.xls"
                                  << "Scadenze imminenti" << 200;
        QTest::newRow("day") << int(List::Day) << "TfrmExpGiornaliere"
                             << "Scadenze_Giornaliere.xls"
                             << "Scadenze del giorno" << 200;
        QTest::newRow("month") << int(List::Month) << "TfrmExpMensili"
                               << "Scadenze_Mensili.xls"
                               << "Scadenze del mese" << 180;
    }
    void members()
    {
        QFETCH(int, list);
        QFETCH(QString, window);
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QFETCH(int, mobileWidth);
        const ExportMember &m = DeadlineLists::member(List(list));
        QCOMPARE(m.objectName, window);
        QCOMPARE(m.fileName, file);
        QCOMPARE(m.sheetName, sheet);
        // Each list exports twenty columns, and the last is the unique code.
        QCOMPARE(m.columns.size(), 20);
        QCOMPARE(m.columns.last().header, QStringLiteral("Codice univoco"));
        QList<int> fileWidths;
        for (const ExportTable::Column &c : m.columns)
            fileWidths << c.width;
        QCOMPARE(fileWidths, QList<int>({150, 150, 250, 200, 250, 250, 200, 200, 250, 250,
                                         200, 250, 300, 300, 200, 250, 250, 250, 300, 150}));
        // The grid has 21 widths, one more than the export has columns, so a grid index is not a
        // column index.
        QCOMPARE(DeadlineLists::gridWidths(List(list)).size(), 21);
        QCOMPARE(DeadlineLists::gridWidths(List(list)).at(7), mobileWidth);
        QCOMPARE(DeadlineLists::gridWidths(List(list)).at(4), 180);
        QList<int> editable;
        // Editable columns are collected 1-based: 14 to 18 and 20.
        for (int c = 0; c < m.columns.size(); ++c) {
            if (m.columns[c].editable)
                editable << c + 1;
        }
        QCOMPARE(editable, QList<int>({14, 15, 16, 17, 18, 20}));
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestDeadlineLists)
#include "tst_deadlinelists.moc"
