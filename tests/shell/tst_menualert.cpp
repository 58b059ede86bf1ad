// The main menu's notice of imminent deadlines: read after the menu shows, the count on a day with
// deadlines inside their notice and nothing on a day without, next year's file across New Year,
// a warning for a file that cannot be read, and the button to the deadlines' start panel.
#include "../deadlines/DeadlineFixtures.h"
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "core/SysIo.h"
#include "deadlines/DeadlineMenuBanner.h"
#include "deadlines/TfrmScadenzario.h"
#include "shell/TfrmAvvio.h"

#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <memory>

using namespace DeadlineFixtures;

namespace {

struct Fixture
{
    TestFolder folder;
    FakePlatform platform;
    std::unique_ptr<AreaWindow> deadlines;
    std::unique_ptr<TfrmAvvio> menu;
    DeadlineMenuBanner *banner = nullptr;

    explicit Fixture(const QDate &today)
    {
        platform.clock.value = QDateTime(today, QTime(8, 0));
        deadlines.reset(createTfrmScadenzario());
        menu = std::make_unique<TfrmAvvio>();
        menu->setAreaWindow(Area::Scadenzario, deadlines.get());
        banner = DeadlineMenuBanner::addTo(*menu);
    }
    ~Fixture() { SysIo::clearFaultHook(); }

    // Shows the menu and waits for the check that follows.
    bool showAndWait()
    {
        QSignalSpy checked(banner, &DeadlineMenuBanner::checked);
        menu->showMenu();
        const bool came = checked.wait(10000);
        QCoreApplication::processEvents(); // the menu's layout takes the banner in
        return came;
    }
    // Once the layout has taken the smaller pictures in, the menu takes the size of a small screen.
    bool fitsAt1366x768()
    {
        menu->setWindowState(Qt::WindowNoState);
        return QTest::qWaitFor([&] {
            menu->resize(1366, 768);
            return menu->height() == 768;
        });
    }
    QString headline() const
    {
        return WindowTestKit::find<QLabel>(menu.get(), QStringLiteral("lblScadenze"))->text();
    }
    QLabel *warning() const
    {
        return WindowTestKit::find<QLabel>(menu.get(), QStringLiteral("lblAvvisoScadenze"));
    }
};

} // namespace

class TestMenuAlert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowTestKit::useProgramLook(); }

    void banner_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QList<QByteArray>>("thisYear"); // 2024.sca; none when empty
        QTest::addColumn<QList<QByteArray>>("nextYear"); // 2025.sca; none when empty
        QTest::addColumn<QString>("headline");           // empty: no banner
        QTest::addColumn<QString>("warning");            // a part of the warning; empty: none

        const QDate march10(2024, 3, 10);
        const QByteArray today = deadline("10/03/2024", "09:30", "0", "Oggi");
        const QByteArray inNotice = deadline("13/03/2024", "09:30", "3", "Fra tre giorni");
        const QByteArray later = deadline("20/03/2024", "09:30", "3", "Dopo");
        const QByteArray past = deadline("09/03/2024", "09:30", "9", "Ieri");
        const QByteArray damaged = deadline("31/02/2024", "09:30", "3", "Rotta");
        QTest::newRow("two imminent") << march10 << QList<QByteArray>{later, today, inNotice}
                                      << QList<QByteArray>{} << "Ci sono 2 scadenze imminenti"
                                      << "";
        QTest::newRow("one imminent") << march10 << QList<QByteArray>{past, inNotice} << QList<QByteArray>{}
                                      << "C'è una scadenza imminente"
                                      << "";
        QTest::newRow("none inside its notice")
            << march10 << QList<QByteArray>{past, later} << QList<QByteArray>{} << ""
            << "";
        QTest::newRow("no year file") << march10 << QList<QByteArray>{} << QList<QByteArray>{} << ""
                                      << "";
        QTest::newRow("next year's file across New Year")
            << QDate(2024, 12, 30) << QList<QByteArray>{deadline("01/12/2024", "10:00", "3", "Dicembre")}
            << QList<QByteArray>{deadline("02/01/2025", "09:00", "5", "Gennaio")}
            << "C'è una scadenza imminente"
            << "";
        QTest::newRow("a record that cannot be judged") << march10 << QList<QByteArray>{today, damaged}
                                                        << QList<QByteArray>{} << "C'è una scadenza imminente"
                                                        << "Una scheda ha la data o il preavviso illeggibile";
        QTest::newRow("only a record that cannot be judged")
            << march10 << QList<QByteArray>{damaged, later} << QList<QByteArray>{} << "Scadenze da verificare"
            << "Una scheda ha la data o il preavviso illeggibile";
    }
    void banner()
    {
        QFETCH(QDate, today);
        QFETCH(QList<QByteArray>, thisYear);
        QFETCH(QList<QByteArray>, nextYear);
        QFETCH(QString, headline);
        QFETCH(QString, warning);
        Fixture f(today);
        const QString thisName = QStringLiteral("%1.sca").arg(today.year());
        const QString nextName = QStringLiteral("%1.sca").arg(today.year() + 1);
        if (!thisYear.isEmpty())
            writeYear(f.folder.file(thisName), thisYear);
        if (!nextYear.isEmpty())
            writeYear(f.folder.file(nextName), nextYear);

        QSignalSpy checked(f.banner, &DeadlineMenuBanner::checked);
        f.menu->showMenu();
        // The menu is on screen before anything is read.
        QVERIFY(f.menu->isVisible());
        QCOMPARE(checked.size(), 0);
        QVERIFY(!f.banner->isVisible());
        QVERIFY(checked.wait(10000));

        QCOMPARE(f.banner->isVisible(), !headline.isEmpty());
        if (!headline.isEmpty())
            QCOMPARE(f.headline(), headline);
        QCOMPARE(f.warning()->isVisible(), !warning.isEmpty());
        if (!warning.isEmpty())
            QVERIFY2(f.warning()->text().contains(warning), qPrintable(f.warning()->text()));
        // The menu only looks: no year file is made.
        QCOMPARE(f.folder.exists(thisName), !thisYear.isEmpty());
        QCOMPARE(f.folder.exists(nextName), !nextYear.isEmpty());
    }

    void unreadableFileWarns_data()
    {
        QTest::addColumn<bool>("withImminent");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("warning");
        QTest::newRow("nothing found") << false << "Scadenze da verificare"
                                       << "non si sa se ci sono scadenze imminenti";
        QTest::newRow("some found") << true << "C'è una scadenza imminente"
                                    << "quelle imminenti potrebbero essere di più";
    }
    void unreadableFileWarns()
    {
        QFETCH(bool, withImminent);
        QFETCH(QString, headline);
        QFETCH(QString, warning);
        Fixture f(QDate(2024, 12, 30));
        writeYear(f.folder.file(QStringLiteral("2024.sca")),
                  {deadline(withImminent ? "31/12/2024" : "01/12/2024", "10:00", "3", "Fine anno")});
        // Next year's name taken by something that is not a year file.
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("2025.sca")));
        QVERIFY(f.showAndWait());
        QVERIFY(f.banner->isVisible());
        QCOMPARE(f.headline(), headline);
        QVERIFY2(f.warning()->text().contains(warning), qPrintable(f.warning()->text()));
    }

    void failedReadWarns()
    {
        Fixture f(QDate(2024, 3, 10));
        writeYear(f.folder.file(QStringLiteral("2024.sca")), {deadline("20/03/2024", "10:00", "3", "Dopo")});
        SysIo::setReadFaultHook([](off_t, size_t) { return EIO; });
        QVERIFY(f.showAndWait());
        QVERIFY(f.banner->isVisible());
        QVERIFY(f.warning()->isVisible());
        QVERIFY(f.warning()->text().startsWith(QStringLiteral("Attenzione: non è stato possibile leggere")));
    }

    void readingNeverHoldsTheMenu()
    {
        Fixture f(QDate(2024, 3, 10));
        writeYear(f.folder.file(QStringLiteral("2024.sca")), {deadline("10/03/2024", "09:30", "0", "Oggi")});
        // The first read of the year file waits until the test lets it go.
        QSemaphore reading;
        QSemaphore goOn;
        std::atomic<bool> first{true};
        SysIo::setReadFaultHook([&](off_t, size_t) {
            if (first.exchange(false)) {
                reading.release();
                goOn.tryAcquire(1, 20000);
            }
            return 0;
        });
        QSignalSpy checked(f.banner, &DeadlineMenuBanner::checked);
        f.menu->showMenu();
        QTRY_COMPARE(reading.available(), 1);
        // The read is under way and the menu still answers: it is drawn and its events run.
        QTest::qWait(50);
        QVERIFY(f.menu->isVisible());
        QVERIFY(!f.menu->grab().isNull());
        QCOMPARE(checked.size(), 0);
        goOn.release();
        QVERIFY(checked.wait(10000));
        QCOMPARE(f.headline(), QStringLiteral("C'è una scadenza imminente"));
        SysIo::clearFaultHook(); // before the semaphores it uses go
    }

    void buttonOpensTheStartPanel()
    {
        Fixture f(QDate(2024, 3, 10));
        writeYear(f.folder.file(QStringLiteral("2024.sca")), {deadline("10/03/2024", "09:30", "0", "Oggi")});
        QVERIFY(f.showAndWait());
        // The banner's room comes out of the pictures: it all fits at 1366x768.
        QVERIFY(f.fitsAt1366x768());
        WindowShot::keep(f.menu.get(), QStringLiteral("menu-scadenze-1366x768"), QSize(1366, 768));
        QCOMPARE(f.menu->height(), 768);

        // Leave the deadlines window on its card panel, then come back through the banner.
        WindowTestKit::click(f.menu.get(), QStringLiteral("btnScadenze"));
        auto *window = qobject_cast<TfrmScadenzario *>(f.deadlines.get());
        QVERIFY(window->isVisible());
        QVERIFY(!f.menu->isVisible());
        QVERIFY(window->startPanelShown());
        WindowTestKit::click(window, QStringLiteral("btnApri"));
        QVERIFY(!window->startPanelShown());

        // A second deadline saved meanwhile shows when the menu comes back.
        writeYear(
            f.folder.file(QStringLiteral("2024.sca")),
            {deadline("10/03/2024", "09:30", "0", "Oggi"), deadline("11/03/2024", "09:30", "1", "Domani")});
        QSignalSpy checked(f.banner, &DeadlineMenuBanner::checked);
        window->close();
        QVERIFY(f.menu->isVisible());
        QVERIFY(checked.wait(10000));
        QCOMPARE(f.headline(), QStringLiteral("Ci sono 2 scadenze imminenti"));

        WindowTestKit::click(f.menu.get(), QStringLiteral("btnScadenze"));
        QVERIFY(window->isVisible());
        QVERIFY(window->startPanelShown());
        window->close();
    }

    void warningShot()
    {
        Fixture f(QDate(2024, 12, 30));
        writeYear(f.folder.file(QStringLiteral("2024.sca")),
                  {deadline("31/12/2024", "10:00", "3", "Fine anno"),
                   deadline("31/02/2024", "10:00", "3", "Rotta")});
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("2025.sca")));
        QVERIFY(f.showAndWait());
        QVERIFY(f.fitsAt1366x768());
        WindowShot::keep(f.menu.get(), QStringLiteral("menu-scadenze-avviso-1366x768"), QSize(1366, 768));
    }
};

QTEST_MAIN(TestMenuAlert)
#include "tst_menualert.moc"
