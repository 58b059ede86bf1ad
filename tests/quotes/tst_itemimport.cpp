// The item import without its window: the list line and search, the quantity on leaving, and
// the stock unload written to the item archive.
#include "TestFolder.h"
#include "core/Record.h"
#include "core/RecordView.h"
#include "quotes/ItemImport.h"
#include "warehouse/MagazzinoRecord.h"
#include "warehouse/StockUnload.h"

#include <QtTest>

using namespace Magazzino;
using Unload = StockUnload::Outcome;

namespace {

using Texts = QList<QPair<int, QString>>;

// Encodes one archive record with the given field texts set; archive files are made by
// concatenating these.
QByteArray item(const Texts &texts)
{
    Record r(layout());
    for (const auto &[field, text] : texts)
        r.setText(field, text);
    return r.encode();
}

// Reads one field of the record at a 1-based position. For example, position 2 starts at byte
// recordSize.
QString stored(const QByteArray &file, int position, int field)
{
    const int size = layout().recordSize();
    return RecordView(layout(), file.constData() + qsizetype(position - 1) * size).text(field);
}

} // namespace

// Needed so that Unload can be a QTest data column.
Q_DECLARE_METATYPE(Unload)

class TestItemImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unload_data();
    void unload();
    void unloadLeavesEveryOtherByte();
    void unloadPastTheEnd();
    void listLine_data();
    void listLine();
    void searchMatchesEveryFilledCriterion();
    void leaveQuantity_data();
    void leaveQuantity();
};

void TestItemImport::unload_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<Unload>("outcome");
    QTest::addColumn<QString>("newStock");
    QTest::addColumn<QString>("newValue");
    // Unloading the whole stock leaves 0 and a value of 0,00; the old value 99,00 is never used.
    QTest::newRow("the whole stock") << "5"
                                     << "12,40"
                                     << "5" << Unload::Done << "0"
                                     << "0,00";
    // 10 − 2,5 = 7,5 left, valued 7,5 × 4,10 = 30,75.
    QTest::newRow("part of it, value from the cost") << "10"
                                                     << "4,10"
                                                     << "2,5" << Unload::Done << "7,5"
                                                     << "30,75";
    // A cost that is not a number still lets the stock drop to 9, but the value becomes 0,00.
    QTest::newRow("unreadable cost values nothing") << "10"
                                                    << "n.d."
                                                    << "1" << Unload::Done << "9"
                                                    << "0,00";
    // Zero leaves the stock as it is and a negative quantity would raise it: both refused.
    QTest::newRow("nothing to unload") << "3"
                                       << "2"
                                       << "0" << Unload::NotPositive << ""
                                       << "";
    QTest::newRow("negative quantity") << "3"
                                       << "2"
                                       << "-2" << Unload::NotPositive << ""
                                       << "";
    QTest::newRow("above the stock") << "5"
                                     << "12,40"
                                     << "6" << Unload::AboveStock << ""
                                     << "";
    // 5,0001 is refused against a stock of 5: the comparison keeps the fourth decimal.
    QTest::newRow("just above by a fraction") << "5"
                                              << "1"
                                              << "5,0001" << Unload::AboveStock << ""
                                              << "";
    // With a negative stock, any positive quantity is above it.
    QTest::newRow("negative stock") << "-2"
                                    << "1"
                                    << "1" << Unload::AboveStock << ""
                                    << "";
    QTest::newRow("stock not a number") << "tanti"
                                        << "1"
                                        << "1" << Unload::Unreadable << ""
                                        << "";
    QTest::newRow("quantity not a number") << "5"
                                           << "1"
                                           << "1,,2" << Unload::Unreadable << ""
                                           << "";
    QTest::newRow("empty quantity") << "5"
                                    << "1"
                                    << "" << Unload::Unreadable << ""
                                    << "";
}

void TestItemImport::unload()
{
    QFETCH(QString, stock);
    QFETCH(QString, cost);
    QFETCH(QString, quantity);
    QFETCH(Unload, outcome);
    QFETCH(QString, newStock);
    QFETCH(QString, newValue);
    TestFolder folder;
    const QString name = QStringLiteral("Magazzino.pro");
    // Three records; only the middle one, B2, is unloaded, so the neighbours show whether other
    // records are touched.
    const QByteArray before =
        item({{Codice, "A1"}, {Giacenza, "1"}}) +
        item({{Codice, "B2"}, {Descrizione, "Vite"}, {Giacenza, stock}, {Costo, cost}, {Valore, "99,00"}}) +
        item({{Codice, "C3"}, {Giacenza, "1"}});
    folder.write(name, before);

    // Position 2 is 1-based: the B2 record.
    const StockUnload::Result result = StockUnload::unload(folder.file(name), 2, quantity);
    QCOMPARE(result.outcome, outcome);
    const QByteArray after = folder.read(name);
    // Every refused outcome must leave the file byte-identical.
    if (outcome != Unload::Done) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(stored(after, 2, Giacenza), newStock);
    QCOMPARE(stored(after, 2, Valore), newValue);
    QCOMPARE(result.giacenza, newStock);
    // The returned item is the unloaded record, read back as B2.
    QCOMPARE(ItemImport::lineCopy(result.item).codice, QStringLiteral("B2"));
    const int size = layout().recordSize();
    QCOMPARE(after.size(), before.size());
    // Records 1 and 3 and the file size are unchanged; only record 2 may differ.
    QCOMPARE(after.left(size), before.left(size));
    QCOMPARE(after.mid(2 * size), before.mid(2 * size));
}

// Bytes the program does not know about (an older copy's leftovers past a field's text) survive:
// only the stock and the value are written.
void TestItemImport::unloadLeavesEveryOtherByte()
{
    TestFolder folder;
    const QString name = QStringLiteral("Magazzino.pro");
    QByteArray record = item({{Codice, "VITE"}, {Note, "ok"}, {Giacenza, "8"}, {Costo, "1"}});
    // The field's offset, plus one for its length byte, plus 10 points into Note's text area past
    // "ok". That byte is set to 'X' to see whether it survives the rewrite.
    const int noteTail = layout().offset(Note) + 1 + 10;
    record[noteTail] = 'X';
    folder.write(name, record);
    QCOMPARE(StockUnload::unload(folder.file(name), 1, QStringLiteral("3")).outcome, Unload::Done);
    QByteArray expected = record;
    // Rebuilds a field as the archive stores it: one length byte, then the text, zero-filled to
    // capacity. For example, "5,00" becomes byte 4, '5', ',', '0', '0', then zeros.
    const auto patch = [&](int field, const QByteArray &text) {
        QByteArray bytes(layout().capacity(field) + 1, '\0');
        bytes[0] = char(text.size());
        bytes.replace(1, text.size(), text);
        expected.replace(layout().offset(field), bytes.size(), bytes);
    };
    // 8 − 3 = 5 left, valued 5 × 1 = 5,00.
    patch(Giacenza, "5");
    patch(Valore, "5,00");
    QCOMPARE(folder.read(name), expected);
}

void TestItemImport::unloadPastTheEnd()
{
    TestFolder folder;
    const QString name = QStringLiteral("Magazzino.pro");
    const QByteArray before = item({{Codice, "A"}, {Giacenza, "4"}});
    folder.write(name, before);
    // Position 2 in a one-record file is refused. Reading it gives nothing, and the file is not
    // extended.
    QCOMPARE(StockUnload::unload(folder.file(name), 2, QStringLiteral("1")).outcome, Unload::NoSuchRecord);
    QCOMPARE(ItemImport::read(folder.file(name), 2), std::nullopt);
    QCOMPARE(folder.read(name), before);
}

void TestItemImport::listLine_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("prezzo");
    QTest::addColumn<QString>("giacenza");
    QTest::addColumn<QString>("line");
    // Columns: the code padded to 30 (6 + 24), two spaces, the description padded to 45 (10 + 35),
    // then "  Prezzo: " with the price padded to 15 (5 + 10), then "  Giacenza: " and the stock.
    QTest::newRow("columns") << "PN-205"
                             << "Pneumatico"
                             << "80,00"
                             << "4"
                             << QStringLiteral("PN-205") + QString(24, u' ') +
                                    QStringLiteral("  Pneumatico") + QString(35, u' ') +
                                    QStringLiteral("  Prezzo: 80,00") + QString(10, u' ') +
                                    QStringLiteral("  Giacenza: 4");
    QTest::newRow("long description cut at 45")
        << "X" << QString(50, u'd') << "1"
        << "2"
        << QStringLiteral("X") + QString(29, u' ') + QStringLiteral("  ") + QString(45, u'd') +
               QStringLiteral("  Prezzo: 1") + QString(14, u' ') + QStringLiteral("  Giacenza: 2");
    // With an empty stock, the trailing space after "Giacenza:" is trimmed, but the padded price
    // column stays.
    QTest::newRow("no stock: the end trimmed")
        << "X"
        << ""
        << ""
        << ""
        << QStringLiteral("X") + QString(29, u' ') + QStringLiteral("  ") + QString(45, u' ') +
               QStringLiteral("  Prezzo: ") + QString(15, u' ') + QStringLiteral("  Giacenza:");
}

void TestItemImport::listLine()
{
    QFETCH(QString, codice);
    QFETCH(QString, descrizione);
    QFETCH(QString, prezzo);
    QFETCH(QString, giacenza);
    QFETCH(QString, line);
    const QByteArray bytes =
        item({{Codice, codice}, {Descrizione, descrizione}, {Prezzo, prezzo}, {Giacenza, giacenza}});
    // Formats the line straight from the encoded bytes.
    QCOMPARE(ItemImport::lineOf(RecordView(layout(), bytes.constData())), line);
}

void TestItemImport::searchMatchesEveryFilledCriterion()
{
    TestFolder folder;
    const QString name = QStringLiteral("Magazzino.pro");
    // Codes differ in case and position of "ab", and brands in case of "acme", to show that
    // matching ignores case and finds text anywhere in the field.
    folder.write(name,
                 item({{Codice, "zz-AB"}, {Marca, "Acme"}}) + item({{Codice, "xAbx"}, {Marca, "Other"}}) +
                     item({{Codice, "cd"}, {Marca, "Acme"}}) + item({{Codice, "ab1"}, {Marca, "ACME"}}));
    const auto codes = [&](const std::vector<ListService::Criterion> &criteria) {
        QStringList out;
        for (const ListText::Line &l : ItemImport::search(folder.file(name), criteria))
            out << QStringLiteral("%1:%2").arg(l.position).arg(l.text.section(u' ', 0, 0));
        return out;
    };
    QCOMPARE(codes({{Codice, QStringLiteral("ab")}}), (QStringList{"4:ab1", "2:xAbx", "1:zz-AB"}));
    // With two criteria a record must match both, so xAbx (brand Other) drops out.
    QCOMPARE(codes({{Codice, QStringLiteral("ab")}, {Marca, QStringLiteral("acme")}}),
             (QStringList{"4:ab1", "1:zz-AB"}));
    // A blank criterion counts as not filled, so all four records match.
    QCOMPARE(codes({{Codice, QStringLiteral("  ")}}).size(), 4);
    // A missing archive lists nothing and is not created.
    QVERIFY(ItemImport::search(folder.file(QStringLiteral("Nuovo.pro")), {}).empty());
    // The search only reads: a missing archive gives an empty list and no file.
    QVERIFY(!folder.exists(QStringLiteral("Nuovo.pro")));
}

void TestItemImport::leaveQuantity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "3"
                           << "3";
    // Trailing zeros are removed.
    QTest::newRow("trailing zeros go") << "2,50"
                                       << "2,5";
    QTest::newRow("four decimals kept") << "1,2345"
                                        << "1,2345";
    // Kept to four decimals, rounding the fifth: 1,23456 becomes 1,2346.
    QTest::newRow("fifth decimal rounds") << "1,23456"
                                          << "1,2346";
    QTest::newRow("leading comma") << ",5"
                                   << "0,5";
    // Text that is not a number, or is beyond the range of a double, becomes "0". Empty text stays
    // empty.
    QTest::newRow("two commas") << "1,,2"
                                << "0";
    QTest::newRow("a lone comma") << ","
                                  << "0";
    QTest::newRow("beyond a double") << "1E400"
                                     << "0";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestItemImport::leaveQuantity()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(ItemImport::leaveQuantity(typed), shown);
}

// QTEST_MAIN runs every slot above in declaration order.
QTEST_MAIN(TestItemImport)
#include "tst_itemimport.moc"
