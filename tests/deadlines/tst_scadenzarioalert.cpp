// The start panel of the deadlines window: the alert of imminent deadlines with its banner, OK
// button and sound, the calendar with its day and month lists, and the lists' export.
#include "../services/export/ExportFileParts.h"
#include "DeadlineFixtures.h"
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "deadlines/TfrmScadenzario.h"
#include "services/export/ExportWindow.h"
#include "shell/card/CardMessages.h"

#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

using namespace WindowTestKit;
using namespace DeadlineFixtures;

namespace {

// Builds the deadlines window over a test folder and a fake platform whose clock reads 08:00 on 10
// March 2024. Each test makes its own. The members are destroyed in reverse order, so the window
// goes before the platform and the folder.
struct Fixture
{
    TestFolder folder;
    FakePlatform platform;
    // The window is held by pointer so that the constructor can make it only after the clock and
    // the year file are in place.
    std::unique_ptr<TfrmScadenzario> window;

    // The deadlines of 2024 and whether the sound file is there, on 10 March 2024.
    explicit Fixture(const QList<QByteArray> &deadlines = {}, bool soundFile = true)
    {
        // Fixes today's date. A deadline of 10/03/2024 with a notice of 0 days is then due today,
        // and one of 20/03 with 3 days is not yet inside its notice.
        platform.clock.value = QDateTime(QDate(2024, 3, 10), QTime(8, 0));
        // With no deadlines no 2024.sca is written at all, and the alert test checks that the
        // window does not create it.
        if (!deadlines.isEmpty())
            writeYear(folder.file(QStringLiteral("2024.sca")), deadlines);
        // Leaving out the sound file lets a test show that the alert still appears while nothing
        // is played and no message is shown.
        if (soundFile)
            folder.write(QStringLiteral("Avviso.mp3"), QByteArray("ID3"));
        // The calendar starts on the date of this moment, so the clock has to be set before this
        // line.
        window = std::make_unique<TfrmScadenzario>();
        // The imminent-deadline check runs when the window is shown, so the alert state can be
        // read as soon as this returns.
        showActive(window.get());
    }
    // Finds a child of the window by object name, as a QWidget unless another type is asked for.
    template <class T = QWidget> T *get(const QString &name) { return find<T>(window.get(), name); }
    // The imgPresenti label is the banner shown when at least one deadline is inside its notice.
    // imgAssenti shows when none is, and imgNonLette shows when the year file can't be read.
    bool alerted() { return get<QLabel>(QStringLiteral("imgPresenti"))->isVisible(); }
};

// The imminent list and both calendar lists open dialogs that use the same grdRecords table, so
// one helper reads all their rows.
QAbstractItemModel *gridOf(QDialog *dialog)
{
    return dialog->findChild<QTableView *>(QStringLiteral("grdRecords"))->model();
}

} // namespace

class TestScadenzarioAlert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Applies the program's icon theme and font before any window is built, because the window
    // pictures depend on them.
    void initTestCase() { useProgramLook(); }

    // Each row gives the year's deadlines, whether the sound file exists, whether the alert is
    // expected and how many sounds are expected.
    void alert_data()
    {
        QTest::addColumn<QList<QByteArray>>("deadlines");
        QTest::addColumn<bool>("soundFile");
        QTest::addColumn<bool>("imminent");
        QTest::addColumn<int>("sounds");

        // Dated today with a notice of 0 days: imminent.
        const QByteArray today = deadline("10/03/2024", "09:30", "0", "Oggi");
        // On 20/03 with 3 days of notice the alert starts on 17/03, so on 10/03 this deadline is
        // not yet due.
        const QByteArray later = deadline("20/03/2024", "09:30", "3", "Dopo");
        // The 9 days of notice reach back to 28/02, but the date is already past on 10/03, so this
        // deadline is not imminent.
        const QByteArray past = deadline("09/03/2024", "09:30", "9", "Ieri");
        // The due record is written second, so the check has to look past the first record.
        QTest::newRow("a deadline of today") << QList<QByteArray>{later, today} << true << true << 1;
        QTest::newRow("none inside its notice") << QList<QByteArray>{later, past} << true << false << 0;
        QTest::newRow("no year file yet") << QList<QByteArray>{} << true << false << 0;
        // The alert shows but no sound plays, and no message reports the missing file.
        QTest::newRow("no sound file") << QList<QByteArray>{today} << false << true << 0;
    }
    void alert()
    {
        QFETCH(QList<QByteArray>, deadlines);
        QFETCH(bool, soundFile);
        QFETCH(bool, imminent);
        QFETCH(int, sounds);
        Fixture f(deadlines, soundFile);
        QCOMPARE(f.alerted(), imminent);
        // The two banners are opposites in every row here, because the file is either readable or
        // absent.
        QCOMPARE(f.get<QLabel>(QStringLiteral("imgAssenti"))->isVisible(), !imminent);
        // OK is enabled only when there is an imminent list to show.
        QCOMPARE(f.get<QPushButton>(QStringLiteral("btnOK"))->isEnabled(), imminent);
        QCOMPARE(f.platform.sound.played.size(), sounds);
        // The sound is played from its full path in the program's folder.
        if (sounds)
            QCOMPARE(f.platform.sound.played.first(), f.folder.file(QStringLiteral("Avviso.mp3")));
        // If the window had created the year file on reading, the row with no deadlines would fail
        // here.
        QCOMPARE(f.folder.exists(QStringLiteral("2024.sca")),
                 !deadlines.isEmpty()); // reading creates nothing
        QVERIFY(f.platform.messages.shown.isEmpty());

        // Closing the window stops the sound exactly once, even when nothing was played, and plays
        // nothing more.
        f.window->close();
        QCOMPARE(f.platform.sound.stops, 1);
        QCOMPARE(f.platform.sound.played.size(), sounds);
    }

    // The check runs again at each showing, with what the file holds then.
    void alertFollowsEachShowing()
    {
        // On 10/03 a deadline of 20/03 with 3 days of notice is not yet due.
        Fixture f({deadline("20/03/2024", "09:30", "3", "Dopo")});
        QVERIFY(!f.alerted());
        f.window->close();
        // The file is rewritten while the window is hidden. Its deadline of 12/03 with 3 days of
        // notice has been due since 09/03.
        writeYear(f.folder.file(QStringLiteral("2024.sca")),
                  {deadline("12/03/2024", "09:30", "3", "Presto")});
        // Showing the window again re-reads the file rather than reusing the first result.
        showActive(f.window.get());
        QVERIFY(f.alerted());
        // Exactly one sound: the first showing played none.
        QCOMPARE(f.platform.sound.played.size(), 1);
    }

    // OK lists the imminent deadlines; an edit of an editable cell reaches the file, never the archive.
    void imminentListExport()
    {
        // Rossi (12/03, 3 days) and Bianchi (today, 0 days) are inside their notice. Verdi (30/03,
        // 0 days) is not, so the list holds 2 rows.
        Fixture f({deadline("12/03/2024", "09:30", "3", "Rossi"),
                   deadline("10/03/2024", "08:00", "0", "Bianchi"),
                   deadline("30/03/2024", "08:00", "0", "Verdi")});
        // The archive's bytes are kept so the end of the test can show that edits made in the grid
        // never reach it.
        const QByteArray archive = f.folder.read(QStringLiteral("2024.sca"));
        // The fake answers are used in the order the export asks its two questions.
        f.platform.messages.answerNext(true);  // export now
        f.platform.messages.answerNext(false); // do not open the file
        // The first function opens the modal dialog. The second runs against that dialog while it
        // is open.
        withNextModal([&] { click(f.window.get(), QStringLiteral("btnOK")); },
                      [&](QDialog *dialog) {
                          QCOMPARE(dialog->objectName(), QStringLiteral("TfrmExpImminenti"));
                          QCOMPARE(dialog->windowTitle(), QStringLiteral(" Scadenze imminenti"));
                          WindowShot::keep(dialog, QStringLiteral("TfrmExpImminenti"), QSize(1366, 768));
                          QAbstractItemModel *grid = gridOf(dialog);
                          // The grid has 21 columns and the exported file 20. Grid column c
                          // becomes file column c - 1, so grid column 15 lands at file column 14.
                          QCOMPARE(grid->rowCount(), 2);
                          QCOMPARE(grid->columnCount(), 21);
                          // Bianchi, due on 10/03, comes before Rossi, due on 12/03, even though
                          // Bianchi was written after Rossi.
                          QCOMPARE(grid->index(0, 3).data().toString(), QStringLiteral("Bianchi"));
                          QCOMPARE(grid->index(0, 0).data().toString(), QStringLiteral("2"));
                          // Column 13 is read-only while column 15 accepts edits.
                          QVERIFY(!(grid->flags(grid->index(0, 13)) & Qt::ItemIsEditable));
                          QVERIFY(grid->flags(grid->index(0, 15)) & Qt::ItemIsEditable);
                          // Row 1 is Rossi. These two edits should appear in the exported file at
                          // columns 14 and 19.
                          QVERIFY(grid->setData(grid->index(1, 15), QStringLiteral("99,90"), Qt::EditRole));
                          QVERIFY(grid->setData(grid->index(1, 20), QStringLiteral("X1"), Qt::EditRole));
                          // The export is called directly, and it consumes the two queued answers:
                          // export now, then don't open the file.
                          qobject_cast<ExportWindow *>(dialog)->cmdEsportaClick();
                      });
        const QList<ExportFileParts::Row> rows =
            ExportFileParts::rows(f.folder.read(QStringLiteral("Scadenze_Imminenti.xls")));
        // One header row and the two imminent deadlines.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(ExportFileParts::texts(rows[0]).size(), 20);
        // The last header names the code column. For Bianchi, dated 10/03 at 08:00, that column
        // holds 03100800.
        QCOMPARE(ExportFileParts::texts(rows[0]).last(), QStringLiteral("Codice univoco"));
        QCOMPARE(ExportFileParts::texts(rows[1]).last(), QStringLiteral("03100800"));
        QCOMPARE(ExportFileParts::texts(rows[2]).at(2), QStringLiteral("Rossi"));
        // The edited amount of grid column 15 arrives at file column 14.
        QCOMPARE(ExportFileParts::texts(rows[2]).at(14), QStringLiteral("99,90"));
        QCOMPARE(ExportFileParts::texts(rows[2]).last(), QStringLiteral("X1"));
        // The year file is byte for byte what was written before the export.
        QCOMPARE(f.folder.read(QStringLiteral("2024.sca")), archive);
    }

    // Each row gives the list button, the date picked, the month arrows pressed after picking, the
    // date then expected, the dialog's name and title, and the contacts in the order listed.
    void calendarLists_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<int>("arrows"); // months turned with the calendar's arrows after picking
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("who");
        // clang-format off
        QTest::newRow("day") << "btnGiorno" << QDate(2024, 3, 5) << 0 << QDate(2024, 3, 5) << "TfrmExpGiornaliere"
                             << " Scadenze del giorno 05/03/2024" << QStringList{"Seconda", "Prima"};
        // The month list for a day near the end of March still covers the whole month.
        QTest::newRow("month") << "btnMese" << QDate(2024, 3, 28) << 0 << QDate(2024, 3, 28) << "TfrmExpMensili"
                               << " Scadenze del mese di Marzo 2024" << QStringList{"Terza", "Seconda", "Prima"};
        // Picking 30 April and going back one month selects 30 March, so the March list opens.
        QTest::newRow("month after the back arrow") << "btnMese" << QDate(2024, 4, 30) << -1 << QDate(2024, 3, 30)
                                                    << "TfrmExpMensili" << " Scadenze del mese di Marzo 2024"
                                                    << QStringList{"Terza", "Seconda", "Prima"};
        // Picking 5 February and going forward one month selects 5 March, which has two deadlines.
        QTest::newRow("day after the forward arrow") << "btnGiorno" << QDate(2024, 2, 5) << 1 << QDate(2024, 3, 5)
                                                     << "TfrmExpGiornaliere" << " Scadenze del giorno 05/03/2024"
                                                     << QStringList{"Seconda", "Prima"};
        // 31 January plus one month lands on 29 February, the last day of 2024's February. No
        // deadline falls in February, so the list is empty.
        QTest::newRow("the 31st into a shorter month") << "btnMese" << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29)
                                                       << "TfrmExpMensili" << " Scadenze del mese di Febbraio 2024"
                                                       << QStringList{};
        // clang-format on
    }
    void calendarLists()
    {
        QFETCH(QString, button);
        QFETCH(QDate, picked);
        QFETCH(int, arrows);
        QFETCH(QDate, date);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QStringList, who);
        // Two deadlines on 5 March (Prima at 09:30, Seconda at 08:15), one on 1 March (Terza) and
        // one in April. The day list expects Seconda, Prima, in time order. The month list expects
        // Terza, Seconda, Prima, and leaves out April.
        Fixture f(
            {deadline("05/03/2024", "09:30", "0", "Prima"), deadline("05/03/2024", "08:15", "0", "Seconda"),
             deadline("01/03/2024", "12:00", "0", "Terza"), deadline("05/04/2024", "08:00", "0", "Aprile")});
        auto *calendar = f.get<QCalendarWidget>(QStringLiteral("calAppuntamenti"));
        // The calendar starts on the fixed clock's day.
        QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 10)); // today, when the window was made
        QVERIFY(calendar->isEnabled());
        calendar->setSelectedDate(picked);
        // These are the object names the calendar widget gives its month arrows. The sign of
        // arrows picks the direction and its size the number of clicks.
        const QString arrow =
            arrows < 0 ? QStringLiteral("qt_calendar_prevmonth") : QStringLiteral("qt_calendar_nextmonth");
        for (int i = 0; i < std::abs(arrows); ++i)
            QTest::mouseClick(calendar->findChild<QToolButton *>(arrow), Qt::LeftButton);
        // The test expects the selected date to follow the shown month, keeping the day where the
        // month has it.
        QCOMPARE(calendar->selectedDate(), date);
        withNextModal([&] { click(f.window.get(), button); },
                      [&](QDialog *dialog) {
                          QCOMPARE(dialog->objectName(), window);
                          QCOMPARE(dialog->windowTitle(), caption);
                          WindowShot::keep(dialog, window, QSize(1366, 768));
                          QAbstractItemModel *grid = gridOf(dialog);
                          QStringList shown;
                          for (int r = 0; r < grid->rowCount(); ++r)
                              shown << grid->index(r, 3).data().toString();
                          QCOMPARE(shown, who);
                      });
        // The choice stays while the program runs, across showings of the window.
        f.window->close();
        // The picked date survives a close and a new showing.
        showActive(f.window.get());
        QCOMPARE(calendar->selectedDate(), date);
    }

    // The day list of a year without a file shows no rows and creates nothing.
    void dayListOfAYearWithoutFile()
    {
        // The default fixture writes no year file.
        Fixture f;
        // 2031 has no file, so the day list has nothing to read.
        f.get<QCalendarWidget>(QStringLiteral("calAppuntamenti"))->setSelectedDate(QDate(2031, 7, 7));
        withNextModal([&] { click(f.window.get(), QStringLiteral("btnGiorno")); },
                      [&](QDialog *dialog) { QCOMPARE(gridOf(dialog)->rowCount(), 0); });
        // The empty list came from reading alone. No file was created and no message was shown.
        QVERIFY(!f.folder.exists(QStringLiteral("2031.sca")));
        QVERIFY(f.platform.messages.shown.isEmpty());
    }

    // A record whose date or notice does not read is not judged, and says so once; the others
    // are still counted.
    void damagedRecordsGiveOneWarning()
    {
        // Both records are made valid first, then one field of each is spoiled through decode, set
        // text and encode.
        QByteArray badDate = deadline("10/03/2024", "09:30", "0", "Storta");
        QByteArray badNotice = deadline("11/03/2024", "09:30", "2", "Senza");
        {
            Record r = Record::decode(Scadenzario::layout(), badDate);
            // 31 February does not exist, so the date can't be judged.
            r.setText(Scadenzario::Data, QStringLiteral("31/02/2024"));
            badDate = r.encode();
            Record n = Record::decode(Scadenzario::layout(), badNotice);
            // A notice that is not a number leaves the notice window unknown.
            n.setText(Scadenzario::Avviso, QStringLiteral("x"));
            badNotice = n.encode();
        }
        // The one readable record, 12/03 with 3 days of notice, is imminent, so the alert still
        // shows around the two damaged ones.
        Fixture f({badDate, deadline("12/03/2024", "09:30", "3", "Presto"), badNotice});
        QVERIFY(f.alerted());
        QVERIFY(f.get<QPushButton>(QStringLiteral("btnOK"))->isEnabled());
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(f.platform.messages.shown.first().kind, MessageKind::Warning);
        // A single warning names both damaged records together.
        QVERIFY(f.platform.messages.lastText().contains(QStringLiteral("2 scadenze")));
    }

    // A year file that cannot be read (here a FIFO under its name, which must not hold the window
    // up) leaves the alert neither green nor red and says so.
    void unreadableYearFileIsNeverNothingDue()
    {
        TestFolder folder;
        // A FIFO named like the year file makes a plain read wait for a writer. The test folder
        // and platform are built by hand so the FIFO exists before the window is made.
        QCOMPARE(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("2024.sca"))).constData(), 0600), 0);
        FakePlatform platform;
        platform.clock.value = QDateTime(QDate(2024, 3, 10), QTime(8, 0));
        QElapsedTimer timer;
        timer.start();
        TfrmScadenzario window;
        showActive(&window);
        // Showing the window must not wait on the FIFO. One second is the limit allowed.
        QVERIFY(timer.elapsed() < 1000);
        // Neither "deadlines present" nor "none present" may be claimed when the file could not be
        // read.
        QVERIFY(!find<QLabel>(&window, QStringLiteral("imgPresenti"))->isVisible());
        QVERIFY(!find<QLabel>(&window, QStringLiteral("imgAssenti"))->isVisible());
        QVERIFY(find<QLabel>(&window, QStringLiteral("imgNonLette"))->isVisible());
        QVERIFY(!find<QPushButton>(&window, QStringLiteral("btnOK"))->isEnabled());
        // The error is the same archive-access text the card uses.
        QCOMPARE(platform.messages.lastText(), CardMessages::archiveAccess());
        QVERIFY(platform.sound.played.isEmpty());
        WindowShot::keep(&window, QStringLiteral("scadenzario-avvio-illeggibile"), QSize(1366, 768));
    }

    // Keeps pictures of the start panel with an alert and without one.
    void startPanelPictures()
    {
        {
            // The inner block ends this fixture, with its window and folder, before the second one
            // is made.
            Fixture f({deadline("10/03/2024", "09:30", "0", "Oggi")});
            WindowShot::keep(f.window.get(), QStringLiteral("scadenzario-avvio-presenti"), QSize(1366, 768));
        }
        Fixture f;
        WindowShot::keep(f.window.get(), QStringLiteral("scadenzario-avvio-assenti"), QSize(1366, 768));
    }
};

QTEST_MAIN(TestScadenzarioAlert)
#include "tst_scadenzarioalert.moc"
