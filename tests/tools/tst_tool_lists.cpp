// quadrivo-tool list and inventory as a shell runs them: JSON lines in list order, the closing
// summary of the inventory, and the errors.
#include "TestFolder.h"
#include "ToolRun.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "warehouse/MagazzinoRecord.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The records are written back to back, each in its encoded form; a file that cannot be opened
// stops the test.
void writeRecords(const QString &path, const QList<Record> &records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    for (const Record &r : records)
        f.write(r.encode());
}

// Only the surname and the Ricontatta flag are set, the two fields the recall list looks at.
Record customer(const QString &surname, const QString &flag)
{
    Record r(Clienti::layout());
    r.setText(Clienti::Cognome, surname);
    r.setText(Clienti::Ricontatta, flag);
    return r;
}

Record item(const QString &code, const QString &type, const QString &value)
{
    Record r(Magazzino::layout());
    r.setText(Magazzino::Codice, code);
    r.setText(Magazzino::Tipologia, type);
    r.setText(Magazzino::Valore, value);
    return r;
}

// A line that is not JSON stops the test and prints the line, rather than comparing against an
// empty object.
QJsonObject json(const QByteArray &line)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("not JSON: %s", line.constData());
    return doc.object();
}

} // namespace

class TestToolLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listInOrder();
    void inventoryWithSummary();
    void errors_data();
    void errors();
    void latin1FileName();
};

void TestToolLists::listInOrder()
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Clienti.pro"));
    // Two customers are flagged "Sì" and one "No"; the list keeps the flagged ones in surname
    // order.
    writeRecords(path,
                 {customer("Verdi", "S\u00EC"), customer("Neri", "No"), customer("Bianchi", "S\u00EC")});
    // So Bianchi, the third record, comes first and Verdi, the first, second; pos counts records
    // from 1 in the file.
    const ToolRun run = runTool({QStringLiteral("list"), QStringLiteral("recall-customers"), path});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 2);
    QCOMPARE(json(run.lines[0]).value(QStringLiteral("pos")).toInt(), 3);
    QVERIFY(
        json(run.lines[0]).value(QStringLiteral("line")).toString().startsWith(QStringLiteral("Bianchi ")));
    QCOMPARE(json(run.lines[1]).value(QStringLiteral("pos")).toInt(), 1);

    // A missing archive is an empty list, and stays missing.
    const QString missing = folder.file(QStringLiteral("2024.sca"));
    // A missing archive lists nothing with status 0, and the list must not create the file.
    const ToolRun none = runTool({QStringLiteral("list"), QStringLiteral("to-pay"), missing});
    QCOMPARE(none.status, 0);
    QVERIFY(none.out.isEmpty());
    QVERIFY(!QFile::exists(missing));
}

void TestToolLists::inventoryWithSummary()
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Magazzino.pro"));
    // "ric" matches the type regardless of case and anywhere in the text, so all four items are
    // listed, sorted by code: A at pos 3, B at 1, C at 4, E at 2.
    writeRecords(path, {item("B", "Ricambi", "10,50"), item("E", "Elettrico", "7"),
                        item("A", "ricambi auto", "x"), item("C", "Ricambi", "2,25")});
    const ToolRun run = runTool({QStringLiteral("inventory"), path, QStringLiteral("ric")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 5);
    QCOMPARE(json(run.lines[0]).value(QStringLiteral("pos")).toInt(), 3);
    QCOMPARE(json(run.lines[1]).value(QStringLiteral("pos")).toInt(), 1);
    QCOMPARE(json(run.lines[2]).value(QStringLiteral("pos")).toInt(), 4);
    QCOMPARE(json(run.lines[3]).value(QStringLiteral("pos")).toInt(), 2); // "ric" in Elettrico
    const QJsonObject summary = json(run.lines[4]);
    QCOMPARE(summary.value(QStringLiteral("type")).toString(), QStringLiteral("ric"));
    // The total adds only the readable values, 10,50 + 7 + 2,25 = 19,75; "x" is still counted
    // among the 4 items.
    QCOMPARE(summary.value(QStringLiteral("total")).toString(), QStringLiteral("\u20AC 19,75"));
    QCOMPARE(summary.value(QStringLiteral("count")).toInt(), 4);
    // The summary lists the position of each item whose value could not be read, here only the
    // third record.
    QCOMPARE(
        QJsonDocument(summary.value(QStringLiteral("unreadable")).toArray()).toJson(QJsonDocument::Compact),
        QByteArray("[3]"));
}

// ".", "@gone" and "@file" are placeholders that errors() replaces with paths in the test folder.
void TestToolLists::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown list") << QStringList{"list", "overdue", "Clienti.pro"};
    QTest::newRow("list without a file") << QStringList{"list", "paid"};
    QTest::newRow("a folder") << QStringList{"list", "paid", "."};
    QTest::newRow("inventory without a file") << QStringList{"inventory"};
    QTest::newRow("inventory of a folder") << QStringList{"inventory", "."};
    // An archive whose folder cannot be reached is no empty list and no inventory worth nothing.
    QTest::newRow("folder gone") << QStringList{"list", "to-pay", "@gone"};
    QTest::newRow("folder is a file") << QStringList{"list", "to-pay", "@file"};
    QTest::newRow("inventory, folder gone") << QStringList{"inventory", "@gone"};
    QTest::newRow("inventory, folder is a file") << QStringList{"inventory", "@file"};
}

void TestToolLists::errors()
{
    QFETCH(QStringList, args);
    TestFolder folder;
    // "." becomes the test folder itself; "@gone" and "@file" become a year file in a missing
    // subfolder or beneath a regular file.
    for (QString &arg : args) {
        if (arg == QStringLiteral("."))
            arg = folder.file(QString());
        else if (arg == QStringLiteral("@gone"))
            arg = folder.placed(TestFolder::Place::FolderGone, QStringLiteral("2024.sca"));
        else if (arg == QStringLiteral("@file"))
            arg = folder.placed(TestFolder::Place::UnderFile, QStringLiteral("2024.sca"));
    }
    const ToolRun run = runTool(args);
    // Every row is refused with status 2, an empty standard output and a single line on standard
    // error.
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count('\n'), 1);
}

// A file named in Latin-1 ("é" as the single byte E9) under a UTF-8 locale: the name is no UTF-8
// text, yet the tool finds the file instead of listing a missing one as empty.
void TestToolLists::latin1FileName()
{
    TestFolder folder;
    // The name is assembled as raw bytes, so the single non-UTF-8 byte reaches the file system
    // unconverted.
    const QByteArray name = QFile::encodeName(folder.file(QString())) + "/Societ\xe0.pro";
    // O_EXCL makes the call fail if a file of that name is already there, so the test always
    // writes a new one.
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray bytes = item("B", "Ricambi", "10,50").encode() + item("A", "Ricambi", "2").encode();
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);

    // Passed as its bytes, as a shell passes a name typed or completed in a terminal.
    QProcess shell;
    // The shell produces the same byte with printf's octal escape and passes the tool path as $0
    // and the folder as $1, so the name reaches the tool as raw bytes.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" inventory \"$1/Societ$(printf '\\340').pro\""),
                 QStringLiteral(QUADRIVO_TOOL_PATH), folder.file(QString())});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 0);
    // Two items plus the summary give three lines: A at pos 2 before B at pos 1, and 10,50 + 2 =
    // 12,50.
    const QList<QByteArray> lines = shell.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(json(lines[0]).value(QStringLiteral("pos")).toInt(), 2);
    QCOMPARE(json(lines[1]).value(QStringLiteral("pos")).toInt(), 1);
    QCOMPARE(json(lines[2]).value(QStringLiteral("count")).toInt(), 2);
    QCOMPARE(json(lines[2]).value(QStringLiteral("total")).toString(), QStringLiteral("\u20AC 12,50"));
    // Nothing was created under another spelling of the name.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Societ\u00E0.pro"))));
    // Neither the UTF-8 spelling of the name nor one with a replacement character may exist after
    // the run.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Societ\uFFFD.pro"))));
}

QTEST_GUILESS_MAIN(TestToolLists)
#include "tst_tool_lists.moc"
