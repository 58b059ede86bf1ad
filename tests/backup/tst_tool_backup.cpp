// quadrivo-tool's snapshot commands, run as a shell runs them: their output, exit codes and
// reasons, and two of them started at once on one folder.

#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The Truncate flag means a shorter rewrite leaves none of the old tail behind. A failed open
// fails the test, but since QVERIFY only returns from this helper, the caller goes on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An unopenable file reads as empty bytes, so the comparison fails instead of the test stopping.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Invalid JSON, or JSON that is not an object, gives an empty object, so later value() lookups
// yield empty strings and zeros.
QJsonObject json(const QByteArray &line)
{
    return QJsonDocument::fromJson(line).object();
}

// The names are gathered in output order from the "name" field of each line. The exit status is
// ignored, so a listing that fails partway still returns the names it printed.
QStringList snapshotNames(const QString &folder)
{
    QStringList names;
    for (const QByteArray &line : runTool({QStringLiteral("backups"), folder}).lines)
        names.append(json(line).value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

class TestToolBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void snapshotListVerifyRestore();
    void usageAndAccessErrors_data();
    void usageAndAccessErrors();
    void twoAtOnceMakeOne();
    void unreadableSnapshotIsToldNotHidden();
    void folderThatCannotBeListedMakesNoSnapshot();
};

// Runs one life cycle in order: a snapshot, an unchanged --if-changed run, the listing, verify, a
// restore that first saves the current state, then one byte altered in the snapshot so verify and
// restore must both reject it.
void TestToolBackup::snapshotListVerifyRestore()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Three records' worth of bytes; the listing must count 3 records of 3151 bytes in
    // Clienti.pro.
    const QByteArray customers(3 * 3151, 'c');
    write(dir.filePath(QStringLiteral("Clienti.pro")), customers);
    write(dir.filePath(QStringLiteral("Taccuino.ini")), "[Dati]\r\n");

    const ToolRun first = runTool({QStringLiteral("backup"), folder});
    QCOMPARE(first.status, 0);
    QCOMPARE(first.lines.size(), 1);
    const QString name = json(first.lines.first()).value(QStringLiteral("snapshot")).toString();
    QVERIFY(!name.isEmpty());
    // With nothing changed, --if-changed prints only the unchanged marker and makes no snapshot,
    // so the listing below still has exactly one line.
    const ToolRun again = runTool({QStringLiteral("backup"), folder, QStringLiteral("--if-changed")});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.lines, QList<QByteArray>{"{\"unchanged\": true}"});

    const ToolRun list = runTool({QStringLiteral("backups"), folder});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.lines.size(), 1);
    const QJsonObject o = json(list.lines.first());
    QCOMPARE(o.value(QStringLiteral("name")).toString(), name);
    QCOMPARE(o.value(QStringLiteral("files")).toInt(), 2);
    QCOMPARE(o.value(QStringLiteral("records")).toInt(), 3);
    // The sizes of both files added up: 9453 bytes of records plus the 8-byte ini file is 9461.
    QCOMPARE(o.value(QStringLiteral("size")).toInt(), customers.size() + 8);
    QVERIFY(o.contains(QStringLiteral("time")));

    // Snapshots live in the Backup folder inside the program folder, each under its own name.
    const QString snapshot = dir.filePath(QStringLiteral("Backup/") + name);
    QCOMPARE(runTool({QStringLiteral("verify-backup"), snapshot}).status, 0);

    // The live file now differs from the snapshot, so a restore has something to put back.
    write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(3151, 'x'));
    const ToolRun restored = runTool({QStringLiteral("restore"), folder, name});
    QCOMPARE(restored.status, 0);
    const QJsonObject r = json(restored.lines.value(0));
    QCOMPARE(r.value(QStringLiteral("restored")).toArray().size(), 2);
    // A restore first takes a snapshot of the current state; its name is reported and must show up
    // in the listing.
    QVERIFY(snapshotNames(folder).contains(r.value(QStringLiteral("before_restore")).toString()));
    QCOMPARE(read(dir.filePath(QStringLiteral("Clienti.pro"))), customers);

    // One byte altered in the snapshot: verify names the file, restore refuses and changes nothing.
    QByteArray bytes = read(snapshot + QStringLiteral("/Clienti.pro"));
    // Offset 100 lies inside the first 3151-byte record; the length is unchanged, so only a
    // content check can notice the change.
    bytes[100] = 'Z';
    write(snapshot + QStringLiteral("/Clienti.pro"), bytes);
    const ToolRun checked = runTool({QStringLiteral("verify-backup"), snapshot});
    QCOMPARE(checked.status, 1);
    QCOMPARE(checked.lines.size(), 1);
    QVERIFY(checked.lines.first().contains("Clienti.pro"));
    // The live file gets distinct content, so any write by the refused restore would show in the
    // check below.
    write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(3151, 'y'));
    const QStringList before = snapshotNames(folder);
    const ToolRun refused = runTool({QStringLiteral("restore"), folder, name});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err.count('\n'), 1);
    QVERIFY(refused.err.contains("Clienti.pro"));
    QCOMPARE(read(dir.filePath(QStringLiteral("Clienti.pro"))), QByteArray(3151, 'y'));
    // The refused restore also made no before-restore snapshot, since the list of names is the
    // same.
    QCOMPARE(snapshotNames(folder), before);
}

// Each row must end with status 2, one line on stderr and nothing on stdout. An "@" stands for a
// fresh temporary folder.
void TestToolBackup::usageAndAccessErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("backup without a folder") << QStringList{"backup"};
    QTest::newRow("backup of a missing folder") << QStringList{"backup", "/nonexistent/quadrivo"};
    QTest::newRow("backups of a missing folder") << QStringList{"backups", "/nonexistent/quadrivo"};
    QTest::newRow("restore without a snapshot") << QStringList{"restore", "."};
    QTest::newRow("restore of a missing snapshot") << QStringList{"restore", "@", "2020-01-01_000000"};
    // A name that climbs out of the Backup folder must be rejected as not a snapshot.
    QTest::newRow("restore of a name that is not a snapshot") << QStringList{"restore", "@", "../.."};
    QTest::newRow("verify of a missing folder") << QStringList{"verify-backup", "/nonexistent/quadrivo"};
}

void TestToolBackup::usageAndAccessErrors()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    // Replaces every "@" inside each argument, not only whole arguments.
    args.replaceInStrings(QStringLiteral("@"), dir.path());
    const ToolRun run = runTool(args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.out.isEmpty());
    // No failing call may leave behind a folder for the snapshot name it was given.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Backup/2020-01-01_000000"))));
}

// Each of five rounds writes new content, then starts two --if-changed backups together; every
// round must add exactly one snapshot.
void TestToolBackup::twoAtOnceMakeOne()
{
    QTemporaryDir dir;
    for (int round = 1; round <= 5; ++round) {
        // The fill byte differs each round, so there is always a change to save. The size grows
        // with the round: round 5 writes 5 × 200 × 3151 = 3151000 bytes.
        write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(round * 200 * 3151, char('a' + round)));
        QProcess a, b;
        const QStringList args{QStringLiteral("backup"), dir.path(), QStringLiteral("--if-changed")};
        // Both processes are started before either is waited on, so they run over the same folder
        // at the same time.
        a.start(QStringLiteral(QUADRIVO_TOOL_PATH), args);
        b.start(QStringLiteral(QUADRIVO_TOOL_PATH), args);
        QVERIFY(a.waitForFinished(30000) && b.waitForFinished(30000));
        // One took it; the other found it taken (1) or already done (0, unchanged).
        QVERIFY(a.exitCode() <= 1 && b.exitCode() <= 1);
        // Exactly one snapshot per round: after round n, n names are listed.
        QCOMPARE(snapshotNames(dir.path()).size(), round);
    }
}

// A folder that may be a snapshot but whose MANIFEST cannot be read is neither listed as if
// there were nothing nor cleared away: the list says so and exits 1.
void TestToolBackup::unreadableSnapshotIsToldNotHidden()
{
    // Makes two snapshots, then puts a FIFO in place of the first one's MANIFEST, so the entry
    // exists but cannot be read as a file.
    QTemporaryDir dir;
    const QString folder = dir.path();
    write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(3151, 'c'));
    const QString first = json(runTool({QStringLiteral("backup"), folder}).lines.first())
                              .value(QStringLiteral("snapshot"))
                              .toString();
    write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(3151, 'd'));
    const QString second = json(runTool({QStringLiteral("backup"), folder}).lines.first())
                               .value(QStringLiteral("snapshot"))
                               .toString();
    const QString manifest = dir.filePath(QStringLiteral("Backup/%1/MANIFEST").arg(first));
    QVERIFY(QFile::remove(manifest));
    // The FIFO exists under the MANIFEST name but is not a regular file; the listing must report
    // it and not wait on it.
    QCOMPARE(::mkfifo(QFile::encodeName(manifest).constData(), 0600), 0);

    const ToolRun list = runTool({QStringLiteral("backups"), folder});
    QCOMPARE(list.status, 1);
    QCOMPARE(list.lines.size(), 1);
    QCOMPARE(json(list.lines.first()).value(QStringLiteral("name")).toString(), second);
    QCOMPARE(list.err.count('\n'), 1);
    // The stderr line begins with the unreadable snapshot's name, followed by a colon and a space.
    QVERIFY(list.err.startsWith(first.toUtf8() + ": "));
    // A new snapshot clears half-made folders, not this one.
    write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(3151, 'e'));
    QCOMPARE(runTool({QStringLiteral("backup"), folder}).status, 0);
    // The FIFO is still there after a successful backup, so the clean-up step left that folder
    // alone.
    QVERIFY(QFileInfo(manifest).exists());

    // A store that cannot be listed is an access error, not an empty list.
    QTemporaryDir other;
    // A regular file under the Backup name means the store cannot be listed.
    write(other.filePath(QStringLiteral("Backup")), "not a folder");
    const ToolRun refused = runTool({QStringLiteral("backups"), other.path()});
    QCOMPARE(refused.status, 2);
    QVERIFY(refused.lines.isEmpty());
    QCOMPARE(refused.err.count('\n'), 1);
}

// A program folder the tool may enter and write in but not list: the snapshot fails with one line
// naming the folder, and neither makes a snapshot nor lets the limits remove one.
void TestToolBackup::folderThatCannotBeListedMakesNoSnapshot()
{
    // One snapshot is taken while the folder can still be listed; then the content changes, so a
    // later backup would have something to save.
    QTemporaryDir dir;
    const QString folder = dir.path();
    write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(3151, 'c'));
    const ToolRun first = runTool({QStringLiteral("backup"), folder});
    QCOMPARE(first.status, 0);
    const QStringList before = snapshotNames(folder);
    QCOMPARE(before.size(), 1);
    write(dir.filePath(QStringLiteral("Clienti.pro")), QByteArray(3151, 'd'));

    // Mode 0300 gives the owner write and search permission but no read, so names in the folder
    // cannot be listed.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0300), 0);
    // Root lists any folder whatever its mode: the tool runs without the two capabilities that
    // allow it, so the mode counts as it does for the user.
    const ToolRun run = runTool({QStringLiteral("backup"), folder}, [] {
        // 77 is the only status the check below turns into a skip; any status from the tool itself
        // is compared to 2.
        if (::geteuid() == 0 && (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                                 ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
            ::_exit(77);
    });
    // The mode is restored before any check, so a failing check cannot leave a folder that the
    // temporary-folder clean-up cannot list.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    if (run.status == 77)
        QSKIP("running as root without the right to give up capabilities: the folder's mode does not "
              "stop root from listing it");
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count('\n'), 1);
    // The single stderr line names the folder and carries the tool's permission-denied reason.
    QVERIFY2(run.err.contains(folder.toUtf8()) && run.err.contains("permesso negato"), run.err.constData());
    QCOMPARE(snapshotNames(folder), before);
    // The Backup folder holds only the earlier snapshot, so no half-made folder is left behind
    // either.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("Backup"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             before);
}

QTEST_MAIN(TestToolBackup)
#include "tst_tool_backup.moc"
