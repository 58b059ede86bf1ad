// What each grid cell becomes in the typed spreadsheet: the number, date or time it reads as, or
// its text as it stands.
#include "core/Win1252.h"
#include "services/export/XlsxCells.h"

#include <QTest>

using Type = ExportTable::CellType;
using Kind = XlsxCells::Value::Kind;
// QTest::addColumn and QFETCH only carry registered metatypes, so both enums are declared here for
// the data columns of type Type and Kind.
Q_DECLARE_METATYPE(Type)
Q_DECLARE_METATYPE(Kind)

class TestXlsxCells : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void classify_data();
    void classify();
    void storedBytesBecomeCleanUtf8_data();
    void storedBytesBecomeCleanUtf8();
};

void TestXlsxCells::classify_data()
{
    // Each row gives the grid text, the column's type, the kind classify must pick and the
    // expected value. number is read only for Number rows and readBack only for the other kinds,
    // so the unused slot holds 0.0 or an empty string.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Type>("type");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("number");    // Number
    QTest::addColumn<QString>("readBack"); // Date "yyyy-mm-dd", Time "hh:mm:ss", Text the text

    // clang-format off
    QTest::newRow("amount with comma")       << "1234,5"       << Type::Amount << Kind::Number << 1234.5 << "";
    // The dot groups thousands and the comma marks decimals, so "1.234,50" drops its dot and reads
    // as 1234.5, the same value as "1234,5".
    QTest::newRow("amount with thousands")   << "1.234,50"     << Type::Amount << Kind::Number << 1234.5 << "";
    QTest::newRow("millions")                << "12.345.678,9" << Type::Amount << Kind::Number << 12345678.9 << "";
    QTest::newRow("negative")                << "-0,10"        << Type::Amount << Kind::Number << -0.1 << "";
    // The euro sign is ignored on either side, and leading zeros do not stop a number: "0050,00 €"
    // gives 50.
    QTest::newRow("euro after")              << "0050,00 €"    << Type::Amount << Kind::Number << 50.0 << "";
    QTest::newRow("euro before")             << "€ 7"          << Type::Amount << Kind::Number << 7.0 << "";
    QTest::newRow("blanks around")           << "  22  "       << Type::Number << Kind::Number << 22.0 << "";
    QTest::newRow("stock with zeros")        << "0012"         << Type::Number << Kind::Number << 12.0 << "";
    QTest::newRow("zero")                    << "-0,00"        << Type::Amount << Kind::Number << 0.0 << "";
    // A dot the rows do not treat as a thousands group leaves the cell as text, so "1.5" stays as
    // typed instead of becoming 15 or 1.5.
    QTest::newRow("dot as decimal")          << "1.5"          << Type::Amount << Kind::Text << 0.0 << "1.5";
    QTest::newRow("long group")              << "1234.567"     << Type::Amount << Kind::Text << 0.0 << "1234.567";
    QTest::newRow("two commas")              << "1,2,3"        << Type::Amount << Kind::Text << 0.0 << "1,2,3";
    QTest::newRow("edited into words")       << "da definire"  << Type::Amount << Kind::Text << 0.0 << "da definire";
    QTest::newRow("comma alone")             << ","            << Type::Amount << Kind::Text << 0.0 << ",";
    // Sixteen digits stay text even in a Number column, so no digit is cut.
    QTest::newRow("beyond 15 digits")        << "1234567890123456" << Type::Number << Kind::Text << 0.0 << "1234567890123456";
    // Empty input gives an empty Text value, not a zero.
    QTest::newRow("empty amount")            << ""             << Type::Amount << Kind::Text << 0.0 << "";
    QTest::newRow("date")                    << "05/03/2024"   << Type::Date << Kind::Date << 0.0 << "2024-03-05";
    QTest::newRow("leap day")                << "29/02/2024"   << Type::Date << Kind::Date << 0.0 << "2024-02-29";
    // A date must exist and use two-digit day and month: 29/02/2023 and 5/3/2024 both stay text as
    // typed.
    QTest::newRow("no such day")             << "29/02/2023"   << Type::Date << Kind::Text << 0.0 << "29/02/2023";
    QTest::newRow("short date")              << "5/3/2024"     << Type::Date << Kind::Text << 0.0 << "5/3/2024";
    QTest::newRow("before spreadsheet days") << "01/01/1899"   << Type::Date << Kind::Text << 0.0 << "01/01/1899";
    QTest::newRow("time")                    << "09:30"        << Type::Time << Kind::Time << 0.0 << "09:30:00";
    // A one-digit hour is accepted and the seconds default to zero; 24:00 is out of range and
    // stays text.
    QTest::newRow("time one-digit hour")     << "9:05"         << Type::Time << Kind::Time << 0.0 << "09:05:00";
    QTest::newRow("time with seconds")       << "23:59:59"     << Type::Time << Kind::Time << 0.0 << "23:59:59";
    QTest::newRow("no such hour")            << "24:00"        << Type::Time << Kind::Text << 0.0 << "24:00";
    // In a Text column nothing is converted, so codes keep their leading zeros and a date stays as
    // typed.
    QTest::newRow("CAP stays text")          << "00184"        << Type::Text << Kind::Text << 0.0 << "00184";
    QTest::newRow("VAT number stays text")   << "01234567897"  << Type::Text << Kind::Text << 0.0 << "01234567897";
    QTest::newRow("card stays text")         << "4111111111111111" << Type::Text << Kind::Text << 0.0 << "4111111111111111";
    QTest::newRow("date in a text column")   << "01/02/2020"   << Type::Text << Kind::Text << 0.0 << "01/02/2020";
    // clang-format on
}

void TestXlsxCells::classify()
{
    QFETCH(QString, text);
    QFETCH(Type, type);
    QFETCH(Kind, kind);
    QFETCH(double, number);
    QFETCH(QString, readBack);
    // classify picks the kind from the column type and the text; below, only the fields of that
    // kind are compared.
    const XlsxCells::Value v = XlsxCells::classify(text, type);
    QCOMPARE(v.kind, kind);
    switch (kind) {
    case Kind::Number:
        QCOMPARE(v.number, number);
        // Rejects a negative zero: the check passes when the sign bit is clear or the value is not
        // zero, so "-0,00" must give +0.
        QVERIFY(!std::signbit(v.number) || v.number != 0);
        break;
    case Kind::Date:
        // The fields are checked by rebuilding a QDate or QTime and printing it in ISO form, so
        // 05/03/2024 must set day 5 and month 3.
        QCOMPARE(QDate(v.year, v.month, v.day).toString(Qt::ISODate), readBack);
        break;
    case Kind::Time:
        QCOMPARE(QTime(v.hour, v.minute, v.second).toString(Qt::ISODate), readBack);
        break;
    case Kind::Text:
        QCOMPARE(QString::fromUtf8(v.text), readBack);
        break;
    }
}

void TestXlsxCells::storedBytesBecomeCleanUtf8_data()
{
    QTest::addColumn<QByteArray>("stored"); // Windows-1252
    QTest::addColumn<QString>("text");
    QTest::newRow("euro and accents") << QByteArray("Qualit\xe0 \x80 5") << QStringLiteral("Qualità € 5");
    QTest::newRow("curly quotes, dash") << QByteArray("\x93s\xec\x94 \x96 no") << QStringLiteral("“sì” – no");
    // Controls are removed with no blank in their place, so the words join as "rigaunodue".
    QTest::newRow("control characters dropped")
        << QByteArray("riga\r\nuno\tdue\x01\x1f\x7f") << QStringLiteral("rigaunodue");
    QTest::newRow("trimmed") << QByteArray("  Rossi  ") << QStringLiteral("Rossi");
    // classify leaves markup characters as they are.
    QTest::newRow("markup kept") << QByteArray("a < b & c") << QStringLiteral("a < b & c");
}

void TestXlsxCells::storedBytesBecomeCleanUtf8()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    // Archive bytes go through the QByteArrayView overload, which turns them into UTF-8 text. The
    // Text column keeps any number or date reading out of the check.
    const XlsxCells::Value v = XlsxCells::classify(QByteArrayView(stored), Type::Text);
    QCOMPARE(v.kind, Kind::Text);
    QCOMPARE(v.text, text.toUtf8());
    // An edit with C1 controls and a broken surrogate loses just those.
    const QString edit = QStringLiteral("a") + QChar(0x85) + QChar(0xD800) + QStringLiteral("b") +
                         QString::fromUcs4(U"\U0001F600");
    // cleanUtf8 takes a QString from a grid edit: it drops the C1 control U+0085 and the unpaired
    // high surrogate U+D800, and keeps the emoji, a valid surrogate pair.
    QCOMPARE(XlsxCells::cleanUtf8(edit), QStringLiteral("ab\U0001F600").toUtf8());
}

QTEST_GUILESS_MAIN(TestXlsxCells)
#include "tst_xlsxcells.moc"
