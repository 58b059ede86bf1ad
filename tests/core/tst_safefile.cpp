/*
 * Tests SafeFile's writers, which replace a file's bytes. The targets are odd entries, system
 * calls made to fail, a file with set permissions, and a writer that throws. Each test builds
 * files in a TestFolder and writes through one of three SafeFile entry points picked by writeWith.
 * It then checks the result flag and error text, the old file's bytes and mode, and that the
 * folder holds no other names. SysIo's fault hook makes a chosen call fail with a chosen errno,
 * and cleanup clears it after every test function so a failed check cannot leave it set for the
 * next one.
 */
#include "TestFolder.h"
#include "core/SafeFile.h"
#include "core/SysIo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>

namespace {

const QByteArray kOld = "the archive's own bytes";
const QByteArray kNew = "an export";

enum class Writer { Bytes, Fill, Via };

// Picks one SafeFile entry point: plain bytes, a fill callback given a QIODevice, or a callback
// given a temporary path that it opens itself. Each callback reports success only when all of kNew
// was written.
SafeFile::Result writeWith(Writer writer, const QString &path)
{
    switch (writer) {
    case Writer::Bytes:
        return SafeFile::write(path, kNew);
    case Writer::Fill:
        return SafeFile::write(path, [](QIODevice &d) { return d.write(kNew) == kNew.size(); });
    case Writer::Via:
        // Via leaves the switch here so the function returns on every path, even for a value
        // outside the enum.
        break;
    }
    return SafeFile::writeVia(path, [](const QString &temp) {
        QFile f(temp);
        return f.open(QIODevice::WriteOnly) && f.write(kNew) == kNew.size();
    });
}

// What a folder holds besides `keep`: a temporary file left behind would show here.
QStringList othersIn(const QString &dir, const QStringList &keep)
{
    // Hidden and System are included so a dot-named temporary file or a special file left behind
    // would still be listed.
    QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &k : keep)
        names.removeAll(k);
    return names;
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    // lstat reports a link's own mode rather than its target's; 0 for a missing path, so a removed
    // entry shows as a changed mode.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(SysIo::Call)

class TestSafeFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SysIo::clearFaultHook(); }
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void replacedFileKeepsItsPermissions();
    void failingReaderLeavesNothing();
};

// A link, a folder or a FIFO under the output's name is left as it was, and so is what a link
// points to; a FIFO never holds the writer up.
void TestSafeFile::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Writer>("writer");
    // The four kinds crossed with the three writers give twelve rows.
    for (const char *kind : {"link to a file", "dangling link", "folder", "FIFO"}) {
        QTest::addRow("%s, bytes", kind) << QString::fromLatin1(kind) << Writer::Bytes;
        QTest::addRow("%s, device", kind) << QString::fromLatin1(kind) << Writer::Fill;
        QTest::addRow("%s, by name", kind) << QString::fromLatin1(kind) << Writer::Via;
    }
}

void TestSafeFile::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(Writer, writer);
    TestFolder dir;
    const QString out = dir.file(QStringLiteral("Clienti.xls"));
    dir.write(QStringLiteral("Clienti.pro"), kOld);
    if (kind == QLatin1String("link to a file"))
        QVERIFY(QFile::link(dir.file(QStringLiteral("Clienti.pro")), out));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(dir.file(QStringLiteral("nowhere")), out));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Clienti.xls")));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
    // Taken before the write so the comparison below catches the entry being replaced, removed or
    // turned into a regular file.
    const mode_t before = modeOf(out);

    QElapsedTimer timer;
    timer.start();
    const SafeFile::Result result = writeWith(writer, out);
    // Opening a FIFO for writing blocks until a reader appears, so a slow return means the writer
    // opened it that way.
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains(QStringLiteral("Clienti.xls")));
    QCOMPARE(modeOf(out), before);
    QCOMPARE(dir.read(QStringLiteral("Clienti.pro")), kOld);
    // A writer that followed the dangling link would have created its target.
    QVERIFY(!dir.exists(QStringLiteral("nowhere")));
    QCOMPARE(othersIn(dir.path(), {QStringLiteral("Clienti.xls"), QStringLiteral("Clienti.pro")}),
             QStringList());
}

// A write that fails anywhere (a full disk, a cut write, a failing sync or close) leaves the
// earlier file whole and no temporary file behind.
void TestSafeFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<SysIo::Call>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<Writer>("writer");
    QTest::newRow("disk full") << SysIo::Call::PWrite << ENOSPC << Writer::Bytes;
    QTest::newRow("disk full, device") << SysIo::Call::PWrite << ENOSPC << Writer::Fill;
    QTest::newRow("sync fails") << SysIo::Call::FDataSync << EIO << Writer::Bytes;
    QTest::newRow("sync fails, by name") << SysIo::Call::FDataSync << EIO << Writer::Via;
    QTest::newRow("close fails") << SysIo::Call::Close << EIO << Writer::Bytes;
    QTest::newRow("temporary file cannot be made") << SysIo::Call::Open << EACCES << Writer::Fill;
}

void TestSafeFile::failedWriteKeepsTheOldFile()
{
    QFETCH(SysIo::Call, call);
    QFETCH(int, error);
    QFETCH(Writer, writer);
    TestFolder dir;
    dir.write(QStringLiteral("Clienti.xls"), kOld);
    // The hook returns the errno for the chosen call and 0 for every other, so only that call
    // fails. It is cleared right after the write so the checks below run unhooked.
    SysIo::setFaultHook([call, error](SysIo::Call c) { return c == call ? error : 0; });
    const SafeFile::Result result = writeWith(writer, dir.file(QStringLiteral("Clienti.xls")));
    SysIo::clearFaultHook();
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(dir.read(QStringLiteral("Clienti.xls")), kOld);
    QCOMPARE(othersIn(dir.path(), {QStringLiteral("Clienti.xls")}), QStringList());
}

void TestSafeFile::replacedFileKeepsItsPermissions()
{
    TestFolder dir;
    const QString out = dir.file(QStringLiteral("Clienti.xls"));
    dir.write(QStringLiteral("Clienti.xls"), kOld);
    QCOMPARE(::chmod(QFile::encodeName(out).constData(), 0640), 0);
    QVERIFY(SafeFile::write(out, kNew).ok);
    QCOMPARE(dir.read(QStringLiteral("Clienti.xls")), kNew);
    // The 07777 mask keeps the permission and special bits and drops the file type, which S_ISREG
    // checks on its own.
    QCOMPARE(modeOf(out) & 07777, mode_t(0640));
    QVERIFY(S_ISREG(modeOf(out)));
    QCOMPARE(othersIn(dir.path(), {QStringLiteral("Clienti.xls")}), QStringList());
}

// An export whose archive read fails part-way throws out of the writer: nothing is replaced.
void TestSafeFile::failingReaderLeavesNothing()
{
    TestFolder dir;
    dir.write(QStringLiteral("Clienti.xls"), kOld);
    bool thrown = false;
    try {
        SafeFile::write(dir.file(QStringLiteral("Clienti.xls")), [](QIODevice &d) -> bool {
            d.write("half");
            // The exception must pass out of SafeFile::write rather than become a failed Result;
            // otherwise the catch below never runs and the test fails.
            throw std::runtime_error("read failed");
        });
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(dir.read(QStringLiteral("Clienti.xls")), kOld);
    QCOMPARE(othersIn(dir.path(), {QStringLiteral("Clienti.xls")}), QStringList());
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
