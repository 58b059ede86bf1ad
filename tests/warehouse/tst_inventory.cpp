// The inventory without its windows: which items a type lists, the lines, the total value made
// the way the list shows it, and items whose value does not read.
#include "TestFolder.h"
#include "core/ArchiveError.h"
#include "core/Record.h"
#include "warehouse/Inventory.h"
#include "warehouse/MagazzinoRecord.h"

#include <QFile>
#include <QtTest>

using Items = QList<QStringList>; // code, type, value
using Positions = QList<qint64>;
// Declared so that QTest can carry Positions as a data column.
Q_DECLARE_METATYPE(Positions)

namespace {

// Each item becomes one Magazzino record with code, type and value, in list order, so position n
// is the nth item.
Inventory::Result inventoryOf(const Items &items, const QString &type)
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Magazzino.pro"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the archive");
    for (const QStringList &i : items) {
        Record r(Magazzino::layout());
        r.setText(Magazzino::Codice, i.value(0));
        r.setText(Magazzino::Tipologia, i.value(1));
        r.setText(Magazzino::Valore, i.value(2));
        f.write(r.encode());
    }
    // Closing flushes the records before Inventory::build reads the file.
    f.close();
    return Inventory::build(path, type);
}

// The record positions are taken in the order the inventory lists them.
Positions positionsOf(const Inventory::Result &r)
{
    Positions positions;
    for (const auto &line : r.lines)
        positions << line.position;
    return positions;
}

} // namespace

class TestInventory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typeAndTotal_data();
    void typeAndTotal();
    void line();
    void missingArchive_data();
    void missingArchive();
    void printedClosing();
};

void TestInventory::typeAndTotal_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Positions>("listed");
    QTest::addColumn<QString>("selectedType");
    QTest::addColumn<QString>("total");
    QTest::addColumn<Positions>("unreadable");

    // The positions are C3 1, C1 2, C2 3 and C0 4. C0's type is empty.
    const Items mixed{
        {"C3", "Ricambi", "1"}, {"C1", "Elettrico", "2"}, {"C2", "ricambi auto", "4"}, {"C0", "", "8"}};
    // "Elettrico" contains "ric", so it matches too. The listing runs by code, C1 C2 C3, giving 2,
    // 3, 1, and the total is 2+4+1 = 7.
    QTest::newRow("RIC anywhere in the type, Elettrico too, never an empty type")
        << mixed << "RIC" << Positions{2, 3, 1} << "RIC"
        << "\u20AC 7,00" << Positions{};
    const Items spare{{"C5", "Ricambi", "1"},      {"C4", "Ricambi auto", "2"}, {"C3", "Auto-ricambi", "4"},
                      {"C2", "Moto/Ricambi", "8"}, {"C1", "Elettrico", "16"},   {"C0", "", "32"},
                      {"C6", "Pneumatici", "64"}};
    // Every type containing "ric" matches, Elettrico included, but not Pneumatici or the empty
    // type. By code, C1 to C5 are positions 5 to 1, and 16+8+4+2+1 = 31.
    QTest::newRow("ric: a case-insensitive substring") << spare << "ric" << Positions{5, 4, 3, 2, 1} << "ric"
                                                       << "\u20AC 31,00" << Positions{};
    // The blank is part of the searched text: only "Ricambi auto" contains "i a".
    QTest::newRow("a type with a blank inside") << spare << "i a" << Positions{2} << "i a"
                                                << "\u20AC 2,00" << Positions{};
    QTest::newRow("one type") << mixed << "ELET" << Positions{2} << "ELET"
                              << "\u20AC 2,00" << Positions{};
    // "Auto" matches "ricambi auto" regardless of case and position in the type.
    QTest::newRow("a later word of the type") << mixed << "Auto" << Positions{3} << "Auto"
                                              << "\u20AC 4,00" << Positions{};
    // A type of only blanks selects everything, empty types too, by code: C0 4, C1 2, C2 3, C3 1,
    // total 8+2+4+1 = 15.
    QTest::newRow("without a type every item, empty types too, by code")
        << mixed << "   " << Positions{4, 2, 3, 1} << "Tutti gli articoli in magazzino."
        << "\u20AC 15,00" << Positions{};
    QTest::newRow("10,50 + 2,25") << Items{{"A", "x", "10,50"}, {"B", "x", "2,25"}} << "" << Positions{1, 2}
                                  << "Tutti gli articoli in magazzino."
                                  << "\u20AC 12,75" << Positions{};
    QTest::newRow("3 alone") << Items{{"A", "x", "3"}} << "" << Positions{1}
                             << "Tutti gli articoli in magazzino."
                             << "\u20AC 3,00" << Positions{};
    // 0,1+0,2+0,7 must give exactly 1,00 with no rounding residue.
    QTest::newRow("tenths that binary cannot hold add up to the cent")
        << Items{{"A", "x", "0,1"}, {"B", "x", "0,2"}, {"C", "x", "0,7"}} << "" << Positions{1, 2, 3}
        << "Tutti gli articoli in magazzino."
        << "\u20AC 1,00" << Positions{};
    // "dieci" and the empty value do not read as numbers: items 2 and 3 are listed but left out of
    // the total, so it is 1,50+2 = 3,50.
    QTest::newRow("a damaged value in the middle is listed, not added; the rest still count")
        << Items{{"A", "x", "1,50"}, {"B", "x", "dieci"}, {"C", "x", ""}, {"D", "x", "2"}} << ""
        << Positions{1, 2, 3, 4} << "Tutti gli articoli in magazzino."
        << "\u20AC 3,50" << Positions{2, 3};
    QTest::newRow("empty archive") << Items{} << "" << Positions{} << "Tutti gli articoli in magazzino."
                                   << "\u20AC 0,00" << Positions{};
}

void TestInventory::typeAndTotal()
{
    QFETCH(Items, items);
    QFETCH(QString, type);
    QFETCH(Positions, listed);
    QFETCH(QString, selectedType);
    QFETCH(QString, total);
    QFETCH(Positions, unreadable);
    const Inventory::Result r = inventoryOf(items, type);
    QCOMPARE(positionsOf(r), listed);
    QCOMPARE(r.selectedType, selectedType);
    QCOMPARE(r.total, total);
    // The unreadable positions are copied into Positions so they compare whatever container the
    // result uses.
    QCOMPARE(Positions(r.unreadable.begin(), r.unreadable.end()), unreadable);
    const QString warning = Inventory::unreadableWarning(int(r.unreadable.size()));
    // The warning is empty exactly when no value was unreadable. With two unreadable items it
    // reads "...di 2 articoli...".
    QCOMPARE(warning.isEmpty(), unreadable.isEmpty());
    if (!warning.isEmpty())
        QCOMPARE(warning,
                 QStringLiteral("Attenzione: il valore di %1 articoli non \u00E8 leggibile e non \u00E8 "
                                "compreso nel totale.")
                     .arg(unreadable.size()));
}

// The code is padded to 30 (six characters plus 24 blanks), brand and model are cut at 40, the
// cost at 12 and the stock padded to 12.
void TestInventory::line()
{
    // Brand and model over 40 characters and a cost over 12 are cut; the value ends the line.
    QCOMPARE(Inventory::line(QStringLiteral("PN-205"), QStringLiteral("Pirelli Pneumatici"),
                             QStringLiteral("Cinturato P7 All Season Plus"), QStringLiteral("1234567,89012"),
                             QStringLiteral("12"), QStringLiteral("1.000,00")),
             QStringLiteral("PN-205") + QString(24, u' ') +
                 QStringLiteral("  Pirelli Pneumatici Cinturato P7 All Seas") +
                 QStringLiteral("  Costo: \u20AC 1234567,8901  Giacenza: 12") + QString(10, u' ') +
                 QStringLiteral("  Valore: \u20AC 1.000,00"));
}

void TestInventory::missingArchive_data()
{
    // Only an archive missing from a reachable folder may count as empty. The other two places
    // must throw.
    QTest::addColumn<TestFolder::Place>("place");
    QTest::addColumn<bool>("fails");
    QTest::newRow("missing from its folder") << TestFolder::Place::Here << false;
    QTest::newRow("folder gone") << TestFolder::Place::FolderGone << true;
    QTest::newRow("folder is a file") << TestFolder::Place::UnderFile << true;
}

// An archive whose folder cannot be reached must not pass for an empty warehouse worth nothing.
void TestInventory::missingArchive()
{
    QFETCH(TestFolder::Place, place);
    QFETCH(bool, fails);
    TestFolder folder;
    // The path for the given place.
    const QString path = folder.placed(place, QStringLiteral("Magazzino.pro"));
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(ArchiveError, Inventory::build(path, QString()));
    } else {
        const Inventory::Result r = Inventory::build(path, QString());
        QVERIFY(r.lines.empty());
        QCOMPARE(r.total, QStringLiteral("\u20AC 0,00"));
    }
    // None of the three places, failing or not, may leave an archive behind.
    QVERIFY(!QFile::exists(path)); // reading never creates it
}

void TestInventory::printedClosing()
{
    // The type is trimmed of its blanks before it goes into the title.
    QCOMPARE(Inventory::printTitle(QStringLiteral(" Ricambi ")),
             QStringLiteral("Inventario merce - Tipologia: Ricambi"));
    // The closing is a rule of 26 dashes followed by the total line.
    QCOMPARE(Inventory::closingLines(QStringLiteral("\u20AC 12,75")),
             (QStringList{QString(26, u'-'), QStringLiteral("VALORE TOTALE: \u20AC 12,75")}));
}

QTEST_GUILESS_MAIN(TestInventory)
#include "tst_inventory.moc"
