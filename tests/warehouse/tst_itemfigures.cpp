/*
 * Checks the text rules of ItemFigures one table at a time. Each _data method lists typed texts
 * and the texts expected back, and its paired method feeds every row to one function and compares
 * the results. The helpers in the anonymous namespace turn the result structs into string lists in
 * the same field order the data rows use, so one comparison covers every field. Decimals use a
 * comma throughout. prepareSave comes last: besides the card it returns a verdict, the name of a
 * control to focus and a warning.
 */
#include "warehouse/ItemFigures.h"

#include <QtTest>

using ItemFigures::Card;
using ItemFigures::SaveVerdict;

namespace {

// Gives prezzo, percIva, prezzoConIva, the column order of the lists in calcola_data and
// scorpora_data.
QStringList textsOf(const ItemFigures::Prices &p)
{
    return {p.prezzo, p.percIva, p.prezzoConIva};
}
// Gives cost, stock, value, matching the lists in calcolaValore_data.
QStringList textsOf(const ItemFigures::StockValue &v)
{
    return {v.costo, v.giacenza, v.valore};
}
// Follows the order in the comment heading prepareSave_data; a change here would misalign every
// compared field.
QStringList textsOf(const Card &c)
{
    return {c.codice, c.giacenza, c.sottoscorta, c.costo, c.valore, c.prezzo, c.percIva, c.prezzoConIva};
}

} // namespace

class TestItemFigures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leaveInteger_data();
    void leaveInteger();
    void leaveAmount_data();
    void leaveAmount();
    void calcola_data();
    void calcola();
    void scorpora_data();
    void scorpora();
    void calcolaValore_data();
    void calcolaValore();
    void prepareSave_data();
    void prepareSave();
};

void TestItemFigures::leaveInteger_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Rounds to the nearest whole number with the half going up: 3,6 becomes 4 and 2,5 becomes 3.
    QTest::newRow("3,6 rounds up") << "3,6" << "4";
    QTest::newRow("7,6 rounds up") << "7,6" << "8";
    QTest::newRow("a half goes up") << "2,5" << "3";
    QTest::newRow("leading zeros") << "007" << "7";
    // Text that is not a number, is empty or holds only blanks falls back to 0 rather than staying
    // as typed.
    QTest::newRow("letters") << "abc" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("blanks") << "  " << "0";
    // clang-format on
}

void TestItemFigures::leaveInteger()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(ItemFigures::leaveInteger(typed), shown);
}

void TestItemFigures::leaveAmount_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Fewer than two decimals are padded to two, so 7 becomes 7,00 and 7,5 becomes 7,50.
    QTest::newRow("whole") << "7" << "7,00";
    QTest::newRow("one decimal") << "7,5" << "7,50";
    QTest::newRow("only a comma") << "," << "0,00";
    // Up to four decimals are kept as typed; past four the amount is rounded, so 1,23456 becomes
    // 1,2346.
    QTest::newRow("three decimals stay") << "12,345" << "12,345";
    QTest::newRow("five decimals keep four") << "1,23456" << "1,2346";
    // The row expects 2,0004, so the value being rounded is taken to sit just under the half at
    // the fourth decimal.
    QTest::newRow("2,00045 lies below the half") << "2,00045" << "2,0004";
    QTest::newRow("empty") << "" << "0,00";
    // Two commas make the text unreadable, and the result is the 0,00 default with no error.
    QTest::newRow("two commas") << "1,2,3" << "0,00";
    // clang-format on
}

void TestItemFigures::leaveAmount()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(ItemFigures::leaveAmount(typed), shown);
}

void TestItemFigures::calcola_data()
{
    // clang-format off
    // prezzo, percIva, prezzoConIva before and after
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("warned");
    // Price with VAT is price × (1 + rate/100): 10 × 1,22 = 12,20. The price keeps its own text,
    // 10.
    QTest::newRow("10 at 22") << QStringList{"10", "22", ""} << QStringList{"10", "22", "12,20"} << false;
    // Any earlier price with VAT is overwritten, not compared with the new one.
    QTest::newRow("stale price with VAT is replaced")
        << QStringList{"10,00", "22", "99,99"} << QStringList{"10,00", "22", "12,20"} << false;
    // At rate 0 the factor is 1, so 9,99 comes back unchanged as the price with VAT.
    QTest::newRow("9,99 at 0") << QStringList{"9,99", "0", "0,00"} << QStringList{"9,99", "0", "9,99"} << false;
    // Blank fields take 0,00 and 0, and 0,00 × 1 = 0,00 needs no warning.
    QTest::newRow("empty fields take defaults")
        << QStringList{"", " ", ""} << QStringList{"0,00", "0", "0,00"} << false;
    // 1,5 × 1,03 = 1,545 is expected as 1,54, while the next row's 0,5 × 1,01 = 0,505 becomes
    // 0,51: the rounding acts on the computed value, which lands just below or just above the
    // written half.
    QTest::newRow("1,545 lies below the half") << QStringList{"1,5", "3", ""} << QStringList{"1,5", "3", "1,54"}
                                               << false;
    QTest::newRow("0,505 lies above the half") << QStringList{"0,5", "1", ""} << QStringList{"0,5", "1", "0,51"}
                                               << false;
    // Only the unreadable field is reset to its default and the warning is set; the stale 5,00 is
    // not recomputed.
    QTest::newRow("unreadable price is reset, the rate kept")
        << QStringList{"1,2,3", "22", "5,00"} << QStringList{"0,00", "22", "5,00"} << true;
    QTest::newRow("unreadable price with VAT is reset, the price kept")
        << QStringList{"10,00", "22", "x"} << QStringList{"10,00", "22", "0,00"} << true;
    // clang-format on
}

void TestItemFigures::calcola()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, warned);
    const ItemFigures::PricesOutcome out = ItemFigures::calcola({before[0], before[1], before[2]});
    QCOMPARE(textsOf(out.prices), after);
    // An empty warning means success. Otherwise the warning must equal calcolaWarning's text
    // exactly.
    QCOMPARE(out.warning, warned ? ItemFigures::calcolaWarning() : QString());
}

void TestItemFigures::scorpora_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("warned");
    // Price is price with VAT ÷ (1 + rate/100): 12,20 ÷ 1,22 = 10,00. The price given before is
    // ignored.
    QTest::newRow("12,20 at 22") << QStringList{"", "22", "12,20"} << QStringList{"10,00", "22", "12,20"} << false;
    // 100 ÷ 1,22 = 81,967…, which rounds to 81,97. The 100 keeps its text with no decimals added.
    QTest::newRow("100 at 22 rounds half up")
        << QStringList{"5,00", "22", "100"} << QStringList{"81,97", "22", "100"} << false;
    // The rate comes back without its leading zero, 08 as 8, and 10,80 ÷ 1,08 = 10,00.
    QTest::newRow("rate in shortest form") << QStringList{"", "08", "10,80"} << QStringList{"10,00", "8", "10,80"}
                                           << false;
    QTest::newRow("empty fields take defaults") << QStringList{"3,00", "", ""} << QStringList{"0,00", "0", "0,00"}
                                                << false;
    QTest::newRow("unreadable price with VAT") << QStringList{"3,00", "22", "1,,2"}
                                               << QStringList{"3,00", "22", "0,00"} << true;
    // A rate of -100 makes the divisor 1 − 1 = 0, so every field is returned untouched and only
    // the warning is set.
    QTest::newRow("rate of -100 would divide by zero")
        << QStringList{"3,00", "-100", "10,00"} << QStringList{"3,00", "-100", "10,00"} << true;
    // clang-format on
}

void TestItemFigures::scorpora()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, warned);
    const ItemFigures::PricesOutcome out = ItemFigures::scorpora({before[0], before[1], before[2]});
    QCOMPARE(textsOf(out.prices), after);
    QCOMPARE(out.warning, warned ? ItemFigures::scorporaWarning() : QString());
}

void TestItemFigures::calcolaValore_data()
{
    // costo, giacenza, valore before and after
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // Value is cost × stock: 2,5 × 3 = 7,50. The cost stays as typed.
    QTest::newRow("2,5 x 3") << QStringList{"2,5", "3", ""} << QStringList{"2,5", "3", "7,50"};
    QTest::newRow("2,5 x 4") << QStringList{"2,50", "4", "1,00"} << QStringList{"2,50", "4", "10,00"};
    // Negative stock is accepted: 2,00 × −3 = −6,00.
    QTest::newRow("negative stock") << QStringList{"2,00", "-3", ""} << QStringList{"2,00", "-3", "-6,00"};
    QTest::newRow("defaults") << QStringList{"", "", ""} << QStringList{"0,00", "0", "0,00"};
    // An unreadable cost becomes 0,00 and so does the value. No warning is expected because the
    // result carries only figures.
    QTest::newRow("unreadable cost keeps the stock")
        << QStringList{"abc", "5", "9,00"} << QStringList{"0,00", "5", "0,00"};
}

void TestItemFigures::calcolaValore()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QCOMPARE(textsOf(ItemFigures::calcolaValore({before[0], before[1], before[2]})), after);
}

void TestItemFigures::prepareSave_data()
{
    // clang-format off
    // codice, giacenza, sottoscorta, costo, valore, prezzo, percIva, prezzoConIva
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("focus");

    // With only a code, every number field takes its default, the verdict is Write and no control
    // gets the focus.
    QTest::newRow("only the code") << QStringList{"A1", "", "", "", "", "", "", ""}
                                   << QStringList{"A1", "0", "0", "0,00", "0,00", "0,00", "0", "0,00"}
                                   << int(SaveVerdict::Write) << "";
    // Save recomputes both derived fields: 10 × 1,22 = 12,20 replaces 99,00, and 2,5 × 4 = 10,00
    // replaces 1,00.
    QTest::newRow("stale price with VAT and value are recomputed")
        << QStringList{"A1", "4", "1", "2,5", "1,00", "10", "22", "99,00"}
        << QStringList{"A1", "4", "1", "2,5", "10,00", "10", "22", "12,20"} << int(SaveVerdict::Write) << "";
    // Stock and threshold are not rounded the way leaveInteger would round them: 224,5 stays, and
    // 2,00 × 224,5 = 449,00.
    QTest::newRow("fractional stock and threshold kept as stored")
        << QStringList{"A1", "224,5", "0,4", "2,00", "", "", "", ""}
        << QStringList{"A1", "224,5", "0,4", "2,00", "449,00", "0,00", "0", "0,00"} << int(SaveVerdict::Write) << "";
    // A blank code stops at once: the card comes back exactly as given, with nothing normalised,
    // and txtCodice takes the focus.
    QTest::newRow("missing code") << QStringList{"  ", "5", "", "", "", "", "", ""}
                                  << QStringList{"  ", "5", "", "", "", "", "", ""}
                                  << int(SaveVerdict::MissingCode) << "txtCodice";
    // An unreadable stock gives AccessFailure with no focus, and the other fields come back
    // already normalised.
    QTest::newRow("unreadable stock") << QStringList{"A1", "tre", "", "", "", "", "", ""}
                                      << QStringList{"A1", "tre", "0", "0,00", "0,00", "0,00", "0", "0,00"}
                                      << int(SaveVerdict::AccessFailure) << "";
    // The price is reset to 0,00 while rate and price with VAT are kept. The value stays at 0,00
    // instead of 2,00 × 5 = 10,00, and the focus goes to txtPrezzo_con_Iva.
    QTest::newRow("unreadable price stops before writing")
        << QStringList{"A1", "5", "1", "2,00", "", "1,,0", "22", "12,20"}
        << QStringList{"A1", "5", "1", "2,00", "0,00", "0,00", "22", "12,20"} << int(SaveVerdict::InvalidPrices)
        << "txtPrezzo_con_Iva";
    // clang-format on
}

void TestItemFigures::prepareSave()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, verdict);
    QFETCH(QString, focus);
    const ItemFigures::SaveOutcome out = ItemFigures::prepareSave(
        {before[0], before[1], before[2], before[3], before[4], before[5], before[6], before[7]});
    // Compared as int because the data column stores the verdict as int.
    QCOMPARE(int(out.verdict), verdict);
    QCOMPARE(textsOf(out.card), after);
    QCOMPARE(out.focus, focus);
    // Only MissingCode and InvalidPrices carry a warning; Write and AccessFailure must leave it
    // empty.
    if (out.verdict == SaveVerdict::MissingCode)
        QCOMPARE(out.warning, ItemFigures::missingCodeWarning());
    else if (out.verdict == SaveVerdict::InvalidPrices)
        QCOMPARE(out.warning, ItemFigures::calcolaWarning());
    else
        QCOMPARE(out.warning, QString());
}

// QTEST_APPLESS_MAIN creates no QApplication, which these plain function calls do not need.
QTEST_APPLESS_MAIN(TestItemFigures)
#include "tst_itemfigures.moc"
