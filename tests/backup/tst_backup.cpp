// Snapshots of a program folder and their restore, on real files: what is copied and how it
// checks, when a new snapshot is (not) taken, which folders count as snapshots, what is kept, and
// what a failure leaves behind.

#include "TestFolder.h"
#include "backup/AutomaticBackup.h"
#include "backup/Backup.h"
#include "backup/BackupRetention.h"
#include "backup/BackupSettings.h"
#include "core/RecordFile.h"
#include "core/SysIo.h"
#include "customers/ClientiRecord.h"
#include "platform/Platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Backup;

namespace {

// R is the size of one customer record; records(count, seed) makes count records, each R bytes of
// a single value counting up from seed, so records(3, 'a') is R bytes of 'a', then 'b', then 'c'.
const int R = Clienti::layout().recordSize();

QByteArray records(int count, char seed)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += QByteArray(R, char(seed + i));
    return out;
}

// Hex SHA-256 of the bytes, in the form compared against each manifest entry's sha256 below.
QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A program folder with every kind of file a snapshot takes, and some it leaves.
void fill(const TestFolder &f)
{
    f.write(QStringLiteral("Clienti.pro"), records(3, 'a'));
    f.write(QStringLiteral("2025.pre"), QByteArray(2 * 11000, 'q'));
    f.write(QStringLiteral("2025.sca"), QByteArray(700, 's'));
    f.write(QStringLiteral("Taccuino.ini"), "[Dati]\r\nRagione=Ferramenta Rossi\r\n");
    f.write(QStringLiteral("Logo.bmp"), "BM-logo");
    f.write(QStringLiteral("unins000.dll"), "password");
    f.write(QStringLiteral("Clienti.xls"), "export");
    f.write(QStringLiteral("Preventivo 12.pdf"), "%PDF");
    f.write(QStringLiteral("IT01234567890_00001.xml"), "<fattura/>");
}

// The names fill() gives that a snapshot is expected to take, already in sorted order because
// tests compare them with sorted name lists; the spreadsheet export, the PDF and the XML invoice
// are left out.
const QStringList kTaken = {QStringLiteral("2025.pre"),     QStringLiteral("2025.sca"),
                            QStringLiteral("Clienti.pro"),  QStringLiteral("Logo.bmp"),
                            QStringLiteral("Taccuino.ini"), QStringLiteral("unins000.dll")};

QList<Snapshot> snapshotsOf(const TestFolder &f)
{
    return SnapshotStore(storeFolder(f.path())).list();
}

// Shorthand for takeSnapshot on the test folder; when no time is given a null QDateTime is passed
// as the request's now.
SnapshotOutcome snap(const TestFolder &f, bool onlyIfChanged = false, const QDateTime &now = {})
{
    SnapshotRequest r;
    r.onlyIfChanged = onlyIfChanged;
    r.now = now;
    return takeSnapshot(f.path(), r);
}

// Sets both access and modification time to one fixed second count, so a file looks older than any
// snapshot taken now; a failed QVERIFY here returns only from this helper.
void setOldTime(const QString &path)
{
    const struct timespec times[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

// Maps every plain file of the program folder, hidden ones too, to its bytes; QDir::Files leaves
// out subfolders, so the snapshot store itself is never part of the comparison.
QMap<QString, QByteArray> contents(const TestFolder &f)
{
    QMap<QString, QByteArray> out;
    for (const QString &name : QDir(f.path()).entryList(QDir::Files | QDir::Hidden))
        out.insert(name, f.read(name));
    return out;
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Standard locations point to test-only paths, so the test writes nothing into the user's real
    // ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The fault hook is cleared after every test, so a check that fails before the test clears it
    // cannot leak injected errors into the next test.
    void cleanup() { SysIo::clearFaultHook(); }
    void snapshotCopiesEveryFileByteForByte();
    void newSnapshotOnlyAfterAChange_data();
    void newSnapshotOnlyAfterAChange();
    void unchangedFilesAreLinkedNotCopied();
    void aFileChangedJustBeforeASnapshotIsReadOnce_data();
    void aFileChangedJustBeforeASnapshotIsReadOnce();
    void halfMadeFoldersAreNoSnapshots_data();
    void halfMadeFoldersAreNoSnapshots();
    void clearingHalfMadeFoldersKeepsWhatMayBeWhole_data();
    void clearingHalfMadeFoldersKeepsWhatMayBeWhole();
    void retentionTable_data();
    void retentionTable();
    void retentionOverSimulatedDays();
    void retentionWaitsForLimitsItCanRead();
    void restoreGivesBackTheFiles();
    void restoreOneArchive();
    void restoreClearsWhatAStoppedRestoreLeft();
    void restoreOfASnapshotBeyondTheLimits();
    void damagedSnapshotIsRefused_data();
    void damagedSnapshotIsRefused();
    void restoreRefusedWhileAnArchiveIsInUse();
    void largeArchiveInPieces_data();
    void largeArchiveInPieces();
    void failureKeepsOlderSnapshots_data();
    void failureKeepsOlderSnapshots();
    void folderThatCannotBeListedIsAFailure_data();
    void folderThatCannotBeListedIsAFailure();
    void snapshotTakesRegularFilesAndLinksToThem();
    void secondFolder();
};

void TestBackup::snapshotCopiesEveryFileByteForByte()
{
    TestFolder f;
    fill(f);
    const SnapshotOutcome out = snap(f);
    QCOMPARE(out.status, SnapshotOutcome::Status::Taken);
    const QList<Snapshot> list = snapshotsOf(f);
    QCOMPARE(list.size(), 1);
    const Snapshot &s = list.first();
    QCOMPARE(s.name, out.name);
    QVERIFY(SnapshotStore::hasSnapshotName(s.name));
    QStringList names;
    for (const FileEntry &e : s.manifest.files) {
        names.append(e.name);
        const QByteArray original = f.read(e.name);
        QFile copy(QDir(s.path).filePath(e.name));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(e.sha256, sha(original));
        QCOMPARE(sha(copy.readAll()), sha(original));
        QCOMPARE(e.size, original.size());
    }
    names.sort();
    QCOMPARE(names, kTaken);
    // fill() wrote three records into Clienti.pro, so its entry counts 3; the settings file has no
    // record layout and counts -1.
    QCOMPARE(s.manifest.find(QStringLiteral("Clienti.pro"))->records, 3);
    QCOMPARE(s.manifest.find(QStringLiteral("Taccuino.ini"))->records, -1);
    QCOMPARE(s.manifest.reason, Reason::Manual);
    QVERIFY(verify(s.path).isEmpty());
    // Nothing but the copies and the manifest in the folder (no temporary file left).
    QCOMPARE(QDir(s.path).entryList(QDir::Files | QDir::Hidden).size(), kTaken.size() + 1);
}

void TestBackup::newSnapshotOnlyAfterAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("taken");
    // Only a change to a file the snapshot takes counts: with nothing touched, or only the export
    // Clienti.xls rewritten, the second request gives Unchanged.
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("a record overwritten at once, same size") << "overwrite" << true;
    QTest::newRow("a record appended") << "append" << true;
    QTest::newRow("an archive added") << "add" << true;
    QTest::newRow("an archive removed") << "remove" << true;
    QTest::newRow("only the time") << "time" << true;
    QTest::newRow("an export written") << "export" << false;
}

void TestBackup::newSnapshotOnlyAfterAChange()
{
    QFETCH(QString, change);
    QFETCH(bool, taken);
    TestFolder f;
    fill(f);
    // The first request is taken even with onlyIfChanged set, since no earlier snapshot exists to
    // compare with.
    QCOMPARE(snap(f, true).status, SnapshotOutcome::Status::Taken);
    // Right after the copy, within the same tick of the file system's clock: the content decides.
    if (change == QLatin1String("overwrite")) {
        QFile c(f.file(QStringLiteral("Clienti.pro")));
        QVERIFY(c.open(QIODevice::ReadWrite));
        // Seeking to R overwrites the second record in place, so size and, within the same clock
        // tick, time can match the copy and only the content differs.
        c.seek(R);
        c.write(QByteArray(R, 'z'));
    } else if (change == QLatin1String("append")) {
        QFile c(f.file(QStringLiteral("Clienti.pro")));
        QVERIFY(c.open(QIODevice::Append));
        c.write(QByteArray(R, 'z'));
    } else if (change == QLatin1String("add")) {
        f.write(QStringLiteral("2026.sca"), QByteArray(700, 't'));
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(f.file(QStringLiteral("2025.sca"))));
    } else if (change == QLatin1String("time")) {
        setOldTime(f.file(QStringLiteral("Logo.bmp")));
    } else if (change == QLatin1String("export")) {
        f.write(QStringLiteral("Clienti.xls"), "another export");
    }
    const SnapshotOutcome second = snap(f, true);
    QCOMPARE(second.status, taken ? SnapshotOutcome::Status::Taken : SnapshotOutcome::Status::Unchanged);
    QCOMPARE(snapshotsOf(f).size(), taken ? 2 : 1);
    // The new snapshot's file count follows the change: 6 taken files plus one for "add" makes 7,
    // minus one for "remove" makes 5.
    if (taken)
        QCOMPARE(snapshotsOf(f).last().manifest.files.size(),
                 kTaken.size() + (change == QLatin1String("add")) - (change == QLatin1String("remove")));
}

void TestBackup::unchangedFilesAreLinkedNotCopied()
{
    TestFolder f;
    fill(f);
    // All taken files get an old time before the first snapshot, so the later rewrite of 2025.sca
    // is the only file whose time moves.
    for (const QString &name : kTaken)
        setOldTime(f.file(name));
    const QString first = snap(f).name;
    f.write(QStringLiteral("2025.sca"), QByteArray(1400, 't'));
    const QString second = snap(f).name;
    const QDir store(storeFolder(f.path()));
    const auto inode = [&](const QString &snapshot, const QString &name) {
        struct stat st;
        return ::stat(QFile::encodeName(store.filePath(snapshot + u'/' + name)).constData(), &st) == 0
                   ? st.st_ino
                   : ino_t(0);
    };
    // Equal inode numbers mean the unchanged file is a hard link shared by both snapshots; the
    // rewritten 2025.sca must be a separate copy.
    QCOMPARE(inode(second, QStringLiteral("Clienti.pro")), inode(first, QStringLiteral("Clienti.pro")));
    QVERIFY(inode(second, QStringLiteral("2025.sca")) != inode(first, QStringLiteral("2025.sca")));
    // Removing the older snapshot leaves the newer one whole.
    QVERIFY(SnapshotStore(store.path()).remove(first));
    QCOMPARE(snapshotsOf(f).size(), 1);
    QVERIFY(verify(store.filePath(second)).isEmpty());
    // The newer snapshot still restores after the older is removed, giving back the 1400 bytes
    // written between the two snapshots.
    QCOMPARE(restore(f.path(), second).status, RestoreOutcome::Status::Restored);
    QCOMPARE(f.read(QStringLiteral("2025.sca")), QByteArray(1400, 't'));
}

void TestBackup::aFileChangedJustBeforeASnapshotIsReadOnce_data()
{
    // What happens to the file after the check that read it; whether the next check must read it.
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("mustRead");
    QTest::newRow("left alone") << "nothing" << false;
    QTest::newRow("rewritten with the same size and time") << "rewritten" << true;
    QTest::newRow("replaced by a file of the same bytes and time") << "replaced" << true;
}

void TestBackup::aFileChangedJustBeforeASnapshotIsReadOnce()
{
    QFETCH(QString, then);
    QFETCH(bool, mustRead);
    TestFolder f;
    fill(f);
    // Saved just before the snapshot at closing: its time alone cannot tell a change after the copy.
    const QDateTime saved = QDateTime::currentDateTime();
    // The snapshot is stamped with the same moment the files were saved, which is the case where
    // times alone cannot show a later change.
    const QString name = snap(f, false, saved).name;
    const auto last = SnapshotStore::open(QDir(storeFolder(f.path())).filePath(name));
    QVERIFY(last);
    // The next start, a while later, reads it once and finds it unchanged.
    struct Later : Clock
    {
        QDateTime at;
        QDateTime now() const override { return at; }
    } later;
    later.at = saved.addSecs(10);
    // The whole environment is swapped in and the previous one put back right after, so only this
    // one call sees the fake clock.
    const Environment before = env();
    Environment withClock = before;
    withClock.clock = &later;
    Environment::install(withClock);
    const bool changedAtStart = changedSince(f.path(), *last);
    Environment::install(before);
    QVERIFY(!changedAtStart);
    // The check leaves a marker file named .contenuti-letti in the store, recording that it has
    // read the contents once.
    QVERIFY(QFileInfo::exists(QDir(storeFolder(f.path())).filePath(QStringLiteral(".contenuti-letti"))));

    const QString path = f.file(QStringLiteral("Clienti.pro"));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    // The file's original access and modification times are kept to be put back after it is
    // altered, so only a content read can tell the change.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    QByteArray bytes = f.read(QStringLiteral("Clienti.pro"));
    if (then == QLatin1String("rewritten")) {
        // Flipping one bit of byte 5 changes the content but keeps the size, and the times are put
        // back below.
        bytes[5] = char(bytes[5] ^ 1);
        f.write(QStringLiteral("Clienti.pro"), bytes);
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
    } else if (then == QLatin1String("replaced")) {
        // The same bytes and times are written to a new file that is renamed over the archive, so
        // only the file's identity changes, not its size, time or content.
        f.write(QStringLiteral("nuovo"), bytes);
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(f.file(QStringLiteral("nuovo"))).constData(), times,
                            0) == 0);
        QVERIFY(::rename(QFile::encodeName(f.file(QStringLiteral("nuovo"))).constData(),
                         QFile::encodeName(path).constData()) == 0);
    }
    // A read now fails: a check that needs to read says "changed", one that need not says nothing.
    SysIo::setFaultHook([](SysIo::Call c) { return c == SysIo::Call::PRead ? EIO : 0; });
    const bool changed = changedSince(f.path(), *last);
    SysIo::clearFaultHook();
    QCOMPARE(changed, mustRead);
    // And what it decides holds: the rewritten file makes a snapshot with its new content.
    const SnapshotOutcome next = snap(f, true);
    // Only the rewritten file has new bytes; the replaced one carries the same bytes, so its
    // snapshot request finds nothing changed.
    QCOMPARE(next.status, then == QLatin1String("rewritten") ? SnapshotOutcome::Status::Taken
                                                             : SnapshotOutcome::Status::Unchanged);
    if (next.status == SnapshotOutcome::Status::Taken)
        QCOMPARE(SnapshotStore::open(QDir(storeFolder(f.path())).filePath(next.name))
                     ->manifest.find(QStringLiteral("Clienti.pro"))
                     ->sha256,
                 sha(bytes));
}

void TestBackup::halfMadeFoldersAreNoSnapshots_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("no manifest") << "remove";
    QTest::newRow("manifest cut short") << "cut";
    QTest::newRow("manifest with one byte changed") << "byte";
    QTest::newRow("manifest naming a path outside") << "path";
}

void TestBackup::halfMadeFoldersAreNoSnapshots()
{
    QFETCH(QString, damage);
    TestFolder f;
    fill(f);
    const QString name = snap(f).name;
    const QString manifest = QDir(storeFolder(f.path())).filePath(name + QStringLiteral("/MANIFEST"));
    QFile m(manifest);
    QVERIFY(m.open(QIODevice::ReadOnly));
    QByteArray bytes = m.readAll();
    m.close();
    // An empty result stands for the manifest being removed, the branch taken below when bytes is
    // empty.
    if (damage == QLatin1String("remove"))
        bytes.clear();
    else if (damage == QLatin1String("cut"))
        bytes.chop(20);
    else if (damage == QLatin1String("byte"))
        bytes[bytes.indexOf("\"size\":") + 7] = '9';
    else if (damage == QLatin1String("path"))
        bytes.replace("\"name\":\"Logo.bmp\"", "\"name\":\"../Logo.bmp\"");
    if (bytes.isEmpty()) {
        QVERIFY(QFile::remove(manifest));
    } else {
        QFile w(manifest);
        QVERIFY(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(bytes);
    }
    // A folder the user made there is not ours to remove.
    QVERIFY(QDir(storeFolder(f.path())).mkdir(QStringLiteral("Vecchie copie")));

    // The damaged folder is left out of the list, refused by restore as Damaged, and reported by
    // verify.
    QVERIFY(snapshotsOf(f).isEmpty());
    QCOMPARE(restore(f.path(), name).status, RestoreOutcome::Status::Damaged);
    QVERIFY(!verify(QDir(storeFolder(f.path())).filePath(name)).isEmpty());
    // The next snapshot clears it away (and may take its name, in the same second).
    const SnapshotOutcome next = snap(f);
    QCOMPARE(next.status, SnapshotOutcome::Status::Taken);
    QStringList left = QDir(storeFolder(f.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The store holds only the new snapshot and the user's folder; QDir sorts by name, so the
    // digit-led snapshot name comes before "Vecchie copie".
    QCOMPARE(left, (QStringList{next.name, QStringLiteral("Vecchie copie")}));
    QCOMPARE(snapshotsOf(f).size(), 1);
    QVERIFY(verify(snapshotsOf(f).first().path).isEmpty());
}

// Clearing half-made folders removes only what is surely half-made: a snapshot whose manifest
// cannot be read at that moment stays, and a link named like a snapshot is neither followed nor
// removed.
void TestBackup::clearingHalfMadeFoldersKeepsWhatMayBeWhole_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("errorNumber");
    QTest::newRow("no file handle left") << int(SysIo::Call::Open) << EMFILE;
    QTest::newRow("disk failing") << int(SysIo::Call::PRead) << EIO;
}

void TestBackup::clearingHalfMadeFoldersKeepsWhatMayBeWhole()
{
    QFETCH(int, call);
    QFETCH(int, errorNumber);
    TestFolder f;
    fill(f);
    const QString name = snap(f).name;
    const QString store = storeFolder(f.path());
    TestFolder elsewhere;
    elsewhere.write(QStringLiteral("Lettera.odt"), "cara");
    // A symbolic link named like a snapshot points at a folder outside the store holding a file of
    // its own.
    QVERIFY(QFile::link(elsewhere.path(), QDir(store).filePath(QStringLiteral("2020-01-01_000000"))));

    // Every call of the chosen kind fails with the chosen errno while half-made folders are
    // cleared, so no manifest can be read during that pass.
    SysIo::setFaultHook([&](SysIo::Call c) { return int(c) == call ? errorNumber : 0; });
    const QStringList failed = SnapshotStore(store).removeIncomplete();
    SysIo::clearFaultHook();
    // No entry is returned, the real snapshot is still listed and whole, the link is still a link,
    // and the file it points to is untouched.
    QVERIFY(failed.isEmpty());
    QCOMPARE(snapshotsOf(f).size(), 1);
    QCOMPARE(snapshotsOf(f).first().name, name);
    QVERIFY(verify(snapshotsOf(f).first().path).isEmpty());
    QCOMPARE(elsewhere.read(QStringLiteral("Lettera.odt")), QByteArray("cara"));
    QVERIFY(QFileInfo(QDir(store).filePath(QStringLiteral("2020-01-01_000000"))).isSymLink());
}

void TestBackup::retentionTable_data()
{
    QTest::addColumn<QStringList>("snapshots"); // "yyyy-MM-dd" (+ "*" before a restore)
    QTest::addColumn<int>("keepLast");
    QTest::addColumn<int>("keepMonths");
    QTest::addColumn<QStringList>("removed");
    // clang-format off
    QTest::newRow("fewer than the limit") << QStringList{"2026-12-01", "2026-12-02"} << 14 << 12 << QStringList{};
    // Keeping the last two keeps 12-03 and 12-02; the newest of each month adds 11-25 and 10-20,
    // so 12-01, 11-03 and 10-01 go.
    QTest::newRow("last two and the newest of each month")
        << QStringList{"2026-10-01", "2026-10-20", "2026-11-03", "2026-11-25", "2026-12-01", "2026-12-02", "2026-12-03"}
        << 2 << 12 << QStringList{"2026-12-01", "2026-11-03", "2026-10-01"};
    // With a three-month window counted back from 13 December 2026, December, November and October
    // are in and September's snapshot is removed.
    QTest::newRow("a month beyond the limit goes")
        << QStringList{"2026-09-30", "2026-10-20", "2026-12-03"} << 1 << 3 << QStringList{"2026-09-30"};
    // Starred snapshots are neither removed nor counted toward keepLast, so 12-03 is the one kept
    // by count and, with no months kept, 12-01 goes.
    QTest::newRow("before a restore: never removed, not counted")
        << QStringList{"2026-01-05*", "2026-12-01", "2026-12-02*", "2026-12-03"} << 1 << 0
        << QStringList{"2026-12-01"};
    // With keepLast 0 only the newest of each month stays, 12-02 and 11-02, so 12-01 and 11-01 go.
    QTest::newRow("nothing kept by count, months only")
        << QStringList{"2026-11-01", "2026-11-02", "2026-12-01", "2026-12-02"} << 0 << 12
        << QStringList{"2026-12-01", "2026-11-01"};
    // clang-format on
}

void TestBackup::retentionTable()
{
    QFETCH(QStringList, snapshots);
    QFETCH(int, keepLast);
    QFETCH(int, keepMonths);
    QFETCH(QStringList, removed);
    QList<Kept> kept;
    for (QString s : snapshots) {
        const bool before = s.endsWith(u'*');
        s.remove(u'*');
        // Each date becomes a noon time, with the flag saying whether the snapshot was taken
        // before a restore.
        kept.append(Kept{s, QDateTime(QDate::fromString(s, Qt::ISODate), QTime(12, 0)), before});
    }
    // Retention is judged as of a fixed day, 13 December 2026, so the month window is the same on
    // every run.
    QStringList got = toRemove(kept, keepLast, keepMonths, QDate(2026, 12, 13));
    got.sort();
    removed.sort();
    QCOMPARE(got, removed);
}

void TestBackup::retentionOverSimulatedDays()
{
    TestFolder f;
    f.write(QStringLiteral("Clienti.pro"), records(2, 'a'));
    const QDate first(2025, 11, 20), last(2026, 12, 13);
    QString beforeRestore;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        // Rewriting the settings with the day's date makes every day a change, so each daily
        // onlyIfChanged request is taken.
        f.write(QStringLiteral("Taccuino.ini"), d.toString(Qt::ISODate).toLatin1());
        QCOMPARE(snap(f, true, QDateTime(d, QTime(18, 30))).status, SnapshotOutcome::Status::Taken);
        if (d == QDate(2025, 11, 24)) {
            SnapshotRequest r;
            r.reason = Reason::BeforeRestore;
            r.now = QDateTime(d, QTime(19, 0));
            // The before-restore snapshot is taken half an hour after that day's daily one, so the
            // two have different names.
            beforeRestore = takeSnapshot(f.path(), r).name;
        }
    }
    // The expected set reflects limits of the last 14 snapshots and 12 months: 13 December back to
    // 30 November, plus the last day of each month from November 2026 back to January 2026, plus
    // the before-restore one; all of November 2025 goes.
    QStringList expected{beforeRestore};
    for (int i = 0; i < 14; ++i)
        expected.append(
            QDateTime(last.addDays(-i), QTime(18, 30)).toString(QStringLiteral("yyyy-MM-dd_HHmmss")));
    // The newest of each of the twelve months up to December 2026: the last day of each month.
    for (int m = 1; m < 12; ++m) {
        const QDate monthStart = QDate(2026, 12, 1).addMonths(-m);
        expected.append(QDateTime(monthStart.addDays(monthStart.daysInMonth() - 1), QTime(18, 30))
                            .toString(QStringLiteral("yyyy-MM-dd_HHmmss")));
    }
    expected.removeDuplicates(); // 30 November is both
    expected.sort();
    QStringList got;
    for (const Snapshot &s : snapshotsOf(f))
        got.append(s.name);
    got.sort();
    QCOMPARE(got, expected);
}

// Settings that cannot be read (here a folder under their name, which the snapshot leaves out)
// give no limits: nothing is removed by the defaults until the settings read again.
void TestBackup::retentionWaitsForLimitsItCanRead()
{
    TestFolder f;
    // A folder with the settings file's name makes the settings unreadable; the snapshot does not
    // take it.
    QVERIFY(QDir(f.path()).mkdir(QStringLiteral("Taccuino.ini")));
    for (int day = 1; day <= 16; ++day) {
        f.write(QStringLiteral("Clienti.pro"), records(2, char('a' + day)));
        QCOMPARE(snap(f, false, QDateTime(QDate(2026, 3, day), QTime(18, 30))).status,
                 SnapshotOutcome::Status::Taken);
    }
    QCOMPARE(snapshotsOf(f).size(), 16);
    QVERIFY(QDir(f.path()).rmdir(QStringLiteral("Taccuino.ini")));
    f.write(QStringLiteral("Taccuino.ini"), "[Dati]\r\n");
    f.write(QStringLiteral("Clienti.pro"), records(2, 'z'));
    QCOMPARE(snap(f, false, QDateTime(QDate(2026, 3, 17), QTime(18, 30))).status,
             SnapshotOutcome::Status::Taken);
    // Once the settings read again without a backup section, the seventeenth snapshot lets
    // retention run and 17 drop to the 14 that the test expects.
    QCOMPARE(snapshotsOf(f).size(), 14);
}

void TestBackup::restoreGivesBackTheFiles()
{
    TestFolder f;
    fill(f);
    const QMap<QString, QByteArray> before = contents(f);
    const QString name = snap(f).name;
    f.write(QStringLiteral("Clienti.pro"), records(5, 'k'));
    QVERIFY(QFile::remove(f.file(QStringLiteral("2025.pre"))));
    f.write(QStringLiteral("Taccuino.ini"), "[Dati]\r\nRagione=Altro\r\n");
    const QMap<QString, QByteArray> changed = contents(f);

    const RestoreOutcome out = restore(f.path(), name);
    QCOMPARE(out.status, RestoreOutcome::Status::Restored);
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    // After the restore the whole folder matches the state before the changes, including the
    // removed 2025.pre, and the files the snapshot does not take are as they were.
    QCOMPARE(contents(f), before);
    // The state before the restore is a snapshot of its own, byte for byte.
    const auto kept = SnapshotStore::open(QDir(storeFolder(f.path())).filePath(out.beforeRestore));
    QVERIFY(kept);
    QCOMPARE(kept->manifest.reason, Reason::BeforeRestore);
    // The before-restore snapshot holds the changed state, in which 2025.pre had been removed, so
    // it has no entry for it.
    QVERIFY(!kept->manifest.find(QStringLiteral("2025.pre")));
    for (const FileEntry &e : kept->manifest.files)
        QCOMPARE(e.sha256, sha(changed.value(e.name)));
    // And it can be put back in turn.
    QCOMPARE(restore(f.path(), out.beforeRestore).status, RestoreOutcome::Status::Restored);
    QMap<QString, QByteArray> again = contents(f);
    // 2025.pre is set to its earlier bytes on both sides, so the comparison leaves out whatever
    // the restore does with a file its snapshot lacks.
    again.insert(QStringLiteral("2025.pre"), before.value(QStringLiteral("2025.pre"))); // not in that one
    QMap<QString, QByteArray> expected = changed;
    expected.insert(QStringLiteral("2025.pre"), before.value(QStringLiteral("2025.pre")));
    QCOMPARE(again, expected);
}

// The limits may have shrunk since the snapshot was made (or its month gone out of them): the
// snapshot of the present state taken first must not remove it before it is read.
// A restore killed half-way leaves its staged copies (and their temporary files) beside the
// archives; the next restore takes them away, and nothing else.
void TestBackup::restoreClearsWhatAStoppedRestoreLeft()
{
    TestFolder f;
    fill(f);
    const QString name = snap(f).name;
    // The first list holds names the test expects a stopped restore to have left (a staged copy,
    // and a temporary file of a staged copy); the second holds look-alikes that must stay.
    const QStringList leftovers = {QStringLiteral(".2025.sca.ripristino"),
                                   QStringLiteral("..Clienti.pro.ripristino.a1B2c3.tmp")};
    const QStringList kept = {QStringLiteral(".Clienti.pro.a1B2c3.tmp"), QStringLiteral("Nota.ripristino"),
                              QStringLiteral(".ripristino")};
    for (const QString &file : leftovers + kept)
        f.write(file, "left");
    // Restoring one archive is enough to clear the leftovers, including one for 2025.sca.
    QCOMPARE(restore(f.path(), name, QStringLiteral("Clienti.pro")).status, RestoreOutcome::Status::Restored);
    for (const QString &file : leftovers)
        QVERIFY2(!QFile::exists(f.file(file)), qPrintable(file));
    for (const QString &file : kept)
        QCOMPARE(f.read(file), QByteArray("left"));
}

void TestBackup::restoreOfASnapshotBeyondTheLimits()
{
    TestFolder f;
    fill(f);
    const QByteArray old = f.read(QStringLiteral("Clienti.pro"));
    // The oldest snapshot is dated three months back, outside the one-month limit set below.
    const QString oldest = snap(f, false, QDateTime::currentDateTime().addMonths(-3)).name;
    f.write(QStringLiteral("Clienti.pro"), records(4, 'm'));
    const QString newest = snap(f).name;
    // The new settings keep one copy and one month, which would remove the oldest snapshot as soon
    // as retention runs.
    f.write(QStringLiteral("Taccuino.ini"),
            "[Copie di sicurezza]\r\nCopie da tenere=1\r\nMesi da tenere=1\r\n");
    f.write(QStringLiteral("Clienti.pro"), records(2, 'z'));

    const RestoreOutcome out = restore(f.path(), oldest, QStringLiteral("Clienti.pro"));
    QCOMPARE(out.status, RestoreOutcome::Status::Restored);
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(f.read(QStringLiteral("Clienti.pro")), old);
    // The limits hold again once the restore is done.
    QStringList left;
    for (const Snapshot &s : snapshotsOf(f))
        left.append(s.name);
    // Once the restore is over the limits apply: the oldest is gone, and the newest and the
    // before-restore snapshot stay.
    QCOMPARE(left, (QStringList{newest, out.beforeRestore}));
}

void TestBackup::restoreOneArchive()
{
    TestFolder f;
    fill(f);
    const QByteArray customers = f.read(QStringLiteral("Clienti.pro"));
    const QString name = snap(f).name;
    f.write(QStringLiteral("Clienti.pro"), records(1, 'x'));
    f.write(QStringLiteral("2025.sca"), "changed");
    const RestoreOutcome out = restore(f.path(), name, QStringLiteral("Clienti.pro"));
    QCOMPARE(out.status, RestoreOutcome::Status::Restored);
    QCOMPARE(out.restored, QStringList{QStringLiteral("Clienti.pro")});
    QCOMPARE(f.read(QStringLiteral("Clienti.pro")), customers);
    QCOMPARE(f.read(QStringLiteral("2025.sca")), QByteArray("changed"));
    // Asking for an archive the snapshot does not hold fails instead of being restored.
    QCOMPARE(restore(f.path(), name, QStringLiteral("Fornitori.pro")).status, RestoreOutcome::Status::Failed);
}

void TestBackup::damagedSnapshotIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("file");
    QTest::newRow("one byte altered") << "byte"
                                      << "Taccuino.ini";
    QTest::newRow("a file cut short") << "cut"
                                      << "Taccuino.ini";
    QTest::newRow("a file missing") << "missing"
                                    << "Taccuino.ini";
    // Large enough to be copied by the kernel while another thread hashes it.
    QTest::newRow("one byte altered in a large archive") << "byte"
                                                         << "2025.pre";
    QTest::newRow("a large archive cut short") << "cut"
                                               << "2025.pre";
}

void TestBackup::damagedSnapshotIsRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, file);
    TestFolder f;
    fill(f);
    // 2025.pre is enlarged to 600 KiB so its copy takes the large-file path.
    f.write(QStringLiteral("2025.pre"), QByteArray(600 * 1024, 'q'));
    const QString name = snap(f).name;
    f.write(QStringLiteral("Clienti.pro"), records(4, 'm'));
    f.write(QStringLiteral("Logo.bmp"), "new logo");
    const QMap<QString, QByteArray> present = contents(f);
    // Taccuino.ini comes late in the manifest (files that check are staged before it is met),
    // 2025.pre first.
    const QString victim = QDir(storeFolder(f.path())).filePath(name + u'/' + file);
    QFile v(victim);
    if (damage == QLatin1String("missing")) {
        QVERIFY(v.remove());
    } else {
        QVERIFY(v.open(QIODevice::ReadWrite));
        QByteArray bytes = v.readAll();
        if (damage == QLatin1String("byte"))
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
        else
            bytes.chop(1);
        // The damaged bytes are written back into the same file, truncated first, so the copy
        // keeps its place in the snapshot.
        QVERIFY(v.resize(0));
        v.write(bytes);
        v.close();
    }
    QVERIFY(!verify(QDir(storeFolder(f.path())).filePath(name)).isEmpty());
    const RestoreOutcome out = restore(f.path(), name);
    QCOMPARE(out.status, RestoreOutcome::Status::Damaged);
    QVERIFY2(out.error.contains(file), qPrintable(out.error));
    QCOMPARE(contents(f), present); // no staged file left, nothing replaced
    // A refused restore leaves no before-restore snapshot, only the one taken above.
    QCOMPARE(snapshotsOf(f).size(), 1);
}

void TestBackup::restoreRefusedWhileAnArchiveIsInUse()
{
    TestFolder f;
    fill(f);
    const QString name = snap(f).name;
    f.write(QStringLiteral("2025.sca"), "in use");
    const QMap<QString, QByteArray> present = contents(f);
    // Another handle holds 2025.sca open for writing, so the restore cannot get its lock.
    RecordFile other(f.file(QStringLiteral("2025.sca")), 1);
    other.openOrCreate(RecordFile::Access::Write);
    const int deadline = RecordFile::lockDeadlineMs();
    // The lock wait is cut to 200 ms so the test does not wait the full deadline; the old value is
    // put back right after.
    RecordFile::setLockDeadlineMs(200);
    const RestoreOutcome out = restore(f.path(), name);
    RecordFile::setLockDeadlineMs(deadline);
    QCOMPARE(out.status, RestoreOutcome::Status::Busy);
    QVERIFY(out.error.contains(QStringLiteral("2025.sca")));
    other.close();
    QCOMPARE(contents(f), present);
    QCOMPARE(snapshotsOf(f).size(), 1);
}

void TestBackup::largeArchiveInPieces_data()
{
    // The kernel copies a large file in pieces, each written out to the disk while the next is
    // copied and the whole is hashed on another thread.
    QTest::addColumn<int>("size");
    // 16 << 20 is 16 MiB, 16 777 216 bytes; the second row is two such pieces plus 4097 bytes, 33
    // 558 529 in all.
    QTest::newRow("exactly one piece") << (16 << 20);
    QTest::newRow("several pieces and a tail") << (2 * (16 << 20) + 4097);
}

void TestBackup::largeArchiveInPieces()
{
    QFETCH(int, size);
    TestFolder f;
    fill(f);
    QByteArray quotes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        quotes[i] = char((qint64(i) * 7919) >> 5);
    f.write(QStringLiteral("2025.pre"), quotes);
    const SnapshotOutcome first = snap(f);
    QCOMPARE(first.status, SnapshotOutcome::Status::Taken);
    const auto taken = SnapshotStore::open(QDir(storeFolder(f.path())).filePath(first.name));
    QVERIFY(taken);
    QCOMPARE(taken->manifest.find(QStringLiteral("2025.pre"))->sha256, sha(quotes));
    // The store is the Backup folder inside the program folder, so the copy is read by its path
    // relative to the test folder.
    QCOMPARE(sha(f.read(QStringLiteral("Backup/%1/2025.pre").arg(first.name))), sha(quotes));

    // Changed in its last piece: the state before and the restored one are both exact.
    QByteArray changed = quotes;
    // Only the last byte changes, which falls in the final piece, or the tail in the second row.
    changed[size - 1] = char(changed[size - 1] ^ 0x55);
    f.write(QStringLiteral("2025.pre"), changed);
    const RestoreOutcome out = restore(f.path(), first.name, QStringLiteral("2025.pre"));
    QCOMPARE(out.status, RestoreOutcome::Status::Restored);
    QCOMPARE(f.read(QStringLiteral("2025.pre")), quotes);
    const auto before = SnapshotStore::open(QDir(storeFolder(f.path())).filePath(out.beforeRestore));
    QVERIFY(before);
    QCOMPARE(before->manifest.find(QStringLiteral("2025.pre"))->sha256, sha(changed));
    QVERIFY(verify(before->path).isEmpty());

    // The disk fills up at the sync of the piece-wise copy: nothing half-made stays.
    f.write(QStringLiteral("2025.pre"), changed);
    SysIo::setFaultHook([](SysIo::Call c) { return c == SysIo::Call::FDataSync ? ENOSPC : 0; });
    const SnapshotOutcome full = snap(f);
    SysIo::clearFaultHook();
    QCOMPARE(full.status, SnapshotOutcome::Status::Failed);
    QVERIFY2(full.error.contains(QStringLiteral("2025.pre")) &&
                 full.error.contains(QStringLiteral("disco pieno")),
             qPrintable(full.error));
    QStringList left = QDir(storeFolder(f.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // After the failed snapshot only the two whole snapshots remain, and neither holds a leftover
    // .tmp file.
    QCOMPARE(left, (QStringList{first.name, out.beforeRestore}));
    for (const QString &name : left)
        QCOMPARE(QDir(QDir(storeFolder(f.path())).filePath(name))
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral(".tmp")),
                 QStringList());
}

void TestBackup::failureKeepsOlderSnapshots_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("fromCall"); // which call of that kind fails
    QTest::addColumn<QString>("said"); // in the user's language, not the system's English
    const QString full = QStringLiteral("disco pieno");
    // fromCall counts calls of one kind, so 4 makes the fourth pwrite of the snapshot fail while
    // the first three go through.
    QTest::newRow("disk full during the first copy") << ENOSPC << int(SysIo::Call::PWrite) << 1 << full;
    QTest::newRow("disk full during a later copy") << ENOSPC << int(SysIo::Call::PWrite) << 4 << full;
    QTest::newRow("disk full at the sync") << ENOSPC << int(SysIo::Call::FDataSync) << 3 << full;
    QTest::newRow("read-only Backup folder")
        << EROFS << int(SysIo::Call::Open) << 1 << QStringLiteral("disco in sola lettura");
    QTest::newRow("no permission on Backup")
        << EACCES << int(SysIo::Call::Open) << 1 << QStringLiteral("permesso negato");
    QTest::newRow("some other failure") << EIO << int(SysIo::Call::FDataSync) << 1
                                        << QStringLiteral("errore di lettura o scrittura del disco");
}

void TestBackup::failureKeepsOlderSnapshots()
{
    QFETCH(int, errorNumber);
    QFETCH(int, call);
    QFETCH(int, fromCall);
    QFETCH(QString, said);
    TestFolder f;
    fill(f);
    // Any failure record from before is cleared, so the one checked below can only come from this
    // run.
    clearFailure(f.path());
    const QString older = snap(f).name;
    f.write(QStringLiteral("Clienti.pro"), records(6, 'n'));
    int seen = 0;
    SysIo::setFaultHook([&](SysIo::Call c) {
        if (int(c) == call && ++seen == fromCall)
            return errorNumber;
        return 0;
    });
    const SnapshotOutcome out = automaticSnapshot(f.path(), Moment::Close);
    SysIo::clearFaultHook();
    QCOMPARE(out.status, SnapshotOutcome::Status::Failed);
    QVERIFY2(out.error.contains(said), qPrintable(out.error));
    // The message gives the error in the user's words and must not carry the system's strerror
    // text.
    QVERIFY2(!out.error.contains(QString::fromLocal8Bit(std::strerror(errorNumber))), qPrintable(out.error));
    const QList<Snapshot> list = snapshotsOf(f);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().name, older);
    QVERIFY(verify(list.first().path).isEmpty());
    QCOMPARE(QDir(storeFolder(f.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{older});
    // Kept to be told once, then cleared by the next snapshot that goes through.
    auto failure = lastFailure(f.path());
    QVERIFY(failure);
    QCOMPARE(failure->text, out.error);
    QVERIFY(!failure->told);
    markFailureTold(f.path());
    QVERIFY(lastFailure(f.path())->told);
    // A snapshot that goes through removes the stored failure, so lastFailure then gives nothing.
    QCOMPARE(automaticSnapshot(f.path(), Moment::Close).status, SnapshotOutcome::Status::Taken);
    QVERIFY(!lastFailure(f.path()));
}

void TestBackup::folderThatCannotBeListedIsAFailure_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("fromCall"); // which call of that kind fails
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("said");
    const int openDir = int(SysIo::Call::OpenDir);
    const int readDir = int(SysIo::Call::ReadDir);
    const QString denied = QStringLiteral("permesso negato");
    const QString io = QStringLiteral("errore di lettura o scrittura del disco");
    QTest::newRow("snapshot, no right to read the folder") << "snapshot" << openDir << 1 << EACCES << denied;
    QTest::newRow("snapshot, I/O error part-way") << "snapshot" << readDir << 4 << EIO << io;
    QTest::newRow("snapshot, I/O error at the first entry") << "snapshot" << readDir << 1 << EIO << io;
    QTest::newRow("automatic snapshot, no right to read") << "automatic" << openDir << 1 << EACCES << denied;
    QTest::newRow("automatic snapshot, I/O error part-way") << "automatic" << readDir << 4 << EIO << io;
    QTest::newRow("restore, no right to read the folder") << "restore" << openDir << 1 << EACCES << denied;
    QTest::newRow("restore, I/O error part-way") << "restore" << readDir << 4 << EIO << io;
    QTest::newRow("list of snapshots, I/O error part-way") << "list" << readDir << 2 << EIO << io;
}

// A folder listed in part (or not at all) must not give a snapshot with files missing reported as
// made, push real snapshots out by the limits, nor leave a restore without the state before it.
void TestBackup::folderThatCannotBeListedIsAFailure()
{
    QFETCH(QString, action);
    QFETCH(int, call);
    QFETCH(int, fromCall);
    QFETCH(int, errorNumber);
    QFETCH(QString, said);
    TestFolder f;
    fill(f);
    clearFailure(f.path());
    // Two snapshots are taken and Clienti.pro is changed once more, so a new snapshot is due and
    // retention has something it could remove.
    const QString oldest = snap(f).name;
    f.write(QStringLiteral("Clienti.pro"), records(6, 'n'));
    QVERIFY(snap(f).status == SnapshotOutcome::Status::Taken);
    f.write(QStringLiteral("Clienti.pro"), records(2, 'z'));
    const QMap<QString, QByteArray> before = contents(f);
    const QStringList folders = QDir(storeFolder(f.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 2);

    int seen = 0;
    SysIo::setFaultHook(
        [&](SysIo::Call c) { return int(c) == call && ++seen == fromCall ? errorNumber : 0; });
    QString error;
    if (action == QLatin1String("restore")) {
        const RestoreOutcome out = restore(f.path(), oldest);
        QCOMPARE(out.status, RestoreOutcome::Status::Failed);
        QVERIFY2(out.error.contains(QStringLiteral("il ripristino non è stato fatto")),
                 qPrintable(out.error));
        error = out.error;
    } else if (action == QLatin1String("list")) {
        const SnapshotStore::Listing listing = SnapshotStore(storeFolder(f.path())).listAll();
        QVERIFY(listing.snapshots.size() < 2);
        error = listing.error;
    } else {
        const SnapshotOutcome out =
            action == QLatin1String("automatic") ? automaticSnapshot(f.path(), Moment::Close) : snap(f);
        QCOMPARE(out.status, SnapshotOutcome::Status::Failed);
        QVERIFY(out.name.isEmpty());
        error = out.error;
        if (action == QLatin1String("automatic")) {
            const std::optional<Failure> failure = lastFailure(f.path());
            QVERIFY(failure);
            QCOMPARE(failure->text, error);
        }
    }
    SysIo::clearFaultHook();
    // At least fromCall calls of that kind happened, so the injected fault really hit the action.
    QVERIFY(seen >= fromCall);
    QVERIFY2(error.contains(said), qPrintable(error));
    QVERIFY2(!error.contains(QString::fromLocal8Bit(std::strerror(errorNumber))), qPrintable(error));
    // Only a listing error may leave out the program folder's path.
    if (action != QLatin1String("list"))
        QVERIFY2(error.contains(f.path()), qPrintable(error));
    // Nothing made, nothing removed, nothing put back.
    QCOMPARE(QDir(storeFolder(f.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
    for (const Snapshot &s : snapshotsOf(f))
        QVERIFY(verify(s.path).isEmpty());
    QCOMPARE(snapshotsOf(f).size(), 2);
    QCOMPARE(contents(f), before);
}

// The same files as ever: regular ones and links to them by the names a snapshot takes, in the
// order of their names with the case counting; no folder, device, dangling link or hidden file.
void TestBackup::snapshotTakesRegularFilesAndLinksToThem()
{
    TestFolder f;
    QTemporaryDir elsewhere;
    const auto link = [&](const QString &target, const QString &name) {
        QVERIFY(QFile::link(target, f.file(name)));
    };
    for (const char *name : {"Clienti.pro", "archivio.PRO", "Zeta.sca", "taccuino.INI", "Logo.bmp",
                             ".nascosto.pro", "Note.txt", "Clienti.pro.bak"})
        f.write(QString::fromLatin1(name), "x");
    f.write(QStringLiteral("Chiuso.pre"), "x");
    // A file with no permissions is still listed; whether it can be read is not decided here.
    QVERIFY(QFile::setPermissions(f.file(QStringLiteral("Chiuso.pre")), {}));
    QVERIFY(QFile(elsewhere.filePath(QStringLiteral("altrove"))).open(QIODevice::WriteOnly));
    link(elsewhere.filePath(QStringLiteral("altrove")), QStringLiteral("Collegato.pre"));
    // A dangling link, a link to a folder, a real folder with an archive extension and a FIFO are
    // all left out.
    link(elsewhere.filePath(QStringLiteral("manca")), QStringLiteral("Rotto.pre"));
    link(elsewhere.path(), QStringLiteral("Cartella.sca"));
    QVERIFY(QDir(f.path()).mkdir(QStringLiteral("Vecchi.pro")));
    QCOMPARE(::mkfifo(QFile::encodeName(f.file(QStringLiteral("Tubo.pro"))).constData(), 0600), 0);

    QString error;
    // The expected order compares case, so capitals come before lowercase; the hidden file,
    // Note.txt and the .bak copy are not listed.
    const QStringList expected = {QStringLiteral("Chiuso.pre"),    QStringLiteral("Clienti.pro"),
                                  QStringLiteral("Collegato.pre"), QStringLiteral("Logo.bmp"),
                                  QStringLiteral("Zeta.sca"),      QStringLiteral("archivio.PRO"),
                                  QStringLiteral("taccuino.INI")};
    QCOMPARE(sourceFiles(f.path(), &error), expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestBackup::secondFolder()
{
    TestFolder f;
    fill(f);
    QTemporaryDir usb;
    SnapshotRequest r;
    r.secondFolder = usb.path();
    const SnapshotOutcome out = takeSnapshot(f.path(), r);
    QCOMPARE(out.status, SnapshotOutcome::Status::Taken);
    QVERIFY2(out.secondError.isEmpty(), qPrintable(out.secondError));
    const QList<Snapshot> there = SnapshotStore(usb.path()).list();
    QCOMPARE(there.size(), 1);
    QCOMPARE(there.first().name, out.name);
    QFile a(QDir(there.first().path).filePath(QStringLiteral("MANIFEST")));
    QFile b(QDir(snapshotsOf(f).first().path).filePath(QStringLiteral("MANIFEST")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The second folder's manifest matches the main one byte for byte.
    QCOMPARE(a.readAll(), b.readAll());
    QVERIFY(verify(there.first().path).isEmpty());

    // The one set in Taccuino.ini, when it is not plugged in: the snapshot is made all the same.
    QVERIFY(Settings::saveSecondFolder(f.path(), usb.filePath(QStringLiteral("scollegata"))));
    const SnapshotOutcome unplugged = snap(f);
    QCOMPARE(unplugged.status, SnapshotOutcome::Status::Taken);
    QVERIFY(unplugged.secondError.contains(QStringLiteral("scollegata")));
    QVERIFY(!QFileInfo::exists(usb.filePath(QStringLiteral("scollegata"))));
    QCOMPARE(snapshotsOf(f).size(), 2);
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
