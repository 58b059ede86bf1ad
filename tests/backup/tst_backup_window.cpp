// The window "Copie di sicurezza" over a real program folder: what it lists, and taking a
// snapshot and restoring from it as a user does, with the answers scripted.

#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackgroundTask.h"
#include "backup/Backup.h"
#include "backup/BackupSettings.h"
#include "backup/BackupTriggers.h"
#include "backup/TfrmCopieSicurezza.h"
#include "core/SysIo.h"
#include "deadlines/ScadenzarioRecord.h"
#include "quotes/PreventiviRecord.h"
#include "shell/TfrmAvvio.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace Backup;

namespace {

// Clienti.pro is filled as a whole number of R-sized blocks, so 120 * R is 120 records of 378120
// bytes in all. These sizes are what the list later shows as record counts and as sizes.
const int R = 3151; // Clienti.pro
// S and P are read from the record layouts rather than written out here, so the test files stay
// whole numbers of records if a layout's size changes.
const int S = Scadenzario::layout().recordSize();
const int P = Preventivi::layout().recordSize();

// Each test starts from these four files: 120 customer records, 4 deadline records, a short ini,
// and an 8-byte file that has no record layout.
void fill(const TestFolder &f)
{
    f.write(QStringLiteral("Clienti.pro"), QByteArray(120 * R, 'c'));
    f.write(QStringLiteral("2025.sca"), QByteArray(4 * S, 's'));
    f.write(QStringLiteral("Taccuino.ini"), "[Dati]\r\nRagione=Ferramenta Rossi\r\n");
    f.write(QStringLiteral("unins000.dll"), "password");
}

// Stops the whole run with qFatal instead of returning null. Callers can then chain ->isEnabled()
// or hand the button to mouseClick without a check.
QPushButton *pushButton(QWidget *w, const char *name)
{
    // Looks the button up by objectName through all descendants, so the name must match the
    // window's own object names exactly.
    auto *b = w->findChild<QPushButton *>(QLatin1StringView(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

} // namespace

class TestBackupWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Test mode points QStandardPaths at test locations, so nothing the window saves through
        // them touches the desktop user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        WindowTestKit::useProgramLook();
    }
    // init runs before every test function and every data row. Each therefore gets an empty folder
    // and a new fake platform with no scripted answers left over.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_platform = std::make_unique<FakePlatform>();
        fill(*m_folder);
    }
    void cleanup()
    {
        // The kept failure is looked up by the folder's path, so it is cleared while m_folder
        // still exists and only then destroyed.
        clearFailure(m_folder->path());
        m_platform.reset();
        m_folder.reset();
    }
    void listsTheSnapshotsAndTheLastFailure();
    void tellsASnapshotItCannotRead();
    void copyNowThenRestoreAll();
    void restoreOneFileOrDecline_data();
    void restoreOneFileOrDecline();
    void damagedSnapshotIsRefused();
    void secondFolderChosenByBrowsing();
    void menuCommandOpensTheWindow();
    void startTakesTheDaysSnapshotAndTellsAFailureOnce();
    void closeTakesASnapshotOnlyAfterAChange();
    void aFailureThatCannotBeKeptIsToldAtOnce_data();
    void aFailureThatCannotBeKeptIsToldAtOnce();
    void progressShowsOnlyPastHalfASecond_data();
    void progressShowsOnlyPastHalfASecond();

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<FakePlatform> m_platform;
};

void TestBackupWindow::listsTheSnapshotsAndTheLastFailure()
{
    SnapshotRequest r;
    r.reason = Reason::Automatic;
    // A fixed now makes the snapshot's name and listed time predictable. The second now below
    // becomes the "12/12/2026 09:15:00" expected in the first row.
    r.now = QDateTime(QDate(2026, 12, 11), QTime(18, 2, 7));
    QCOMPARE(takeSnapshot(m_folder->path(), r).status, SnapshotOutcome::Status::Taken);
    // Added between the two snapshots, so only the newer one holds five files and 2026.pre's 2
    // records.
    m_folder->write(QStringLiteral("2026.pre"), QByteArray(2 * P, 'p'));
    r.now = QDateTime(QDate(2026, 12, 12), QTime(9, 15, 0));
    QCOMPARE(takeSnapshot(m_folder->path(), r).status, SnapshotOutcome::Status::Taken);
    // Recorded after both snapshots, because a snapshot that succeeds clears the kept failure and
    // would otherwise leave lblErrore hidden.
    recordFailure(m_folder->path(), QStringLiteral("scrittura di Backup/2026-12-12_183000/Clienti.pro non "
                                                   "riuscita: disco pieno"));

    TfrmCopieSicurezza w;
    auto *list = w.findChild<QTreeWidget *>(QStringLiteral("lstCopie"));
    auto *files = w.findChild<QTreeWidget *>(QStringLiteral("lstFile"));
    auto *failure = w.findChild<QLabel *>(QStringLiteral("lblErrore"));
    QVERIFY(list && files && failure);
    QCOMPARE(list->topLevelItemCount(), 2);
    // Newest first, with its figures; its files below.
    const QTreeWidgetItem *newest = list->topLevelItem(0);
    QCOMPARE(newest->text(0), QStringLiteral("12/12/2026 09:15:00"));
    QCOMPARE(newest->text(1), QStringLiteral("automatica"));
    // Five files: the four from fill plus 2026.pre.
    QCOMPARE(newest->text(2), QStringLiteral("5"));
    // 126 is 120 + 4 + 2, the records of Clienti.pro, 2025.sca and 2026.pre.
    QCOMPARE(newest->text(3), QStringLiteral("126"));
    QCOMPARE(files->topLevelItemCount(), 5);
    QCOMPARE(files->topLevelItem(0)->text(0), QStringLiteral("2025.sca"));
    QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("4"));
    // Sizes the Italian way, whatever the desktop's language.
    QCOMPARE(files->topLevelItem(2)->text(0), QStringLiteral("Clienti.pro"));
    // 378120 bytes / 1024 = 369.26, shown with one decimal and a comma.
    QCOMPARE(files->topLevelItem(2)->text(2), QStringLiteral("369,3 kB"));
    // The fifth row in this order is unins000.dll, whose content "password" is 8 bytes.
    QCOMPARE(files->topLevelItem(4)->text(2), QStringLiteral("8 byte"));
    QVERIFY(!failure->isHidden());
    QVERIFY(failure->text().contains(QStringLiteral("disco pieno")));
    // Restoring a single file needs a file chosen in lstFile; with none current the button stays
    // off.
    QVERIFY(!pushButton(&w, "cmdRipristinaFile")->isEnabled());
    files->setCurrentItem(files->topLevelItem(2));
    QVERIFY(pushButton(&w, "cmdRipristinaFile")->isEnabled());
    WindowShot::keep(&w, QStringLiteral("copie-sicurezza"));
}

// A snapshot whose list of files cannot be read is told, not left out as if it were not there.
void TestBackupWindow::tellsASnapshotItCannotRead()
{
    SnapshotRequest r;
    r.now = QDateTime(QDate(2026, 12, 11), QTime(18, 2, 7));
    // The name of the older snapshot is kept so its MANIFEST path can be built below.
    const QString unreadable = takeSnapshot(m_folder->path(), r).name;
    r.now = QDateTime(QDate(2026, 12, 12), QTime(9, 15, 0));
    QCOMPARE(takeSnapshot(m_folder->path(), r).status, SnapshotOutcome::Status::Taken);
    const QString manifest =
        QDir(storeFolder(m_folder->path())).filePath(unreadable + QStringLiteral("/MANIFEST"));
    QVERIFY(QFile::remove(manifest));
    // A named pipe takes the manifest's place. The path still exists but is no regular file, and
    // the window must list only the newer snapshot while explaining why.
    QCOMPARE(::mkfifo(QFile::encodeName(manifest).constData(), 0600), 0);

    TfrmCopieSicurezza w;
    QCOMPARE(w.findChild<QTreeWidget *>(QStringLiteral("lstCopie"))->topLevelItemCount(), 1);
    auto *failure = w.findChild<QLabel *>(QStringLiteral("lblErrore"));
    QVERIFY(!failure->isHidden());
    QCOMPARE(failure->text(),
             QStringLiteral("La copia 2026-12-11_180207 ora non si legge (il suo elenco dei file "
                            "non si apre): non \u00E8 mostrata e non viene tolta."));
    WindowShot::keep(&w, QStringLiteral("copie-sicurezza-copia-illeggibile"));

    // Nor is a store that cannot be listed shown as one without snapshots.
    QVERIFY(QDir(storeFolder(m_folder->path())).removeRecursively());
    // A plain file named Backup in the program folder makes the store impossible to list. The
    // window must say so rather than show an empty list.
    m_folder->write(QStringLiteral("Backup"), "not a folder");
    TfrmCopieSicurezza again;
    QCOMPARE(again.findChild<QTreeWidget *>(QStringLiteral("lstCopie"))->topLevelItemCount(), 0);
    QCOMPARE(again.findChild<QLabel *>(QStringLiteral("lblErrore"))->text(),
             QStringLiteral("La cartella Backup non si legge (non \u00E8 una cartella): le copie non possono "
                            "essere mostrate."));
}

void TestBackupWindow::copyNowThenRestoreAll()
{
    TfrmCopieSicurezza w;
    auto *list = w.findChild<QTreeWidget *>(QStringLiteral("lstCopie"));
    // The folder is fresh from init, so there are no snapshots yet and full restore starts
    // disabled.
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!pushButton(&w, "cmdRipristina")->isEnabled());
    // Kept to compare against after the restore puts the snapshot's copy back.
    const QByteArray customers = m_folder->read(QStringLiteral("Clienti.pro"));
    QTest::mouseClick(pushButton(&w, "cmdCopiaOra"), Qt::LeftButton);
    QCOMPARE(m_platform->messages.lastText(), QStringLiteral("Copia di sicurezza eseguita."));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("a richiesta"));

    m_folder->write(QStringLiteral("Clienti.pro"), QByteArray(R, 'x'));
    // Scripts "yes" for the restore's confirmation. unusedAnswers() being 0 afterwards proves the
    // question was actually asked.
    m_platform->messages.answerNext(true);
    QTest::mouseClick(pushButton(&w, "cmdRipristina"), Qt::LeftButton);
    QCOMPARE(m_platform->messages.unusedAnswers(), 0);
    QVERIFY2(m_platform->messages.lastText().startsWith(QStringLiteral("Ripristino eseguito")),
             qPrintable(m_platform->messages.lastText()));
    QCOMPARE(m_folder->read(QStringLiteral("Clienti.pro")), customers);
    // A full restore takes its own snapshot first, listed newest with the reason "prima di un
    // ripristino".
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("prima di un ripristino"));
    WindowShot::keep(&w, QStringLiteral("copie-sicurezza-dopo-ripristino"));
}

void TestBackupWindow::restoreOneFileOrDecline_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void TestBackupWindow::restoreOneFileOrDecline()
{
    QFETCH(bool, confirm);
    const QByteArray customers = m_folder->read(QStringLiteral("Clienti.pro"));
    // An empty request takes a snapshot with default values for reason and time.
    QCOMPARE(takeSnapshot(m_folder->path(), {}).status, SnapshotOutcome::Status::Taken);
    m_folder->write(QStringLiteral("Clienti.pro"), QByteArray(R, 'x'));
    // Changed as well, so the check below shows that only the selected file is put back.
    m_folder->write(QStringLiteral("2025.sca"), "changed");
    TfrmCopieSicurezza w;
    auto *files = w.findChild<QTreeWidget *>(QStringLiteral("lstFile"));
    // value(0) gives null if Clienti.pro is missing from the list, leaving no current file.
    files->setCurrentItem(files->findItems(QStringLiteral("Clienti.pro"), Qt::MatchExactly).value(0));
    m_platform->messages.answerNext(confirm);
    QTest::mouseClick(pushButton(&w, "cmdRipristinaFile"), Qt::LeftButton);
    QCOMPARE(m_platform->messages.unusedAnswers(), 0);
    QCOMPARE(m_folder->read(QStringLiteral("Clienti.pro")), confirm ? customers : QByteArray(R, 'x'));
    QCOMPARE(m_folder->read(QStringLiteral("2025.sca")), QByteArray("changed"));
    // Confirming adds the pre-restore snapshot; declining leaves only the one taken above.
    QCOMPARE(SnapshotStore(storeFolder(m_folder->path())).list().size(), confirm ? 2 : 1);
}

void TestBackupWindow::damagedSnapshotIsRefused()
{
    const QString name = takeSnapshot(m_folder->path(), {}).name;
    const QString copy = QDir(storeFolder(m_folder->path())).filePath(name + QStringLiteral("/Clienti.pro"));
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // One byte at offset 10 is overwritten, so the copy keeps its size and only a check of its
    // contents can find the damage.
    f.seek(10);
    f.write("!");
    f.close();
    m_folder->write(QStringLiteral("Clienti.pro"), QByteArray(R, 'x'));
    TfrmCopieSicurezza w;
    QTest::mouseClick(pushButton(&w, "cmdVerifica"), Qt::LeftButton);
    // Verifying reports an error naming the damaged file.
    QCOMPARE(m_platform->messages.shown.last().kind, MessageKind::Error);
    QVERIFY(m_platform->messages.lastText().contains(QStringLiteral("Clienti.pro")));
    m_platform->messages.answerNext(true);
    // Even after a "yes" the restore is refused with an error. The substring "danneggiat" matches
    // the word whatever its ending.
    QTest::mouseClick(pushButton(&w, "cmdRipristina"), Qt::LeftButton);
    QCOMPARE(m_platform->messages.shown.last().kind, MessageKind::Error);
    QVERIFY(m_platform->messages.lastText().contains(QStringLiteral("danneggiat")));
    // The refused restore leaves the live file exactly as the test left it.
    QCOMPARE(m_folder->read(QStringLiteral("Clienti.pro")), QByteArray(R, 'x'));
}

void TestBackupWindow::secondFolderChosenByBrowsing()
{
    QTemporaryDir usb;
    TfrmCopieSicurezza w;
    auto *field = w.findChild<QLineEdit *>(QStringLiteral("txtSecondaCartella"));
    QVERIFY(field);
    // Cancelled: the field keeps what it had.
    field->setText(QStringLiteral("/media/chiavetta"));
    // An empty choice stands for the dialog being cancelled.
    m_platform->fileDialogs.chooseNext(QString());
    QTest::mouseClick(pushButton(&w, "cmdSfogliaCartella"), Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("/media/chiavetta"));
    QCOMPARE(m_platform->fileDialogs.requests.last().title, QStringLiteral("Scegliere la seconda cartella"));
    QCOMPARE(m_platform->fileDialogs.requests.last().folder, QDir::homePath()); // not plugged in

    m_platform->fileDialogs.chooseNext(usb.path());
    QTest::mouseClick(pushButton(&w, "cmdSfogliaCartella"), Qt::LeftButton);
    // Both scripted choices were used, so the dialog opened on each click.
    QCOMPARE(m_platform->fileDialogs.unusedPaths(), 0);
    QCOMPARE(field->text(), usb.path());
    QVERIFY(Settings::load(m_folder->path()).secondFolder.isEmpty()); // set only with "Imposta"
    WindowShot::keep(&w, QStringLiteral("copie-sicurezza-seconda-cartella"));
    QTest::mouseClick(pushButton(&w, "cmdSecondaCartella"), Qt::LeftButton);
    // cmdSecondaCartella saves the field's text into the folder's settings.
    QCOMPARE(Settings::load(m_folder->path()).secondFolder, usb.path());
    // Browsing again starts from the folder set.
    m_platform->fileDialogs.chooseNext(QString());
    QTest::mouseClick(pushButton(&w, "cmdSfogliaCartella"), Qt::LeftButton);
    QCOMPARE(m_platform->fileDialogs.requests.last().folder, usb.path());
}

void TestBackupWindow::menuCommandOpensTheWindow()
{
    TfrmAvvio menu;
    // Attaching the triggers to the menu is what wires imgCopie to the backup window.
    BackupTriggers triggers(menu, nullptr);
    auto *command = menu.findChild<QToolButton *>(QStringLiteral("imgCopie"));
    QVERIFY(command);
    QCOMPARE(command->text(), QStringLiteral("Copie di sicurezza"));
    WindowShot::keep(&menu, QStringLiteral("menu-copie-sicurezza"), QSize(1366, 768));
    QString opened;
    // The second lambda gets the dialog that the click opens modally and records its objectName.
    WindowTestKit::withNextModal([&] { command->click(); }, [&](QDialog *d) { opened = d->objectName(); });
    QCOMPARE(opened, QStringLiteral("frmCopieSicurezza"));
}

void TestBackupWindow::startTakesTheDaysSnapshotAndTellsAFailureOnce()
{
    // A failure left over from an earlier run, to be told once at the next start.
    recordFailure(m_folder->path(), QStringLiteral("disco pieno"));
    const auto snapshots = [this] { return SnapshotStore(storeFolder(m_folder->path())).list(); };
    {
        TfrmAvvio menu;
        BackupTriggers triggers(menu, nullptr);
        triggers.atStart();
        // QTRY_COMPARE keeps processing events until the count matches or it times out, since the
        // message and the snapshot appear after atStart returns.
        QTRY_COMPARE(m_platform->messages.shown.size(), 1);
        QVERIFY(m_platform->messages.lastText().contains(QStringLiteral("disco pieno")));
        // The block ends only after the snapshot is listed, so menu and triggers are destroyed
        // before the checks below.
        QTRY_COMPARE(snapshots().size(), 1);
    }
    QCOMPARE(snapshots().first().manifest.reason, Reason::Automatic);
    QVERIFY(!lastFailure(m_folder->path())); // the snapshot that went through clears it
    // Later the same day, with a change: no second start snapshot, and nothing more to tell.
    m_folder->write(QStringLiteral("2025.sca"), "changed");
    {
        TfrmAvvio menu;
        BackupTriggers triggers(menu, nullptr);
        triggers.atStart();
        // Gives any start work 300 ms to show itself. The unchanged counts below prove that a
        // second start on the same day took no snapshot and told nothing.
        QTest::qWait(300);
    }
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(snapshots().size(), 1);
}

void TestBackupWindow::aFailureThatCannotBeKeptIsToldAtOnce_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::newRow("start") << true;
    QTest::newRow("close") << false;
}

// A full disk fails the snapshot and the keeping of its failure alike: the failure is told at
// once, since no later start would know of it.
void TestBackupWindow::aFailureThatCannotBeKeptIsToldAtOnce()
{
    QFETCH(bool, atStart);
    // Every FDataSync fails with ENOSPC and every other call passes. Both writing the snapshot and
    // keeping the failure therefore fail.
    SysIo::setFaultHook([](SysIo::Call c) { return c == SysIo::Call::FDataSync ? ENOSPC : 0; });
    {
        TfrmAvvio menu;
        BackupTriggers triggers(menu, nullptr);
        if (atStart)
            triggers.atStart();
        else
            triggers.atClose();
        QTRY_COMPARE(m_platform->messages.shown.size(), 1);
    }
    // Cleared once the triggers are destroyed, so the checks below and later tests run without
    // faults.
    SysIo::clearFaultHook();
    // Told as a warning.
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Warning);
    QVERIFY2(m_platform->messages.lastText().contains(QStringLiteral("disco pieno")),
             qPrintable(m_platform->messages.lastText()));
    // Nothing kept, since keeping it needed the same failing sync.
    QVERIFY(!lastFailure(m_folder->path()));
    // No partial snapshot is left listed.
    QVERIFY(SnapshotStore(storeFolder(m_folder->path())).list().isEmpty());
}

void TestBackupWindow::closeTakesASnapshotOnlyAfterAChange()
{
    TfrmAvvio menu;
    BackupTriggers triggers(menu, nullptr);
    const auto count = [this] { return SnapshotStore(storeFolder(m_folder->path())).list().size(); };
    triggers.atClose();
    // With no snapshot yet, closing takes one, and it is already listed when atClose returns.
    QCOMPARE(count(), 1);
    triggers.atClose();
    // Nothing changed since the last snapshot, so this close takes none.
    QCOMPARE(count(), 1);
    // 121 records change the file's size and content, so the next close takes a snapshot.
    m_folder->write(QStringLiteral("Clienti.pro"), QByteArray(121 * R, 'd'));
    triggers.atClose();
    QCOMPARE(count(), 2);
    // These snapshots at close all succeed without any message.
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void TestBackupWindow::progressShowsOnlyPastHalfASecond_data()
{
    QTest::addColumn<int>("workMs");
    QTest::addColumn<bool>("shown");
    // 100 ms stays under half a second, so the wait window must never show; 1500 ms goes past it,
    // so it must.
    QTest::newRow("a tenth of a second") << 100 << false;
    QTest::newRow("a second and a half") << 1500 << true;
}

void TestBackupWindow::progressShowsOnlyPastHalfASecond()
{
    QFETCH(int, workMs);
    QFETCH(bool, shown);
    bool seen = false;
    QTimer look;
    // Every 20 ms, looks for a visible top-level window named frmAttesa.
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            seen = seen || (w->objectName() == QLatin1String("frmAttesa") && w->isVisible());
    });
    look.start();
    bool done = false;
    // The timer only fires while events are processed. For the 1500 ms row to pass,
    // runWithProgress must keep processing events while the work sleeps.
    runWithProgress(nullptr, QStringLiteral("Copia di sicurezza dei dati in corso..."), [&] {
        QThread::msleep(static_cast<unsigned long>(workMs));
        done = true;
    });
    // runWithProgress returns only after the work has run to its end.
    QVERIFY(done);
    QCOMPARE(seen, shown);
}

QTEST_MAIN(TestBackupWindow)
#include "tst_backup_window.moc"
