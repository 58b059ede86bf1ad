/*
 * Tests that reading an input file comes back at once with Read, Missing or Refused, and that
 * IniFile::load agrees with that outcome. A regular file, or a link to one, is read whole. A name
 * missing from a folder that exists counts as Missing. An unlistable or absent folder, a FIFO, a
 * folder, a device, or a link to one of these is Refused. A read failure injected through SysIo's
 * fault hook is also Refused. The settings loader fails only where the reader refuses; a missing
 * file loads and yields no values.
 */
#include "TestFolder.h"
#include "core/IniFile.h"
#include "core/InputFile.h"
#include "core/SysIo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>

class TestInputFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function, so a fault hook is not left in place when a check fails and
    // returns before the test clears it itself.
    void cleanup() { SysIo::clearFaultHook(); }
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void failedReadIsRefused();
};

// Settings, password and logo files are read only when they are regular files; a FIFO under
// their name answers at once instead of waiting for a writer that never comes.
void TestInputFile::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    // Statuses are stored as int so the column needs no registered enum type; the test casts the
    // result the same way before comparing.
    QTest::newRow("regular file") << QStringLiteral("file") << int(InputFile::Status::Read);
    QTest::newRow("missing") << QStringLiteral("missing") << int(InputFile::Status::Missing);
    QTest::newRow("folder gone") << QStringLiteral("folder gone") << int(InputFile::Status::Refused);
    QTest::newRow("folder is a file") << QStringLiteral("under a file") << int(InputFile::Status::Refused);
    QTest::newRow("link to a file") << QStringLiteral("link") << int(InputFile::Status::Read);
    QTest::newRow("FIFO") << QStringLiteral("fifo") << int(InputFile::Status::Refused);
    QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo") << int(InputFile::Status::Refused);
    QTest::newRow("folder") << QStringLiteral("folder") << int(InputFile::Status::Refused);
    QTest::newRow("device") << QStringLiteral("device") << int(InputFile::Status::Refused);
}

// Each row puts one kind of thing under the settings name, then both the raw reader and the
// settings loader must answer within one second together; an open or read that blocked on a FIFO
// with no writer, or on an endless device, would break that limit.
void TestInputFile::readsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    TestFolder dir;
    const QByteArray ini = "[Dati]\r\nRagione=Rossi\r\n";
    QString path = dir.file(QStringLiteral("Taccuino.ini"));
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("file")) {
        dir.write(QStringLiteral("Taccuino.ini"), ini);
    } else if (kind == QLatin1String("link")) {
        dir.write(QStringLiteral("altro.ini"), ini);
        QVERIFY(QFile::link(dir.file(QStringLiteral("altro.ini")), path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("pipe"))).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.file(QStringLiteral("pipe")), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Taccuino.ini")));
    } else if (kind == QLatin1String("folder gone")) {
        path = dir.placed(TestFolder::Place::FolderGone, QStringLiteral("Taccuino.ini"));
    } else if (kind == QLatin1String("under a file")) {
        path = dir.placed(TestFolder::Place::UnderFile, QStringLiteral("Taccuino.ini"));
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero"); // endless: read whole, it would never end
    }
    QElapsedTimer timer;
    timer.start();
    const InputFile::Content content = InputFile::read(path);
    IniFile settings;
    const bool loaded = settings.load(path);
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(int(content.status), status);
    // Bytes come back only when the status is Read; on Missing or Refused they must be empty,
    // never a partial read.
    QCOMPARE(content.bytes, content.ok() ? ini : QByteArray());
    // Only a refusal carries an error text; Missing is an answer and not a failure, so its text
    // stays empty.
    QCOMPARE(content.error.isEmpty(), status != int(InputFile::Status::Refused));
    // A missing settings file still loads, as an empty set of values, so load returns false only
    // on Refused.
    QCOMPARE(loaded, status != int(InputFile::Status::Refused));
    QCOMPARE(settings.value(QStringLiteral("Dati"), QStringLiteral("Ragione")),
             content.ok() ? QStringLiteral("Rossi") : QString());
}

void TestInputFile::failedReadIsRefused()
{
    TestFolder dir;
    dir.write(QStringLiteral("Taccuino.ini"), "[Dati]\r\nRagione=Rossi\r\n");
    // Every positioned read fails with EIO, while every other call gets 0, meaning no fault, so
    // the open succeeds and only the read step fails.
    SysIo::setFaultHook([](SysIo::Call c) { return c == SysIo::Call::PRead ? EIO : 0; });
    const InputFile::Content content = InputFile::read(dir.file(QStringLiteral("Taccuino.ini")));
    IniFile settings;
    QVERIFY(!settings.load(dir.file(QStringLiteral("Taccuino.ini"))));
    // Cleared before the comparisons, so a failing QCOMPARE cannot leave reads broken for what
    // follows.
    SysIo::clearFaultHook();
    QCOMPARE(int(content.status), int(InputFile::Status::Refused));
    QVERIFY(content.bytes.isEmpty());
}

QTEST_GUILESS_MAIN(TestInputFile)
#include "tst_inputfile.moc"
