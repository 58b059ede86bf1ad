// quadrivo-tool never lets an output replace what it reads or what the program keeps: an OUT that
// is the input archive (however spelt), another archive or program file of its folder, or anything
// but a regular file is refused with exit 2 and every file left as it was. Inputs that are FIFOs
// are refused at once, never waited on; an unreadable year file fails the deadline lists.
#include "../deadlines/DeadlineFixtures.h"
#include "TestFolder.h"
#include "ToolRun.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "quotes/PreventiviRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QtTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace DeadlineFixtures;

namespace {

// What each name of the folder is: its kind, and its bytes or where it points.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    // Keyed by name, so two snapshots compare equal only when the same names exist with the same
    // kind and content, whatever order the listing gives.
    QMap<QString, QByteArray> state;
    // Hidden and System are included so that FIFOs, device nodes and planted links are listed and
    // not only plain files.
    const QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = QDir(dir).filePath(name);
        struct stat st;
        // lstat describes a link itself rather than what it points at. A name that cannot be
        // examined is left out of the map.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            // Only the target path is recorded for a link, so a write through the link to the
            // private file is caught by the separate check at the end of the test.
            state[name] = "link to " + QFile::encodeName(QFile::symLinkTarget(path));
        } else if (S_ISREG(st.st_mode)) {
            QFile f(path);
            // Only regular files are opened. FIFOs and devices fall to the last branch, so taking
            // a snapshot can never block on a FIFO.
            state[name] = f.open(QIODevice::ReadOnly) ? "file " + f.readAll() : "unreadable";
        } else {
            // Only the file-type bits are kept, so a FIFO and a device give different entries.
            state[name] = "special " + QByteArray::number(st.st_mode & S_IFMT);
        }
    }
    return state;
}

// One encoded Clienti record with only the surname set. Concatenating two of them gives a
// two-record archive.
QByteArray customer(const char *name)
{
    Record r(Clienti::layout());
    r.setText(Clienti::Cognome, QString::fromLatin1(name));
    return r.encode();
}

} // namespace

class TestToolOutputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outputNeverReplacesProgramFiles_data();
    void outputNeverReplacesProgramFiles();
    void fifoInputsAnswerAtOnce_data();
    void fifoInputsAnswerAtOnce();
};

// Three commands times twelve outputs gives 36 rows, so every command meets every kind of
// forbidden target.
void TestToolOutputs::outputNeverReplacesProgramFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("out"); // a name in the folder, or what to make there
    // clang-format off
    const char *outs[] = {"same path", "./ form", "link to the input", "another archive", "next year's file",
                          "settings", "logo", "password file", "hard link to the input",
                          "link to a private file", "FIFO", "device"};
    // clang-format on
    for (const char *command : {"export", "pdf", "deadlines"}) {
        for (const char *out : outs)
            QTest::addRow("%s, %s", command, out) << QString::fromLatin1(command) << QString::fromLatin1(out);
    }
}

// Each row plants its target in a fully populated folder, runs the tool and demands exit 2, an
// error message and an unchanged folder.
void TestToolOutputs::outputNeverReplacesProgramFiles()
{
    QFETCH(QString, command);
    QFETCH(QString, out);
    TestFolder folder;
    // It lies outside the test folder, so the snapshot never sees it and its content is checked on
    // its own at the end.
    QTemporaryDir elsewhere; // a private folder a planted link points into
    const QString privateFile = elsewhere.filePath(QStringLiteral("private.txt"));
    {
        QFile f(privateFile);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("private") == 7);
    }
    const QString dir = folder.path();
    // Every file written here is a target in some row and gets distinct content, so an overwrite
    // of any of them changes the snapshot.
    folder.write(QStringLiteral("Clienti.pro"), customer("Rossi") + customer("Bianchi"));
    folder.write(QStringLiteral("Magazzino.pro"), QByteArray(4874, 'm'));
    writeYear(folder.file(QStringLiteral("2024.sca")), {deadline("05/03/2024", "09:30", "0", "Rossi")});
    writeYear(folder.file(QStringLiteral("2025.sca")), {deadline("05/01/2025", "09:30", "9", "Verdi")});
    folder.write(QStringLiteral("Taccuino.ini"), "[Dati]\r\nRagione=Rossi\r\n");
    folder.write(QStringLiteral("Logo.bmp"), "BM not really");
    folder.write(QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=x\r\n");

    // The deadlines command reads a year file, while export and pdf read the customer archive, so
    // the protected input depends on the command.
    const QString input =
        command == QLatin1String("deadlines") ? QStringLiteral("2024.sca") : QStringLiteral("Clienti.pro");
    QString target;
    if (out == QLatin1String("same path")) {
        target = folder.file(input);
    } else if (out == QLatin1String("./ form")) {
        // This names the input through a differently spelt path, so comparing the path strings
        // alone would not show that input and output are the same file.
        target = dir + QStringLiteral("/./") + input;
    } else if (out == QLatin1String("link to the input")) {
        target = folder.file(QStringLiteral("copia.out"));
        // This is a symlink under a new name. A check that did not resolve links would take it for
        // a fresh output.
        QVERIFY(QFile::link(folder.file(input), target));
    } else if (out == QLatin1String("hard link to the input")) {
        // A hard link shares the input's inode and has no link to resolve. Only identity of the
        // file itself, not of its path, reveals it.
        target = folder.file(QStringLiteral("copia.out"));
        QCOMPARE(
            ::link(QFile::encodeName(folder.file(input)).constData(), QFile::encodeName(target).constData()),
            0);
    } else if (out == QLatin1String("another archive")) {
        target = folder.file(QStringLiteral("Magazzino.pro"));
    } else if (out == QLatin1String("next year's file")) {
        target = folder.file(QStringLiteral("2025.sca"));
    } else if (out == QLatin1String("settings")) {
        target = folder.file(QStringLiteral("Taccuino.ini"));
    } else if (out == QLatin1String("logo")) {
        target = folder.file(QStringLiteral("Logo.bmp"));
    } else if (out == QLatin1String("password file")) {
        target = folder.file(QStringLiteral("unins000.dll"));
    } else if (out == QLatin1String("link to a private file")) {
        // The link carries an export-like name, but its target lies outside the folder.
        target = folder.file(QStringLiteral("Clienti.xls"));
        QVERIFY(QFile::link(privateFile, target));
    } else if (out == QLatin1String("FIFO")) {
        target = folder.file(QStringLiteral("uscita.out"));
        // Opening this FIFO for writing would wait for a reader, so the tool must refuse it
        // without opening it.
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else {
        target = folder.file(QStringLiteral("uscita.out"));
        // Making a character device usually needs privileges. Without them the row is skipped, not
        // failed.
        if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node needs privileges");
    }
    // The snapshot is taken after every planted target exists, so only the tool's own changes can
    // make the later comparison differ.
    const QMap<QString, QByteArray> before = snapshot(dir);

    QStringList args;
    // Each command takes the output path as its last argument. pdf also takes the position 1, and
    // deadlines passes it with --export.
    if (command == QLatin1String("export"))
        args = {QStringLiteral("export"), QStringLiteral("customers"), folder.file(input), target};
    else if (command == QLatin1String("pdf"))
        args = {QStringLiteral("pdf"), QStringLiteral("customers"), folder.file(input), QStringLiteral("1"),
                target};
    else
        args = {QStringLiteral("deadlines"),  folder.file(input),         QStringLiteral("--imminent"),
                QStringLiteral("05/03/2024"), QStringLiteral("--export"), target};
    const ToolRun run = runTool(args);
    QCOMPARE(run.status, 2);
    // A refusal must be explained on stderr, not just signalled by the exit code.
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(snapshot(dir), before);
    QFile f(privateFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The contents are checked through the path outside the folder, because the snapshot records
    // only where the link points.
    QCOMPARE(f.readAll(), QByteArray("private"));
}

// A FIFO under the name of an input never holds the tool up: the archive is refused (exit 2), a
// logo is replaced by the default one (the quote is still written).
void TestToolOutputs::fifoInputsAnswerAtOnce_data()
{
    // Each row names the input that becomes a FIFO, the command line and the exit code expected.
    QTest::addColumn<QString>("fifo");
    QTest::addColumn<QStringList>("args"); // FOLDER/ before each name ending in .pro/.sca/.pre/.pdf/.xls
    QTest::addColumn<int>("status");
    QTest::newRow("archive, export") << "Clienti.pro"
                                     << QStringList{"export", "customers", "Clienti.pro", "c.xls"} << 2;
    QTest::newRow("archive, list") << "Clienti.pro" << QStringList{"list", "recall-customers", "Clienti.pro"}
                                   << 2;
    QTest::newRow("archive, search") << "Clienti.pro" << QStringList{"search", "customers", "Clienti.pro"}
                                     << 2;
    QTest::newRow("year file, day list")
        << "2024.sca" << QStringList{"deadlines", "2024.sca", "--day", "05/03/2024"} << 2;
    // The FIFO stands at 2025.sca while only 2024.sca is named. Exit 2 therefore expects the
    // imminent list from 28/12/2024 to open the next year's file as well.
    QTest::newRow("next year's file, imminent list")
        << "2025.sca" << QStringList{"deadlines", "2024.sca", "--imminent", "28/12/2024"} << 2;
    // A FIFO logo is not fatal here, so exit 0 is expected.
    QTest::newRow("logo beside a quote file")
        << "Logo.bmp" << QStringList{"pdf", "quotes", "2024.pre", "1", "q.pdf"} << 0;
}

void TestToolOutputs::fifoInputsAnswerAtOnce()
{
    QFETCH(QString, fifo);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    TestFolder folder;
    // A real year file and one zero-filled quote record exist, so the only unusual input in each
    // row is the FIFO.
    writeYear(folder.file(QStringLiteral("2024.sca")), {deadline("28/12/2024", "09:30", "0", "Rossi")});
    folder.write(QStringLiteral("2024.pre"), QByteArray(Preventivi::layout().recordSize(), '\0'));
    // The row may name a file just written, such as 2024.sca, and mkfifo fails when the name
    // already exists.
    QFile::remove(folder.file(fifo));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.file(fifo)).constData(), 0600), 0);
    // Any argument with a dot and no slash is a file name and is moved into the folder. Dates such
    // as 05/03/2024 contain slashes and stay as given.
    for (QString &arg : args) {
        if (arg.contains(u'.') && !arg.contains(u'/'))
            arg = folder.file(arg);
    }
    QElapsedTimer timer;
    timer.start();
    const ToolRun run = runTool(args);
    // A tool that opened the FIFO for reading would wait for a writer that never comes and would
    // go past this bound.
    QVERIFY2(timer.elapsed() < 5000, "the tool waited on the FIFO");
    QCOMPARE(run.status, status);
    // On a refusal nothing reaches stdout, not even partial output.
    if (status != 0)
        QVERIFY(run.out.isEmpty());
    // The export row must not leave its output behind after refusing its input.
    QVERIFY(!folder.exists(QStringLiteral("c.xls")));
}

QTEST_GUILESS_MAIN(TestToolOutputs)
#include "tst_tool_outputs.moc"
