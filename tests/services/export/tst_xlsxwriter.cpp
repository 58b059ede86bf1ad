// The .xlsx as written by hand: the zip is whole for another program's reader (checksums, sizes,
// entries larger than one compression buffer), a device that fails makes the writing fail, and
// the sheet keeps every text as it was: markup characters escaped, control characters dropped,
// blanks at the ends kept, an over-long text cut to what a cell holds, cells after a gap in their
// own columns, dates before March 1900 counted as spreadsheets count them.
#include "TestFolder.h"
#include "XlsxReadBack.h"
#include "core/Win1252.h"
#include "services/export/XlsxWriter.h"
#include "services/export/ZipStream.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Writes each entry of a .zip into `folder` (as 0, 1, ...) after checking every checksum, and
// prints the names: Python's zipfile, reading the central directory as LibreOffice does.
const char *kUnzip = R"(
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad is not None:
        sys.exit("bad entry " + bad)
    for i, info in enumerate(z.infolist()):
        with open(os.path.join(sys.argv[2], str(i)), "wb") as out:
            out.write(z.read(info))
        print(info.filename)
)";

QString python3()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QString();
}

// A device that takes `room` bytes and then fails, as a full disk does.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (size > m_room)
            return -1;
        m_room -= size;
        return size;
    }

private:
    qint64 m_room;
};

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// Random hexadecimal digits: a sheet that compresses no better than real codes.
QByteArray code(QRandomGenerator &random)
{
    QByteArray out;
    for (int i = 0; i < 3; ++i)
        out += QByteArray::number(random.generate64(), 16);
    return out;
}

ExportTable::Column column(const QString &header, ExportTable::CellType type = ExportTable::CellType::Text)
{
    ExportTable::Column c;
    c.header = header;
    c.width = 120;
    c.type = type;
    return c;
}

} // namespace

using Entries = QList<std::pair<QByteArray, QByteArray>>;
Q_DECLARE_METATYPE(Entries)

class TestXlsxWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zipReadsBackWhole_data();
    void zipReadsBackWhole();
    void failingDeviceFailsTheFile_data();
    void failingDeviceFailsTheFile();
    void sheetKeepsEveryText();
    void largeSheetReadsBackWhole();
    void cellsBeyondTheColumnsFail();
    void rowsBeyondTheSheetFail_data();
    void rowsBeyondTheSheetFail();
};

void TestXlsxWriter::zipReadsBackWhole_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("piece"); // the size of each write; 0 for the whole entry at once

    QByteArray xmlLike;
    for (int i = 0; i < 200000; ++i)
        xmlLike += "<c t=\"inlineStr\"><is><t>" + QByteArray::number(i * 7919) + "</t></is></c>";
    QTest::newRow("one small entry") << Entries{{"a.xml", "<a/>"}} << 0;
    QTest::newRow("an empty entry among others")
        << Entries{{"first.txt", "x"}, {"empty", {}}, {"dir/last.txt", "last"}} << 0;
    // Beyond one output buffer, compressible and not, in small pieces and in one.
    QTest::newRow("large entries at once")
        << Entries{{"xml", xmlLike}, {"random", randomBytes(3 << 20)}} << 0;
    QTest::newRow("large entries in pieces")
        << Entries{{"random", randomBytes(1 << 20)}, {"xml", xmlLike}} << 4093;
}

void TestXlsxWriter::zipReadsBackWhole()
{
    QFETCH(Entries, entries);
    QFETCH(int, piece);
    const QString python = python3();
    if (python.isEmpty())
        QSKIP("python3 is not installed: the zip cannot be checked by another reader");
    TestFolder dir;
    QFile file(dir.file(QStringLiteral("t.zip")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        ZipStream zip(file);
        for (const auto &[name, bytes] : entries) {
            if (piece == 0) {
                zip.addEntry(name, bytes);
                continue;
            }
            zip.beginEntry(name);
            for (qsizetype from = 0; from < bytes.size(); from += piece)
                zip.write(
                    QByteArrayView(bytes).sliced(from, std::min<qsizetype>(piece, bytes.size() - from)));
            zip.endEntry();
        }
        QVERIFY(zip.finish());
    }
    file.close();

    QProcess unzip;
    unzip.start(python, {QStringLiteral("-c"), QString::fromUtf8(kUnzip), file.fileName(), dir.path()});
    QVERIFY(unzip.waitForFinished(60000));
    QVERIFY2(unzip.exitCode() == 0, unzip.readAllStandardError().constData());
    QByteArray names;
    for (const auto &entry : std::as_const(entries))
        names += entry.first + '\n';
    QCOMPARE(unzip.readAllStandardOutput(), names);
    for (qsizetype i = 0; i < entries.size(); ++i)
        QVERIFY2(dir.read(QString::number(i)) == entries[i].second, entries[i].first.constData());
}

void TestXlsxWriter::failingDeviceFailsTheFile_data()
{
    QTest::addColumn<qint64>("room");
    QTest::newRow("nothing written") << qint64(0);
    QTest::newRow("half the file written") << qint64(-1);
    QTest::newRow("all but the directory's end") << qint64(-22);
}

void TestXlsxWriter::failingDeviceFailsTheFile()
{
    QFETCH(qint64, room);
    const auto writeSheet = [](QIODevice &device) {
        XlsxWriter writer(device);
        writer.begin(QStringLiteral("Foglio"), {column(QStringLiteral("A")), column(QStringLiteral("B"))});
        const QByteArray noise = randomBytes(600000).toHex();
        for (int row = 0; row < 300 && !writer.failed(); ++row) {
            writer.beginRow();
            writer.storedCell(QByteArray::number(row));
            writer.storedCell(noise.mid(row * 4000, 4000));
        }
        return writer.finish();
    };
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    QVERIFY(writeSheet(whole));
    QVERIFY(whole.size() > 512 << 10); // beyond the compressor's buffer
    FullDevice full(room == -1 ? whole.size() / 2 : room < 0 ? whole.size() + room : room);
    QVERIFY(!writeSheet(full));
    // The same with the writing given up half way (a failed read of the archive): nothing waits.
    FullDevice unused(1 << 30);
    XlsxWriter abandoned(unused);
    abandoned.begin(QStringLiteral("Foglio"), {column(QStringLiteral("A"))});
    abandoned.beginRow();
    abandoned.storedCell("x");
}

void TestXlsxWriter::sheetKeepsEveryText()
{
    const QString python = XlsxReadBack::python();
    if (python.isEmpty())
        QSKIP("python3 with openpyxl is not installed (Debian package python3-openpyxl): read-back skipped");
    using Type = ExportTable::CellType;
    const QList<ExportTable::Column> columns = {column(QStringLiteral("Testo & <note>")),
                                                column(QStringLiteral("Lungo")),
                                                column(QStringLiteral("Vuoto")),
                                                column(QStringLiteral("Dopo il vuoto")),
                                                column(QStringLiteral("Data"), Type::Date),
                                                column(QStringLiteral("Importo"), Type::Amount)};
    const QByteArray markup = Win1252::encode(QStringLiteral("Rossi & Figli <srl> \"q\" 'a' ]]> €"));
    const QByteArray longText(40000, 'x');
    struct Row
    {
        QByteArray a, b, c, d, date;
        QJsonArray expected;
    };
    const QList<Row> rows = {
        {markup,
         longText,
         {},
         "dopo",
         "01/01/1900",
         QJsonArray{QJsonArray{"s", "Rossi & Figli <srl> \"q\" 'a' ]]> €"},
                    QJsonArray{"s", QString(32767, u'x')}, QJsonArray{"e", ""}, QJsonArray{"s", "dopo"},
                    QJsonArray{"d", "1900-01-01"}, QJsonArray{"n", 1234.5}}},
        // Control characters go; a blank they uncover at an end stays.
        {"A\x01\x02"
         "B\x7F",
         "\x7F ai lati \x7F", "", "", "28/02/1900",
         QJsonArray{QJsonArray{"s", "AB"}, QJsonArray{"s", " ai lati "}, QJsonArray{"e", ""},
                    QJsonArray{"e", ""}, QJsonArray{"d", "1900-02-28"}, QJsonArray{"n", 1234.5}}},
        {"", "", "", "ultimo", "01/03/1900",
         QJsonArray{QJsonArray{"e", ""}, QJsonArray{"e", ""}, QJsonArray{"e", ""}, QJsonArray{"s", "ultimo"},
                    QJsonArray{"d", "1900-03-01"}, QJsonArray{"n", 1234.5}}},
    };
    TestFolder dir;
    QFile file(dir.file(QStringLiteral("t.xlsx")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        XlsxWriter writer(file);
        writer.begin(QStringLiteral("Un foglio & l'altro"), columns);
        for (const Row &row : rows) {
            writer.beginRow();
            for (const QByteArray &cell : {row.a, row.b, row.c, row.d, row.date})
                writer.storedCell(cell);
            writer.storedCell("1.234,5");
        }
        // A grid edit: the characters the code page lacks reach the sheet too.
        writer.beginRow();
        writer.textCell(u"<b>&amp;</b>");
        writer.textCell(u"Ω \U0001F600");
        QVERIFY(writer.finish());
    }
    file.close();

    QString error;
    const QJsonArray books = XlsxReadBack::read(python, {file.fileName()}, &error);
    QVERIFY2(books.size() == 1, qPrintable(error));
    const QJsonObject book = books[0].toObject();
    QCOMPARE(book[u"sheet"].toString(), QStringLiteral("Un foglio & l'altro"));
    QCOMPARE(book[u"filter"].toString(), QStringLiteral("A1:F5"));
    const QJsonArray read = book[u"rows"].toArray();
    QCOMPARE(read.size(), rows.size() + 2);
    QCOMPARE(read[0].toArray()[0].toArray(), (QJsonArray{"s", "Testo & <note>"}));
    for (qsizetype r = 0; r < rows.size(); ++r)
        QCOMPARE(read[r + 1].toArray(), rows[r].expected);
    const QJsonArray edited = read[4].toArray();
    QCOMPARE(edited[0].toArray(), (QJsonArray{"s", "<b>&amp;</b>"}));
    QCOMPARE(edited[1].toArray(), (QJsonArray{"s", QStringLiteral("Ω \U0001F600")}));

    // Every cell names its place, as programs that import spreadsheets may require.
    QProcess unzip;
    unzip.start(python, {QStringLiteral("-c"), QString::fromUtf8(kUnzip), file.fileName(), dir.path()});
    QVERIFY(unzip.waitForFinished(60000));
    QVERIFY2(unzip.exitCode() == 0, unzip.readAllStandardError().constData());
    const qsizetype sheet = unzip.readAllStandardOutput().split('\n').indexOf("xl/worksheets/sheet1.xml");
    QVERIFY(sheet >= 0);
    const QByteArray xml = dir.read(QString::number(sheet));
    QCOMPARE(xml.count("<c "), xml.count("<c r=\""));
    QCOMPARE(xml.count("<c "), 6 + 5 + 4 + 3 + 2); // empty cells are left out
}

// A cell beyond the columns has no header to say what it is: the file is refused.
void TestXlsxWriter::cellsBeyondTheColumnsFail()
{
    FullDevice device(1 << 30);
    XlsxWriter writer(device);
    writer.begin(QStringLiteral("Colonne"), {column(QStringLiteral("A"))});
    writer.beginRow();
    writer.storedCell("uno");
    writer.storedCell("due");
    QVERIFY(!writer.finish());
}

// More rows than one block of the sheet and one buffer of the compressor hold.
void TestXlsxWriter::largeSheetReadsBackWhole()
{
    const QString python = XlsxReadBack::python();
    if (python.isEmpty())
        QSKIP("python3 with openpyxl is not installed (Debian package python3-openpyxl): read-back skipped");
    constexpr int kRows = 12000;
    TestFolder dir;
    QFile file(dir.file(QStringLiteral("big.xlsx")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        XlsxWriter writer(file);
        writer.begin(QStringLiteral("Grande"),
                     {column(QStringLiteral("N")), column(QStringLiteral("Codice")),
                      column(QStringLiteral("Quantità"), ExportTable::CellType::Number)});
        QRandomGenerator random(11);
        for (int r = 0; r < kRows; ++r) {
            writer.beginRow();
            writer.storedCell(QByteArray::number(r + 1));
            writer.storedCell("0" + code(random) + "&<>");
            writer.storedCell(QByteArray::number(r % 1000));
        }
        QVERIFY(writer.finish());
    }
    QVERIFY(file.size() > 256 << 10); // beyond the compressor's buffer
    file.close();
    QString error;
    const QJsonArray books = XlsxReadBack::read(python, {file.fileName()}, &error);
    QVERIFY2(books.size() == 1, qPrintable(error));
    const QJsonArray rows = books[0].toObject()[u"rows"].toArray();
    QCOMPARE(rows.size(), kRows + 1);
    QRandomGenerator random(11);
    for (int r = 0; r < kRows; ++r) {
        const QJsonArray expected{QJsonArray{"s", QString::number(r + 1)},
                                  QJsonArray{"s", QString::fromLatin1("0" + code(random) + "&<>")},
                                  QJsonArray{"n", r % 1000}};
        if (rows[r + 1].toArray() != expected)
            QFAIL(qPrintable(QStringLiteral("row %1: %2")
                                 .arg(r + 2)
                                 .arg(QString::fromUtf8(
                                     QJsonDocument(rows[r + 1].toArray()).toJson(QJsonDocument::Compact)))));
    }
}

void TestXlsxWriter::rowsBeyondTheSheetFail_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("written");
    QTest::newRow("the sheet's last row") << 1048575 << true;
    QTest::newRow("one row more than a sheet holds") << 1048576 << false;
}

// A spreadsheet would drop the rows beyond its last: the file is refused instead of cut.
void TestXlsxWriter::rowsBeyondTheSheetFail()
{
    QFETCH(int, rows);
    QFETCH(bool, written);
    FullDevice device(1 << 30);
    XlsxWriter writer(device);
    writer.begin(QStringLiteral("Righe"), {column(QStringLiteral("N"))});
    for (int r = 0; r < rows; ++r) {
        writer.beginRow();
        if (r + 1 == rows)
            writer.storedCell("ultima");
    }
    QCOMPARE(writer.finish(), written);
}

QTEST_GUILESS_MAIN(TestXlsxWriter)
#include "tst_xlsxwriter.moc"
