// Real file systems that refuse writes: a read-only mount, a full disk, a file size limit, a user
// without write permission, a folder that does not exist. Archives report ArchiveError and lose
// nothing; INI files report failure and keep their old contents.

#include "Harness.h"
#include "SelfCheck.h"
#include "core/Archive.h"
#include "core/IniFile.h"
#include "core/RecordFile.h"
#include "warehouse/MagazzinoRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Every archive in this file uses this record size, and rec(n) builds one such record through
// SelfCheck::makeRecord.
constexpr int R = 4874; // Magazzino.pro
QByteArray rec(int n)
{
    return SelfCheck::makeRecord(R, 3, n);
}
// The exact bytes, CRLF line ends included, are compared after every failed save.
const QByteArray kIni = "[Dati]\r\nRagione=Ferramenta Rossi\r\n";

// Runs one archive action; true when it reported ArchiveError.
bool fails(const QString &action, const Archive &a)
{
    try {
        if (action == QLatin1String("touch"))
            a.touch();
        else if (action == QLatin1String("count"))
            a.count();
        else if (action == QLatin1String("readAt"))
            a.readAt(1);
        else if (action == QLatin1String("append"))
            a.append(rec(99));
        else if (action == QLatin1String("overwrite"))
            a.overwrite(1, rec(99));
        else if (action == QLatin1String("scan"))
            a.scan([](qint64, const char *) { return true; });
        else
            qFatal("unknown action");
    } catch (const ArchiveError &) {
        return true;
    }
    return false;
}

QStringList entries(const QString &dir)
{
    // Hidden files are included, so a temporary file left by a failed save shows up in the count.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestHostileFileSystems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readOnlyMount_data();
    void readOnlyMount();
    void diskFull();
    void fileSizeLimit();
    void userWithoutWritePermission_data();
    void userWithoutWritePermission();
    void iniSaveFailureKeepsOldFile_data();
    void iniSaveFailureKeepsOldFile();
    void archiveInMissingFolder();
};

// Reading needs only read access: a read-only share is browsed, counted and scanned; only the
// writing actions are refused, and nothing is created or changed.
void TestHostileFileSystems::readOnlyMount_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("refused");
    // Reading actions on an existing archive succeed, while append and overwrite are refused. On a
    // missing archive, touch and scan succeed and append is refused.
    for (const char *a : {"touch", "count", "readAt", "scan"})
        QTest::addRow("%s", a) << QString::fromLatin1(a) << true << false;
    for (const char *a : {"append", "overwrite"})
        QTest::addRow("%s", a) << QString::fromLatin1(a) << true << true;
    QTest::newRow("touch a missing archive") << QStringLiteral("touch") << false << false;
    QTest::newRow("scan a missing archive") << QStringLiteral("scan") << false << false;
    QTest::newRow("append to a missing archive") << QStringLiteral("append") << false << true;
}

void TestHostileFileSystems::readOnlyMount()
{
    QFETCH(QString, action);
    QFETCH(bool, existing);
    QFETCH(bool, refused);
    QTemporaryDir source;
    QTemporaryDir target;
    const QByteArray stored = rec(1) + rec(2);
    if (existing)
        Harness::writeFile(source.filePath(QStringLiteral("Magazzino.pro")), stored);
    Harness::writeFile(source.filePath(QStringLiteral("Taccuino.ini")), kIni);
    QString why;
    // The bind mount may be impossible without privileges, and the test then skips.
    if (!Harness::bindReadOnly(source.path(), target.path(), &why))
        QSKIP(qPrintable(why));
    const QString path = target.filePath(QStringLiteral("Magazzino.pro"));

    // The action runs through the read-only view. The record count is read afterwards in a
    // separate try, and a missing archive must count 0.
    const bool failed = fails(action, Archive(path, R));
    qint64 count = -1;
    try {
        count = Archive(path, R).count();
    } catch (const ArchiveError &) {
    }
    IniFile ini;
    QVERIFY(ini.load(target.filePath(QStringLiteral("Taccuino.ini"))));
    const QString ragione = ini.value(QStringLiteral("Dati"), QStringLiteral("Ragione"));
    ini.setValue(QStringLiteral("Dati"), QStringLiteral("Ragione"), QStringLiteral("Altra ditta"));
    const bool iniSaved = ini.save(target.filePath(QStringLiteral("Taccuino.ini")));
    // Unmounting comes before the checks because a failing QCOMPARE returns at once and would
    // otherwise leave the mount in place.
    Harness::unmount(target.path());

    QCOMPARE(failed, refused);
    QCOMPARE(count, existing ? 2 : 0);
    QCOMPARE(ragione, QStringLiteral("Ferramenta Rossi"));
    QVERIFY(!iniSaved);
    QCOMPARE(Harness::readFile(source.filePath(QStringLiteral("Taccuino.ini"))), kIni);
    if (existing)
        QCOMPARE(Harness::readFile(source.filePath(QStringLiteral("Magazzino.pro"))), stored);
    // Only the INI file, plus the archive when one was written, may exist in the source. This
    // proves that touch, scan and append created nothing.
    QCOMPARE(entries(source.path()).size(), existing ? 2 : 1);
}

void TestHostileFileSystems::diskFull()
{
    QTemporaryDir dir;
    QString why;
    // A 64 KiB tmpfs holds fewer than 14 records of 4874 bytes, so the cap of 100 appends is never
    // what ends the loop.
    if (!Harness::mountTmpfs(dir.path(), 64 * 1024, &why))
        QSKIP(qPrintable(why));
    const QString path = dir.filePath(QStringLiteral("Magazzino.pro"));
    const QString iniPath = dir.filePath(QStringLiteral("Taccuino.ini"));
    const QString filler = dir.filePath(QStringLiteral("filler"));
    Harness::writeFile(iniPath, kIni);
    Harness::writeFile(filler, QByteArray(8192, 'f'));
    const Archive archive(path, R);

    // Fill the disk with records until an append fails.
    int n = 0;
    bool full = false;
    for (; n < 100 && !full; ++n) {
        try {
            // Each successful append must return the new record count, n + 1.
            QCOMPARE(archive.append(rec(n)), n + 1);
        } catch (const ArchiveError &) {
            full = true;
        }
    }
    QVERIFY(full);
    // The loop's ++n also runs after the failing append. If appends 0..k-1 succeed and append k
    // fails, n ends at k + 1, and saved is k.
    const int saved = n - 1;
    const QByteArray afterFailure = Harness::readFile(path);
    qInfo("disk full after %d records; the failed append left %lld stray bytes", saved,
          qint64(afterFailure.size()) - qint64(saved) * R);
    // Bytes the failed append left past saved * R may remain, but the count must still be saved.
    QCOMPARE(archive.count(), saved);
    QByteArray expected;
    for (int i = 0; i < saved; ++i)
        expected += rec(i);
    QCOMPARE(afterFailure.left(saved * R), expected);
    qint64 visited = 0;
    archive.scan([&](qint64, const char *) { return ++visited, true; });
    QCOMPARE(visited, saved);

    // A buffered write reports success on a full disk; saving must not.
    IniFile ini;
    QVERIFY(ini.load(iniPath));
    ini.setValue(QStringLiteral("Dati"), QStringLiteral("Ragione"), QString(8000, u'x'));
    // An 8000-character value does not fit in the space left, so save must report the failure
    // rather than trust a buffered write. The old file stays unchanged.
    QVERIFY(!ini.save(iniPath));
    QCOMPARE(Harness::readFile(iniPath), kIni);
    // The three entries are the INI file, the filler and the archive.
    QCOMPARE(entries(dir.path()).size(), 3); // no temporary file left behind

    // With room again the next append lands over the stray bytes.
    QVERIFY(QFile::remove(filler));
    QCOMPARE(archive.append(rec(saved)), saved + 1);
    // The result must be exactly the old records plus the new one. This shows the append starts at
    // saved * R and overwrites the stray tail.
    QCOMPARE(Harness::readFile(path), expected + rec(saved));
    Harness::unmount(dir.path());
}

void TestHostileFileSystems::fileSizeLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Magazzino.pro"));
    const QByteArray stored = rec(1) + rec(2);
    Harness::writeFile(path, stored);
    // The limit is set in a helper process, not in the test. A limit above 0 is passed as --fsize
    // ahead of the action arguments.
    const auto appendWithLimit = [&](qint64 limit) {
        QStringList args{QStringLiteral("action"), path, QString::number(R), QStringLiteral("append")};
        if (limit > 0)
            args = QStringList{QStringLiteral("--fsize"), QString::number(limit)} + args;
        return Harness::runHelper(args);
    };

    // The limit falls inside the new record: half of it is written, then the write stops.
    Harness::Result r = appendWithLimit(stored.size() + R / 2);
    // Exit code 3 is the helper's report of an ArchiveError, which userWithoutWritePermission also
    // checks through the error output.
    QCOMPARE(r.exitCode, 3);
    QByteArray now = Harness::readFile(path);
    QVERIFY(now.startsWith(stored));
    QVERIFY(now.size() < stored.size() + R);
    // A partly written record is not counted.
    QCOMPARE(Archive(path, R).count(), 2);
    // The limit is the file's size: nothing can be written at all.
    r = appendWithLimit(now.size());
    QCOMPARE(r.exitCode, 3);
    QVERIFY(Harness::readFile(path).startsWith(stored));
    // Without a limit the record goes over the cut one.
    r = appendWithLimit(0);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.trimmed(), "3");
    // An exact comparison proves the new record starts at 2 * R over the cut bytes and that
    // nothing of them is left after it.
    QCOMPARE(Harness::readFile(path), stored + SelfCheck::makeRecord(R, 0, 0));
}

void TestHostileFileSystems::userWithoutWritePermission_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("existing");
    // The helper's standard output for a successful action.
    QTest::addColumn<QByteArray>("printed"); // empty: refused
    QTest::newRow("count an existing archive") << QStringLiteral("count") << true << QByteArray("1\n");
    QTest::newRow("append to an existing archive") << QStringLiteral("append") << true << QByteArray();
    QTest::newRow("count a missing archive") << QStringLiteral("count") << false << QByteArray("0\n");
    QTest::newRow("append to a missing archive") << QStringLiteral("append") << false << QByteArray();
}

void TestHostileFileSystems::userWithoutWritePermission()
{
    QFETCH(QString, action);
    QFETCH(bool, existing);
    QFETCH(QByteArray, printed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Magazzino.pro"));
    const QByteArray stored = rec(1);
    if (existing)
        Harness::writeFile(path, stored);
    // Readable by everyone, writable by no one but root.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (existing)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    QProcess p;
    QString helper = Harness::helperPath();
    // The folder is created on every run but used only when running as root.
    QTemporaryDir open(QDir::tempPath() + QStringLiteral("/quadrivo-helper-XXXXXX"));
    if (::geteuid() == 0) {
        // Root ignores permissions: run the other copy as an ordinary user. The build may lie in
        // a private folder that user cannot enter, so it gets its own copy of the helper.
        QVERIFY(open.isValid());
        QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                               QFile::ExeGroup);
        helper = open.filePath(QStringLiteral("archive_helper"));
        QVERIFY(QFile::copy(Harness::helperPath(), helper));
        QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        for (const QString &needed : {helper, path}) {
            if (!Harness::reachableByOthers(needed))
                QSKIP(qPrintable(QStringLiteral("an ordinary user cannot reach %1: a folder above it is "
                                                "private (set TMPDIR to an open folder)")
                                     .arg(needed)));
        }
        // This runs in the child before the helper starts. Supplementary groups and the group are
        // dropped before the user, since after setuid the other calls would be refused. Exit code
        // 4 marks a failure here.
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(4);
        });
    }
    p.start(helper, {QStringLiteral("action"), path, QString::number(R), action});
    QVERIFY2(p.waitForFinished(), qPrintable(p.errorString()));
    // Write access is restored before the checks so the temporary folder can still be removed when
    // a check returns early.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (printed.isEmpty()) {
        QCOMPARE(p.exitCode(), 3);
        QVERIFY(p.readAllStandardError().contains("ArchiveError"));
    } else {
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), printed);
    }
    if (existing)
        QCOMPARE(Harness::readFile(path), stored);
    else
        QVERIFY(!QFile::exists(path));
}

void TestHostileFileSystems::iniSaveFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("sizeLimit"); // 0: none
    QTest::newRow("folder does not exist") << QStringLiteral("manca/Taccuino.ini") << qint64(0);
    // Works without privileges: past the limit a write fails as on a full disk.
    QTest::newRow("file size limit") << QStringLiteral("Taccuino.ini") << qint64(1024);
}

void TestHostileFileSystems::iniSaveFailureKeepsOldFile()
{
    QFETCH(QString, name);
    QFETCH(qint64, sizeLimit);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The initial file is written only where its folder exists.
    const bool folderExists = QFileInfo(path).dir().exists();
    if (folderExists)
        Harness::writeFile(path, kIni);
    IniFile ini;
    // Settings in a folder that is not there cannot be read either: never as an empty file.
    QCOMPARE(ini.load(path), folderExists);
    ini.setValue(QStringLiteral("Dati"), QStringLiteral("Ragione"), QString(8000, u'x'));

    rlimit old{};
    if (sizeLimit > 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // test process itself.
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Only the soft limit is lowered. The hard limit is kept, so the old limit can be restored
        // without privileges.
        const rlimit limited{rlim_t(sizeLimit), old.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    const bool saved = ini.save(path);
    // Both the save of a loaded, changed file and the one-key static write must report failure.
    const bool written =
        IniFile::write(path, QStringLiteral("Dati"), QStringLiteral("Note"), QString(8000, u'y'));
    if (sizeLimit > 0)
        ::setrlimit(RLIMIT_FSIZE, &old);

    QVERIFY(!saved);
    QVERIFY(!written);
    if (folderExists) {
        QCOMPARE(Harness::readFile(path), kIni);
        // Only Taccuino.ini remains, so no temporary file is left behind.
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Taccuino.ini")});
    } else {
        QVERIFY(QDir(dir.path()).isEmpty());
    }
}

void TestHostileFileSystems::archiveInMissingFolder()
{
    QTemporaryDir dir;
    // Appending in a folder that does not exist must raise ArchiveError without creating the
    // folder.
    QVERIFY(fails(QStringLiteral("append"), Archive(dir.filePath(QStringLiteral("manca/Clienti.pro")), R)));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestHostileFileSystems)
#include "tst_hostile_filesystems.moc"
