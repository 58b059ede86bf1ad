// The import's stock unload from several copies of the program at once, and under failing system
// calls: no unload is lost, and a failure never copies the item into the quote line nor touches
// another record.
#include "FakePlatform.h"
#include "FaultInjector.h"
#include "Harness.h"
#include "TestFolder.h"
#include "WindowTestKit.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "core/SysIo.h"
#include "quotes/ItemImport.h"
#include "quotes/TfrmImportaMagazzino.h"
#include "shell/card/CardMessages.h"
#include "warehouse/MagazzinoRecord.h"
#include "warehouse/StockUnload.h"

#include <QDateTime>
#include <QListView>
#include <QtTest>
#include <memory>

namespace {

// Builds one encoded Magazzino record from three texts; joining such records gives a file image in
// which record n starts at byte (n - 1) * recordSize.
QByteArray item(const QString &code, const QString &stock, const QString &cost)
{
    Record r(Magazzino::layout());
    r.setText(Magazzino::Codice, code);
    r.setText(Magazzino::Giacenza, stock);
    r.setText(Magazzino::Costo, cost);
    return r.encode();
}

// Positions are 1-based: if the record size were 100, position 2 would read bytes 100 to 199
// through mid(100, 100).
Record itemAt(const QByteArray &file, int position)
{
    const int size = Magazzino::layout().recordSize();
    return Record::decode(Magazzino::layout(), file.mid(qsizetype(position - 1) * size, size));
}

// The window with item 2 clicked and `quantity` typed, ready for "Importa articolo e aggiorna
// giacenza".
std::unique_ptr<TfrmImportaMagazzino> readyToImport(const QString &path, const QString &quantity)
{
    auto window = std::make_unique<TfrmImportaMagazzino>(path, QStringLiteral("pre_art_01"), quantity);
    WindowTestKit::showActive(window.get());
    WindowTestKit::click(window.get(), QStringLiteral("btnCerca"));
    auto *list = WindowTestKit::find<QListView>(window.get(), QStringLiteral("lstRecords"));
    // Model row 1 is zero-based, so this selects the second record found; in everyCallFails that
    // is "B", which the check later expects as the imported codice.
    list->setCurrentIndex(list->model()->index(1, 0));
    return window;
}

} // namespace

class TestImportUnload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A 60 ms lock deadline holds between tests; the two multi-process tests raise it to 5000 for
    // their own run and put 60 back through a scope guard.
    void initTestCase() { RecordFile::setLockDeadlineMs(60); }
    void cleanupTestCase() { RecordFile::setLockDeadlineMs(5000); }
    // Clearing here as well matters because a failed check inside the everyCallFails loop returns
    // before its own clearFaultHook, which would leave the hook on for the next test.
    void cleanup() { SysIo::clearFaultHook(); }
    void twoWorkstationsLoseNoUnload();
    void putBackBesideUnloadsLosesNothing();
    void everyCallFails_data();
    void everyCallFails();
};

// Each of the two helpers unloads 1 from record 2 one hundred times and reports "done 100"; with
// every read and write under the lock, 300 - 200 gives stock 100 and value 100 * 0,25 = 25,00,
// while a lost update would leave more.
void TestImportUnload::twoWorkstationsLoseNoUnload()
{
    // The helpers wait on each other's lock, so 60 ms would time them out; the guard restores 60
    // even when a check returns early.
    RecordFile::setLockDeadlineMs(5000);
    const auto restore = qScopeGuard([] { RecordFile::setLockDeadlineMs(60); });
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Magazzino.pro"));
    const QByteArray before =
        item("DADO", "7", "1") + item("VITE", "300", "0,25") + item("BULLONE", "7", "1");
    folder.write(QStringLiteral("Magazzino.pro"), before);

    // Both helpers get the same start time, 300 ms ahead, so they begin together after starting up
    // and their unloads overlap.
    const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 300);
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < 2; ++i)
        copies.emplace_back(
            Harness::startHelper({QStringLiteral("--start-at"), startAt, QStringLiteral("--deadline"),
                                  QStringLiteral("60000"), QStringLiteral("unload"), path,
                                  QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("100")}));
    for (auto &p : copies) {
        // The wait of 120 s is longer than the 60 s deadline given to the helpers.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        QCOMPARE(p->readAllStandardOutput().trimmed(), QByteArray("done 100"));
    }
    const QByteArray after = folder.read(QStringLiteral("Magazzino.pro"));
    const int size = Magazzino::layout().recordSize();
    QCOMPARE(after.size(), before.size());
    // Records 1 and 3 must match byte for byte, so no write to record 2 spilled into its
    // neighbours.
    QCOMPARE(after.left(size), before.left(size));
    QCOMPARE(after.mid(2 * size), before.mid(2 * size));
    QCOMPARE(itemAt(after, 2).text(Magazzino::Giacenza), QStringLiteral("100"));
    QCOMPARE(itemAt(after, 2).text(Magazzino::Valore), QStringLiteral("25,00"));
}

// One copy puts back what an unsaved quote took while another unloads the same item: each read
// and write holds the lock, so the stock ends where it began and the other records are untouched.
void TestImportUnload::putBackBesideUnloadsLosesNothing()
{
    RecordFile::setLockDeadlineMs(5000);
    const auto restore = qScopeGuard([] { RecordFile::setLockDeadlineMs(60); });
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Magazzino.pro"));
    const QByteArray before =
        item("DADO", "7", "1") + item("CAVO", "224,5", "0,5") + item("BULLONE", "7", "1");
    folder.write(QStringLiteral("Magazzino.pro"), before);

    const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 300);
    const QStringList common{QStringLiteral("--start-at"), startAt, QStringLiteral("--deadline"),
                             QStringLiteral("60000")};
    std::vector<std::unique_ptr<QProcess>> copies;
    // The unloading copy takes 1,5 from record 2 a hundred times, and the other puts 1,5 back a
    // hundred times while record 2 still holds CAVO; the net is zero, so stock stays 224,5 and
    // value 224,5 * 0,5 = 112,25.
    copies.emplace_back(
        Harness::startHelper(common + QStringList{QStringLiteral("unload"), path, QStringLiteral("2"),
                                                  QStringLiteral("1,5"), QStringLiteral("100")}));
    copies.emplace_back(Harness::startHelper(
        common + QStringList{QStringLiteral("putback"), path, QStringLiteral("2"), QStringLiteral("CAVO"),
                             QStringLiteral("1,5"), QStringLiteral("100")}));
    for (auto &p : copies) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        QCOMPARE(p->readAllStandardOutput().trimmed(), QByteArray("done 100"));
    }
    const QByteArray after = folder.read(QStringLiteral("Magazzino.pro"));
    const int size = Magazzino::layout().recordSize();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(size), before.left(size));
    QCOMPARE(after.mid(2 * size), before.mid(2 * size));
    QCOMPARE(itemAt(after, 2).text(Magazzino::Giacenza), QStringLiteral("224,5"));
    QCOMPARE(itemAt(after, 2).text(Magazzino::Valore), QStringLiteral("112,25"));

    // A record that no longer holds the item is left alone.
    QVERIFY(!StockUnload::putBack(path, 2, QStringLiteral("VITE"), QStringLiteral("1")));
    // A refused putBack leaves the whole file unchanged, byte for byte.
    QCOMPARE(folder.read(QStringLiteral("Magazzino.pro")), after);
}

void TestImportUnload::everyCallFails_data()
{
    // Each (mode, name) pair of kFaultModes becomes one row, so the whole sweep runs once per
    // fault mode.
    QTest::addColumn<FaultMode>("mode");
    for (const auto &[mode, name] : kFaultModes)
        QTest::newRow(name) << mode;
}

// The k-th system call of the import fails, for k = 1, 2, ... until the import gets through
// untouched: either the import is exactly as without a fault, or the access message comes, the
// window closes with nothing for the quote line, and only the item's own record may have changed
// (old or new, never mixed unless its write was cut).
void TestImportUnload::everyCallFails()
{
    QFETCH(FaultMode, mode);
    TestFolder folder;
    FakePlatform platform;
    const QString path = folder.file(QStringLiteral("Magazzino.pro"));
    const QByteArray original = item("A", "7", "1") + item("B", "10", "3") + item("C", "7", "1");
    const int size = Magazzino::layout().recordSize();

    folder.write(QStringLiteral("Magazzino.pro"), original);
    // A fault-free run sets the reference: quantity 4 takes B's stock from 10 to 6, and the file
    // it leaves is what every faulted run that shows no message must equal.
    auto window = readyToImport(path, QStringLiteral("4"));
    WindowTestKit::click(window.get(), QStringLiteral("btnAggiorna"));
    QVERIFY(window->imported());
    QCOMPARE(platform.messages.shown.size(), 0);
    const QByteArray expected = folder.read(QStringLiteral("Magazzino.pro"));
    QCOMPARE(itemAt(expected, 2).text(Magazzino::Giacenza), QStringLiteral("6"));

    int k = 1;
    // Round k fails the k-th system call; the loop ends on the first round in which the injector
    // never fired, meaning the import needed fewer than k calls, and 200 rounds is the upper
    // bound.
    for (;; ++k) {
        QVERIFY2(k < 200, "the import never got through");
        // Each round starts from the original file and a new window, so the rounds do not depend
        // on one another.
        folder.write(QStringLiteral("Magazzino.pro"), original);
        window = readyToImport(path, QStringLiteral("4"));
        platform.messages.clear();
        FaultInjector injector{k, mode};
        // The hook holds the injector by reference; it is cleared at the next step, before the
        // injector goes out of scope at the end of the round.
        SysIo::setFaultHook([&injector](SysIo::Call c) { return injector(c); });
        WindowTestKit::click(window.get(), QStringLiteral("btnAggiorna"));
        SysIo::clearFaultHook();
        const QString where = QStringLiteral("k = %1: ").arg(k);
        const QByteArray after = folder.read(QStringLiteral("Magazzino.pro"));
        QCOMPARE(after.size(), original.size());
        QVERIFY(!window->isVisible());
        if (platform.messages.shown.isEmpty()) {
            // No message was shown, yet the injector reports that its fault had to surface: that
            // failure was passed over as a success.
            QVERIFY2(!injector.mustFail(), qPrintable(where + "a failed call was taken for success"));
            QCOMPARE(after, expected);
            QVERIFY(window->imported());
            QCOMPARE(window->imported()->codice, QStringLiteral("B"));
        } else {
            QVERIFY2(injector.injected(), qPrintable(where + "failed with no fault"));
            QCOMPARE(platform.messages.shown.size(), 1);
            QCOMPARE(platform.messages.shown[0].text, CardMessages::archiveAccess());
            QVERIFY2(!window->imported(), qPrintable(where + "the quote line was filled after a failure"));
            QCOMPARE(after.left(size), original.left(size));
            QCOMPARE(after.mid(2 * size), original.mid(2 * size));
            // A cut write may leave record 2 part old and part new, so the old-or-new check
            // applies only when no short write happened.
            if (!injector.shortWrite)
                QVERIFY2(after == original || after == expected, qPrintable(where + "the item is mixed"));
        }
        if (!injector.injected())
            break;
    }
    // The last round injected nothing, so k - 1 calls were actually failed.
    qInfo("%d calls swept", k - 1);
}

QTEST_MAIN(TestImportUnload)
#include "tst_import_unload.moc"
