// "Esporta calendario" on the deadlines' start panel: the calendar file of the year typed there,
// written into the program folder and offered for opening; the year's warning, a missing year,
// records left out, and a failure that keeps the earlier file.
#include "DeadlineFixtures.h"
#include "FakePlatform.h"
#include "IcsReadBack.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "core/SysIo.h"
#include "deadlines/TfrmScadenzario.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>
#include <cerrno>
#include <memory>

using namespace WindowTestKit;
using namespace DeadlineFixtures;

namespace {

// Checks the calendar export on the deadlines window. The Fixture fixes a fake clock, can write
// the 2024 year file, then shows the window, and exportYear types a year and clicks btnCalendario.
// Results are read from the fake platform's shown messages, questions and shell opens, and from
// the test folder. A written calendar is parsed back by the independent parser through
// QUADRIVO_READ_ICS. kIcs is the file the export writes for 2024.
const QString kIcs = QStringLiteral("Scadenze_e_Appuntamenti_2024.ics");

// Owns the folder, the fake platform and the window. The clock and the year file are set before
// the window is created, so it sees them when it is first shown.
struct Fixture
{
    TestFolder folder;
    FakePlatform platform;
    std::unique_ptr<TfrmScadenzario> window;

    // With an empty list no 2024.sca is written, and only the window itself decides what files
    // exist.
    explicit Fixture(const QList<QByteArray> &deadlines)
    {
        // Friday 1 March 2024, 10:30, is the "now" used for the start panel's checks and for the
        // export's DTSTAMP.
        platform.clock.value = QDateTime(QDate(2024, 3, 1), QTime(10, 30));
        if (!deadlines.isEmpty())
            writeYear(folder.file(QStringLiteral("2024.sca")), deadlines);
        window = std::make_unique<TfrmScadenzario>();
        showActive(window.get());
    }
    // Clears any read fault hook, even when a test fails before clearing it, so later tests read
    // normally.
    ~Fixture() { SysIo::clearFaultHook(); }
    void exportYear(const QString &year)
    {
        find<QLineEdit>(window.get(), QStringLiteral("txtAnno"))->setText(year);
        click(window.get(), QStringLiteral("btnCalendario"));
    }
};

// A deadline at 09:30 with 3 days' notice, and one at 00:00 with 0 days, which the export writes
// as an all-day event.
QList<QByteArray> twoDeadlines()
{
    return {deadline("05/03/2024", "09:30", "3", "Rossi"), deadline("10/03/2024", "00:00", "0", "Verdi")};
}

} // namespace

class TestCalendarExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useProgramLook(); }

    void writesAndOffersToOpen_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("opened") << true;
        QTest::newRow("not opened") << false;
    }
    // Exports 2024 and answers the opening question with the row's value. There must be exactly
    // one question and no other message, and the quoted path is opened only on yes. The file is
    // then parsed back and its events checked.
    void writesAndOffersToOpen()
    {
        QFETCH(bool, open);
        Fixture f(twoDeadlines());
        // The screenshot is taken before the export, showing the start panel with its year field.
        WindowShot::keep(f.window.get(), QStringLiteral("scadenzario-avvio-calendario"), QSize(1366, 768));
        f.platform.messages.answerNext(open);
        f.exportYear(QStringLiteral("2024"));

        QVERIFY(f.platform.messages.shown.isEmpty());
        QCOMPARE(
            f.platform.messages.questions,
            QStringList{QStringLiteral("Il calendario delle scadenze è stato esportato con successo nel file "
                                       "Scadenze_e_Appuntamenti_2024.ics.\r\n\r\nSi vuole aprire il file?")});
        QCOMPARE(f.platform.shell.opened,
                 open ? QStringList{u'"' + f.folder.file(kIcs) + u'"'} : QStringList{});
        QVERIFY(f.folder.exists(kIcs));
        // The export's moment is the clock's, in UTC.
        QVERIFY(f.folder.read(kIcs).contains("DTSTAMP:20240301T093000Z\r\n"));

        QJsonObject parsed;
        QUADRIVO_READ_ICS(f.folder.file(kIcs), parsed);
        const QJsonArray events = parsed.value(QStringLiteral("events")).toArray();
        QCOMPARE(events.size(), 2);
        const QJsonObject first = events.at(0).toObject();
        // The first event starts at 09:30 on 5 March at Rome's offset.
        QCOMPARE(first.value(QStringLiteral("start")).toObject().value(QStringLiteral("rome")).toString(),
                 QStringLiteral("2024-03-05T09:30:00+01:00"));
        // With 3 days' notice, the first alarm falls on 2 March at 09:30.
        QCOMPARE(first.value(QStringLiteral("alarms"))
                     .toArray()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("at"))
                     .toString(),
                 QStringLiteral("2024-03-02T09:30:00+01:00"));
        QVERIFY(events.at(1).toObject().value(QStringLiteral("allday")).toBool());
    }

    void refusesWithoutWriting_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        QTest::newRow("year of two digits")
            << "24"
            << "Attenzione: indicare l'anno solare utilizzando quattro cifre.";
        // The window makes this year's file when it shows; another year has none.
        QTest::newRow("year without file")
            << "2031"
            << "Attenzione: l'archivio delle scadenze dell'anno 2031 non esiste "
               "ancora; non c'è nessuna scadenza da esportare.";
    }
    // A two-digit year and a year with no file both give one warning and no question. No year
    // file, no calendar and no Taccuino.ini are created.
    void refusesWithoutWriting()
    {
        QFETCH(QString, year);
        QFETCH(QString, message);
        Fixture f(twoDeadlines());
        f.exportYear(year);
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(f.platform.messages.shown[0].kind, MessageKind::Warning);
        QCOMPARE(f.platform.messages.shown[0].text, message);
        QVERIFY(f.platform.messages.questions.isEmpty());
        QVERIFY(!f.folder.exists(QStringLiteral("2031.sca"))); // never created
        QVERIFY(!f.folder.exists(kIcs));
        QVERIFY(!f.folder.exists(QStringLiteral("Scadenze_e_Appuntamenti_2031.ics")));
        QVERIFY(!f.folder.exists(QStringLiteral("Taccuino.ini")));
    }

    // A year file that cannot be looked at is no year without deadlines: the export fails and
    // says why.
    void yearFileThatCannotBeLookedAt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("a link that loops") << "loop"
                                           << "troppi collegamenti simbolici";
        QTest::newRow("program folder gone") << "gone"
                                             << "file o cartella inesistente";
        QTest::newRow("program folder is a file") << "underFile"
                                                  << "non è una cartella";
    }
    // Makes the 2031 year file unreadable in one of three ways: a symbolic link that points to
    // itself, or a program folder that is gone or lies under a file. The export must then warn
    // with the reason appended and write nothing.
    void yearFileThatCannotBeLookedAt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        Fixture f(twoDeadlines());
        // Clears what the window showed on start, so only the export's warning is counted.
        f.platform.messages.shown.clear();
        if (kind == u"loop") {
            QVERIFY(QFile::link(f.folder.file(QStringLiteral("2031.sca")),
                                f.folder.file(QStringLiteral("2031.sca"))));
        } else {
            Environment e = Environment::current();
            QString moved = f.folder.placed(
                kind == u"gone" ? TestFolder::Place::FolderGone : TestFolder::Place::UnderFile, QString());
            moved.chop(1);
            e.programFolder = moved;
            // Installs the changed environment, so the export looks for the year file in the moved
            // program folder.
            Environment::install(e);
        }
        f.exportYear(QStringLiteral("2031"));
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(f.platform.messages.shown[0].kind, MessageKind::Warning);
        QCOMPARE(
            f.platform.messages.shown[0].text,
            QStringLiteral("Attenzione: non è stato possibile esportare il calendario nel file "
                           "Scadenze_e_Appuntamenti_2031.ics.\n\r\n\rIl file precedente, se presente, non è "
                           "stato modificato.\n\r\n\rL'archivio delle scadenze dell'anno 2031 non è "
                           "leggibile: ") +
                why + u'.');
        QVERIFY(f.platform.messages.questions.isEmpty());
        QVERIFY(!f.folder.exists(QStringLiteral("Scadenze_e_Appuntamenti_2031.ics")));
        QVERIFY(!f.folder.exists(QStringLiteral("Taccuino.ini")));
    }

    // Two records with impossible dates, 31/02 and 30/02, are left out, and one with empty notice
    // days is exported without an alarm. The single warning counts both cases, and the question to
    // open still follows.
    void recordsLeftOutAreTold()
    {
        Fixture f({deadline("05/03/2024", "09:30", "3", "Rossi"),
                   deadline("31/02/2024", "09:30", "3", "Rotta"),
                   deadline("30/02/2024", "09:30", "3", "Rotta due"),
                   deadline("06/03/2024", "09:30", "", "Senza")});
        // The start panel has already warned of the records its imminent check cannot judge.
        QCOMPARE(f.platform.messages.shown.size(), 1);
        // Drops the start panel's warning, so only the export's warning is counted.
        f.platform.messages.shown.clear();
        // Declining to open still leaves the calendar written.
        f.platform.messages.answerNext(false);
        f.exportYear(QStringLiteral("2024"));
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(f.platform.messages.shown[0].text,
                 QStringLiteral(
                     "Attenzione: 2 schede non sono state esportate perché la loro data o la loro ora non "
                     "è leggibile; una scadenza è stata esportata senza promemoria perché i giorni di "
                     "preavviso non sono leggibili."));
        QCOMPARE(f.platform.messages.questions.size(), 1);
        QVERIFY(f.folder.exists(kIcs));
    }

    void failureKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("archive read fails") << false;
        QTest::newRow("a folder under the calendar's name") << true;
    }
    // Failure comes either from every archive read failing with EIO while an earlier calendar
    // exists, or from a folder named like the calendar. Both give the same warning with no reason
    // appended, no question, and the earlier file or folder left as it was.
    void failureKeepsTheEarlierFile()
    {
        QFETCH(bool, folderInTheWay);
        Fixture f(twoDeadlines());
        if (folderInTheWay)
            QVERIFY(QDir(f.folder.path()).mkdir(kIcs));
        else
            f.folder.write(kIcs, "earlier calendar");
        if (!folderInTheWay)
            SysIo::setReadFaultHook([](off_t, size_t) { return EIO; });
        f.exportYear(QStringLiteral("2024"));
        // Cleared as soon as the export returns, so the checks below read the folder normally.
        SysIo::clearFaultHook();
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(
            f.platform.messages.shown[0].text,
            QStringLiteral("Attenzione: non è stato possibile esportare il calendario nel file "
                           "Scadenze_e_Appuntamenti_2024.ics.\n\r\n\rIl file precedente, se presente, non è "
                           "stato modificato."));
        QVERIFY(f.platform.messages.questions.isEmpty());
        if (folderInTheWay)
            QVERIFY(QFileInfo(f.folder.file(kIcs)).isDir());
        else
            QCOMPARE(f.folder.read(kIcs), QByteArray("earlier calendar"));
    }
};

// Creates the application and runs every slot of TestCalendarExport.
QTEST_MAIN(TestCalendarExport)
#include "tst_calendarexport.moc"
