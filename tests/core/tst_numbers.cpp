/*
 * Tests the numeric text rules: parsing with a comma as the decimal separator and an optional
 * exponent, and the shown form of a value. That form keeps at most 15 significant digits, uses a
 * comma and switches to exponent form outside the plain range. The tests also cover
 * half-away-from-zero rounding of the stored binary value, two-decimal padding of amount text, and
 * parsing that refuses values beyond a double. The round-trip and shownResults checks tie
 * formatting and parsing together: a value goes through its text and comes back as the shown
 * number.
 */
#include "core/Numbers.h"

#include <QtTest>
#include <cmath>

class TestNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void numericForm_data();
    void numericForm();
    void numericFormRoundTrips();
    void arrotonda_data();
    void arrotonda();
    void normalizeAmount_data();
    void normalizeAmount();
    void parseDouble_data();
    void parseDouble();
    void shownResults();
};

// Blanks around the text are allowed, a lone sign, leading comma or trailing comma is accepted,
// and anything else makes parse return no value.
void TestNumbers::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "27" << true << 27.0;
    QTest::newRow("comma decimal") << "12,5" << true << 12.5;
    QTest::newRow("negative") << "-4,2" << true << -4.2;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    QTest::newRow("exponent") << "1E-8" << true << 1e-8;
    QTest::newRow("exponent with comma") << "1,5E3" << true << 1500.0;
    QTest::newRow("blanks around") << "  7 " << true << 7.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("only blanks") << "   " << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    // The point is not a decimal separator here, so "1.5" is refused and not read as 1,5 or 15.
    QTest::newRow("point is not the separator") << "1.5" << false << 0.0;
    QTest::newRow("lone comma") << "," << false << 0.0;
    QTest::newRow("exponent without digits") << "1E" << false << 0.0;
    QTest::newRow("trailing letter") << "12a" << false << 0.0;
    // Grouped thousands are refused: the point fails first, so "1.000,5" never reaches the comma.
    QTest::newRow("thousands separator") << "1.000,5" << false << 0.0;
}

void TestNumbers::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = Numbers::parse(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(double(*v), value);
}

// The plain form covers values from 0,00001 up to 15 integer digits; outside that, the mantissa
// and an E exponent are used, with no plus sign.
void TestNumbers::numericForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12,5") << 12.5 << "12,5";
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("four decimals") << 0.1235 << "0,1235";
    QTest::newRow("negative") << -4.2 << "-4,2";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    // 0.1 + 0.2 is 0.30000000000000004 in binary; cut to 15 significant digits it becomes
    // 0,300000000000000, and the trailing zeros are dropped to give "0,3".
    QTest::newRow("binary noise hidden by 15 digits") << 0.1 + 0.2 << "0,3";
    QTest::newRow("tiny takes exponent") << 1e-8 << "1E-8";
    QTest::newRow("smallest plain") << 0.00001 << "0,00001";
    // 0.0000099 falls below the 0,00001 lower bound, so it takes the exponent form 9,9E-6.
    QTest::newRow("just below the plain range") << 0.0000099 << "9,9E-6";
    QTest::newRow("15 integer digits stay plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("16 integer digits take exponent") << 1e15 << "1E15";
    // 2/3 is 0.6666666666666666; the 16th digit rounds the 15th up, giving ...667.
    QTest::newRow("many digits rounded to 15") << 2.0 / 3.0 << "0,666666666666667";
    QTest::newRow("cents") << 12.2 << "12,2";
}

void TestNumbers::numericForm()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Numbers::numericForm(value), text);
}

void TestNumbers::numericFormRoundTrips()
{
    // Values of at most 15 significant digits come back exactly through their text.
    const double values[] = {0.01, 12.345, -7.5, 81.97, 123456789012.345, 1e-7, 4.9999};
    for (double v : values) {
        const auto back = Numbers::parse(Numbers::numericForm(v));
        QVERIFY(back.has_value());
        QCOMPARE(double(*back), v);
    }
}

// Rounding works on the stored binary value, half away from zero: a decimal that looks like an
// exact half but is stored just below it rounds down.
void TestNumbers::arrotonda_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected"); // in numeric form
    QTest::newRow("2,5 half up at 0") << 2.5 << 0 << "3";
    // 2.675 is stored as 2.67499999..., just below the half, so two decimals give 2,67 and not
    // 2,68.
    QTest::newRow("2,675 is below the half in binary") << 2.675 << 2 << "2,67";
    // 0.125 is exactly representable in binary, so it is a true half and goes up to 0,13.
    QTest::newRow("0,125 is exact: half up") << 0.125 << 2 << "0,13";
    QTest::newRow("1,005 is below the half") << 1.005 << 2 << "1";
    QTest::newRow("1,015 is below the half too") << 1.015 << 2 << "1,01";
    QTest::newRow("8,345 is above the half") << 8.345 << 2 << "8,35";
    QTest::newRow("1,125 is exact: half up") << 1.125 << 2 << "1,13";
    QTest::newRow("1E-8 at 4 decimals") << 1e-8 << 4 << "0";
    QTest::newRow("four decimals") << 0.12345 << 4 << "0,1235";
    // 1234567890123.456 rounds to ...46; the result has 15 significant digits, so the shown form
    // keeps all of them.
    QTest::newRow("big value keeps its digits") << 1234567890123.456 << 2 << "1234567890123,46";
    QTest::newRow("negative symmetric -5 at 4") << -5.0 << 4 << "-5";
    QTest::newRow("negative symmetric -2,7 at 0") << -2.7 << 0 << "-3";
    // Negative values mirror the positive ones: -2.5 goes to -3, not to -2.
    QTest::newRow("negative half away from zero") << -2.5 << 0 << "-3";
    QTest::newRow("negative cents") << -1.1 << 2 << "-1,1";
    QTest::newRow("zero") << 0.0 << 2 << "0";
}

void TestNumbers::arrotonda()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(Numbers::numericForm(Numbers::arrotonda(x, n)), expected);
}

// Amount text is padded by text rules alone: no comma gains ",00", one decimal gains a zero, and
// two or more decimals are left as they are.
void TestNumbers::normalizeAmount_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no comma") << "27" << "27,00";
    QTest::newRow("one decimal") << "12,5" << "12,50";
    QTest::newRow("two decimals") << "12,50" << "12,50";
    QTest::newRow("three decimals") << "0,125" << "0,125";
    QTest::newRow("negative whole") << "-4" << "-4,00";
    // The text is not read as a number, so the exponent form is treated like a whole number and
    // simply gains ",00".
    QTest::newRow("exponent form gains ,00") << "1E-8" << "1E-8,00";
    // clang-format on
}

void TestNumbers::normalizeAmount()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Numbers::normalizeAmount(text), expected);
}

// Unlike the shown-form parser, this read must also refuse values that overflow a double instead
// of giving infinity.
void TestNumbers::parseDouble_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("expected");
    QTest::newRow("comma") << "12,5" << true << 12.5;
    QTest::newRow("negative") << " -0,1 " << true << -0.1;
    QTest::newRow("largest range") << "1E308" << true << 1e308;
    // 1E400 is past the largest double, about 1.8E308, so no value is returned.
    QTest::newRow("beyond a double") << "1E400" << false << 0.0;
    QTest::newRow("below minus a double") << "-1E400" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    // clang-format on
}

void TestNumbers::parseDouble()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, expected);
    const std::optional<double> value = Numbers::parseDouble(text);
    QCOMPARE(value.has_value(), reads);
    if (reads)
        QCOMPARE(*value, expected);
}

void TestNumbers::shownResults()
{
    // What the window shows is what the next step reads: 0,1 + 0,2 is 0,3 once shown.
    QVERIFY(0.1 + 0.2 != 0.3);
    // throughText gives the value that the shown text reads back as; 0.1 + 0.2 shows as "0,3", so
    // it returns exactly 0.3.
    QCOMPARE(Numbers::throughText(0.1 + 0.2), 0.3);
    QCOMPARE(Numbers::throughText(-2.5), -2.5);
    QCOMPARE(Numbers::amountText(27, 2), QStringLiteral("27,00"));
    QCOMPARE(Numbers::amountText(12.5, 2), QStringLiteral("12,50"));
    QCOMPARE(Numbers::amountText(3.14159, 4), QStringLiteral("3,1416"));
    // -4.125 is exact in binary, a true half, so it rounds away from zero to -4,13.
    QCOMPARE(Numbers::amountText(-4.125, 2), QStringLiteral("-4,13"));
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
