// The list service of the search windows: the result line of each archive, what a criterion
// matches, the list order with positions, a missing archive, and the keyword jump.
#include "RecordBytes.h"
#include "TestFolder.h"
#include "core/ArchiveError.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "deadlines/ScadenzarioRecord.h"
#include "quotes/PreventiviRecord.h"
#include "services/ArchiveKinds.h"
#include "services/lists/KeywordJump.h"
#include "services/lists/ListService.h"
#include "suppliers/FornitoriRecord.h"
#include "warehouse/MagazzinoRecord.h"

#include <QFile>
#include <QtTest>
#include <algorithm>

using Texts = QList<QPair<int, QString>>;
// Registers the list of field-index and text pairs as a metatype so QTest data columns can carry
// it; each pair sets one field of a record.
Q_DECLARE_METATYPE(Texts)

namespace {

// Truncate drops any earlier content, so the file holds exactly these bytes. A failed check here
// ends only this helper and records the failure; the calling test still goes on.
void writeArchive(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Customers with these surnames, one record each, in this order.
QByteArray customers(const QStringList &surnames)
{
    QByteArray bytes;
    for (const QString &s : surnames)
        bytes += record(Clienti::layout(), {{Clienti::Cognome, s}, {Clienti::Nome, QStringLiteral("Mario")}});
    return bytes;
}

// Pads with blanks to n characters and cuts anything longer, because the third argument is true.
// For example, pad("Rossi Mario", 30) gives the 11 letters plus 19 blanks.
QString pad(const QString &s, int n)
{
    return s.leftJustified(n, u' ', true);
}

} // namespace

class TestListService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineOfEachArchive_data();
    void lineOfEachArchive();
    void criteria_data();
    void criteria();
    void orderKeepsPositions();
    void largeArchive();
    void missingArchive_data();
    void missingArchive();
    void keywordJump_data();
    void keywordJump();
};

void TestListService::lineOfEachArchive_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("line");

    using namespace Clienti;
    // Customer line: the name column is 30 wide and the phone column 16. The town column is 28
    // wide, so the 32-character town is cut to "San Giorgio a Cremano e dint". The notes end the
    // line without padding.
    QTest::newRow("customer: name padded, long town cut")
        << "customers"
        << Texts{{Cognome, "Rossi"},
                 {Nome, "Mario"},
                 {Recapito, "0815551234"},
                 {CodFisc, "RSSMRA80A01F839X"},
                 {ComuneRes, "San Giorgio a Cremano e dintorni"},
                 {Note, "Paga in \u20AC"}}
        << pad("Rossi Mario", 30) + "  Tel. " + pad("0815551234", 16) +
               "  C.F. RSSMRA80A01F839X  Citt\u00E0: " + "San Giorgio a Cremano e dint" + "  Paga in \u20AC";
    // With no notes the line still ends in the two-blank separator. "Napoli" gets 22 blanks to
    // fill its 28 columns.
    QTest::newRow("customer of the example: no notes")
        << "customers"
        << Texts{{Cognome, "Rossi"},
                 {Nome, "Mario"},
                 {Recapito, "0815551234"},
                 {CodFisc, "RSSMRA80A01F839X"},
                 {ComuneRes, "Napoli"}}
        << "Rossi Mario" + QString(19, u' ') + "  Tel. 0815551234" + QString(6, u' ') +
               "  C.F. RSSMRA80A01F839X  Citt\u00E0: Napoli" + QString(22, u' ') + "  ";
    // Supplier line: the company column is cut at 30 characters ("...Distribuzio"), the owner
    // column is 30 wide, the phone column 20 wide, and the notes come last.
    QTest::newRow("supplier") << "suppliers"
                              << Texts{{Fornitori::Ditta, "Gomme Sud S.r.l. - Distribuzione pneumatici"},
                                       {Fornitori::Titolare, "Bruno"},
                                       {Fornitori::Recapito, "081 7654321"},
                                       {Fornitori::Note, "ok"}}
                              << "Gomme Sud S.r.l. - Distribuzio  " + pad("Bruno", 30) + "  Tel. " +
                                     pad("081 7654321", 20) + "  ok";
    // Item line: brand and model are joined by one blank in a 40-wide column. Cost and stock each
    // take 12 columns after their labels.
    QTest::newRow("item") << "items"
                          << Texts{{Magazzino::Codice, "PN-205"},        {Magazzino::Marca, "Pirelli"},
                                   {Magazzino::Modello, "Cinturato P7"}, {Magazzino::Costo, "1.234,50"},
                                   {Magazzino::Giacenza, "12"},          {Magazzino::Note, "estivo"}}
                          << pad("PN-205", 30) + "  " + pad("Pirelli Cinturato P7", 40) +
                                 "  Costo: " + pad("1.234,50", 12) + "  Giacenza: " + pad("12", 12) +
                                 "  Note: estivo";
    // Deadline line: the details column is 35 wide. The contact and agent columns are each 24
    // wide, and the "Agente:" label is followed by two blanks. The cost follows a euro sign.
    QTest::newRow("deadline: euro sign and the agent's two blanks")
        << "deadlines" << Texts{{Scadenzario::Dettagli, "Revisione"}, {Scadenzario::Data, "15/03/2024"},
                                {Scadenzario::Ora, "09:30"},          {Scadenzario::Pagatore, "Rossi Mario"},
                                {Scadenzario::Beneficiario, "Luca"},  {Scadenzario::Costo, "66,88"}}
        << pad("Revisione", 35) + "  Data: 15/03/2024  Ora: 09:30  Contatto: " + pad("Rossi Mario", 24) +
               "  Agente:  " + pad("Luca", 24) + "  \u20AC 66,88";
    // Quote line: number and date share one 25-wide column as "12 del 15/03/2024". No total is
    // given, so the line ends right after "Tot. € ".
    QTest::newRow("quote: number and date in one column")
        << "quotes"
        << Texts{{Preventivi::txtNumFatt, "12"},
                 {Preventivi::txtData, "15/03/2024"},
                 {Preventivi::txtCliente, "Rossi Mario"},
                 {Preventivi::txtIvaCliente, "01234567890"},
                 {Preventivi::txtRiferimenti, "Tagliando"}}
        << "Prev. n. " + pad("12 del 15/03/2024", 25) + "  " + pad("Rossi Mario", 35) +
               "  P.I. 01234567890  Rif. " + pad("Tagliando", 35) + "  Tot. \u20AC ";
}

// Each row writes a single record and searches it with no criteria. The result must be exactly one
// line, at position 1, since positions count records from 1.
void TestListService::lineOfEachArchive()
{
    QFETCH(QString, kind);
    QFETCH(Texts, texts);
    QFETCH(QString, line);
    TestFolder folder;
    // The pointer from byName is dereferenced unchecked, so every kind name in the data rows must
    // exist.
    const ArchiveKind &k = *ArchiveKinds::byName(kind);
    const QString path = folder.file(QStringLiteral("archive"));
    writeArchive(path, record(*k.layout, texts));
    const auto lines = ListService::search(k, path, {});
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].text, line);
    QCOMPARE(lines[0].position, 1);
}

void TestListService::criteria_data()
{
    QTest::addColumn<Texts>("criteria");
    QTest::addColumn<QStringList>("surnames");
    QTest::addColumn<QStringList>("listed");

    using C = Texts;
    const QStringList people = {"Rossi", "ROSSI", "Grossi", "Rosi", "Ross"};
    // Matching ignores ASCII case and finds the text anywhere in the surname, so "ross" finds
    // Grossi but not Rosi. Rossi and ROSSI, equal apart from case, stay in file order.
    QTest::newRow("ross: any case, inside the word, not Rosi")
        << C{{Clienti::Cognome, "ross"}} << people << QStringList{"Grossi", "Ross", "Rossi", "ROSSI"};
    // The criterion keeps its trailing blank, so only "Di Maio" has "i " inside it. "Rossi" is not
    // listed even though its surname ends in "i".
    QTest::newRow("a trailing blank is kept")
        << C{{Clienti::Cognome, "i "}} << QStringList{"De Luca", "Di Maio", "Rossi"}
        << QStringList{"Di Maio"};
    // A criterion of blanks only filters nothing, so all five surnames are listed in list order.
    QTest::newRow("only blanks: ignored")
        << C{{Clienti::Cognome, "   "}} << people << QStringList{"Grossi", "Rosi", "Ross", "Rossi", "ROSSI"};
    // The lower-case "è" does not match the upper-case "È" in "NÈRI", even though plain letters
    // match in any case.
    QTest::newRow("accented letters are not folded")
        << C{{Clienti::Cognome, "\u00E8"}} << QStringList{"N\u00C8RI", "Nan\u00E8"}
        << QStringList{"Nan\u00E8"};
    // Every record's first name is Mario, so "mar" passes and the surname alone decides.
    QTest::newRow("two criteria must both match")
        << C{{Clienti::Cognome, "ross"}, {Clienti::Nome, "mar"}} << people
        << QStringList{"Grossi", "Ross", "Rossi", "ROSSI"};
    QTest::newRow("two criteria, second fails")
        << C{{Clienti::Cognome, "ross"}, {Clienti::Nome, "luigi"}} << people << QStringList{};
}

void TestListService::criteria()
{
    QFETCH(Texts, criteria);
    QFETCH(QStringList, surnames);
    QFETCH(QStringList, listed);
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Clienti.pro"));
    writeArchive(path, customers(surnames));
    std::vector<ListService::Criterion> given;
    for (const auto &[field, text] : criteria)
        given.push_back({field, text});
    QStringList got;
    for (const auto &line : ListService::search(ArchiveKinds::get(ArchiveKindId::Customers), path, given))
        got << line.text.left(30).trimmed().chopped(6); // without " Mario"
    QCOMPARE(got, listed);
}

void TestListService::orderKeepsPositions()
{
    // Lower-case names sort among the others, "_" after the letters, equal lines in file order.
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Clienti.pro"));
    // File positions: Rossi 1, _Prova 2, bianchi 3, Rossi 4, Bianco 5, rossi 6.
    writeArchive(path, customers({"Rossi", "_Prova", "bianchi", "Rossi", "Bianco", "rossi"}));
    const auto lines = ListService::search(ArchiveKinds::get(ArchiveKindId::Customers), path, {});
    QStringList names;
    QList<qint64> positions;
    for (const auto &line : lines) {
        // The text up to the first blank is the surname.
        names << line.text.section(u' ', 0, 0);
        positions << line.position;
    }
    QCOMPARE(names, (QStringList{"bianchi", "Bianco", "Rossi", "Rossi", "rossi", "_Prova"}));
    // Each line keeps its record's file position after sorting, so the two "Rossi" lines keep 1
    // and 4 in that order.
    QCOMPARE(positions, (QList<qint64>{3, 5, 1, 4, 6, 2}));
}

// Enough customers for the scan to run on several threads: the lines come out as one pass in
// file order would give them, and sorted with equal lines in file order.
void TestListService::largeArchive()
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Clienti.pro"));
    // ROSSI appears twice in this list, so it is picked more often than the other names.
    const QStringList names{"ROSSI", "GROSSI", "BIANCHI", "ROSA", "VERDI", "ROSSETTI", "ROSSI"};
    QStringList surnames;
    for (int i = 0; i < 3000; ++i)
        surnames << names[(i * 5 + i / 7) % names.size()];
    writeArchive(path, customers(surnames));
    const ArchiveKind &kind = ArchiveKinds::get(ArchiveKindId::Customers);

    ListText::Lines inFileOrder;
    // scanInto fills the lines in file order with no criteria and no sorting, using the line
    // builder of the kind's search line.
    ListService::scanInto(path, *kind.layout, {}, ListService::linesOf(kind.search.line), inFileOrder);
    QCOMPARE(inFileOrder.size(), 3000);
    for (qsizetype i = 0; i < inFileOrder.size(); ++i) {
        QCOMPARE(inFileOrder.position(i), i + 1);
        QVERIFY(inFileOrder.text(i).startsWith(surnames[i] + QStringLiteral(" Mario")));
    }

    // Upper-case names and one first name: the list order is the order of the surnames' bytes.
    QList<qint64> expected;
    // "ROSS" is inside ROSSI, GROSSI and ROSSETTI but not ROSA, so these are the records "ross"
    // must find.
    for (int i = 0; i < surnames.size(); ++i) {
        if (surnames[i].contains(QStringLiteral("ROSS")))
            expected << i + 1;
    }
    // Comparing QString code units matches byte order for these all-upper-case ASCII names. The
    // stable sort keeps equal surnames in file order, as the service does.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](qint64 a, qint64 b) { return surnames[a - 1] < surnames[b - 1]; });
    // The criterion is lower case, but it finds the upper-case names because matching ignores
    // case.
    const auto found = ListService::search(kind, path, {{Clienti::Cognome, QStringLiteral("ross")}});
    QList<qint64> positions;
    for (qsizetype i = 0; i < found.size(); ++i)
        positions << found.position(i);
    QCOMPARE(positions, expected);
}

void TestListService::missingArchive_data()
{
    QTest::addColumn<TestFolder::Place>("place");
    QTest::addColumn<bool>("fails");
    // Only a file missing from an existing folder gives an empty list. The other two places must
    // throw ArchiveError.
    QTest::newRow("missing from its folder") << TestFolder::Place::Here << false;
    QTest::newRow("folder gone") << TestFolder::Place::FolderGone << true;
    QTest::newRow("folder is a file") << TestFolder::Place::UnderFile << true;
}

// Only a file missing from a folder that is there is an empty list; a folder that cannot be
// reached is a failure, never "no records".
void TestListService::missingArchive()
{
    QFETCH(TestFolder::Place, place);
    QFETCH(bool, fails);
    TestFolder folder;
    const ArchiveKind &k = ArchiveKinds::get(ArchiveKindId::Suppliers);
    // placed builds the archive path for the chosen situation: inside the test folder, in a folder
    // that is gone, or under a path that is a file.
    const QString path = folder.placed(place, QStringLiteral("Fornitori.pro"));
    if (fails)
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ListService::search(k, path, {}));
    else
        QVERIFY(ListService::search(k, path, {}).empty());
    QVERIFY(!QFile::exists(path)); // reading never creates it
}

void TestListService::keywordJump_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("keys");    // pressed one after the other
    QTest::addColumn<QList<int>>("selected"); // the selection after each press

    const QStringList lines = {"Bianchi Anna", "Rossi Mario", "Verdi Mario", "Russo Mario"};
    QTest::newRow("same key cycles and wraps")
        << lines << QStringList{"mario", "mario", "mario", "mario"} << QList<int>{1, 2, 3, 1};
    QTest::newRow("a new key starts from line 0, tested first")
        << lines << QStringList{"mario", "mario", "BIANCHI", "anna"} << QList<int>{1, 2, 0, 0};
    // "zeta" is in no line, so row 1 stays selected.
    QTest::newRow("no line contains it: the selection stays")
        << lines << QStringList{"mario", "zeta"} << QList<int>{1, 1};
    // Starting from no selection, the empty key reports row 0 both times.
    QTest::newRow("the empty key never matches") << lines << QStringList{"", ""} << QList<int>{0, 0};
    QTest::newRow("one line, same key again")
        << QStringList{"Rossi"} << QStringList{"ss", "ss"} << QList<int>{0, 0};
}

void TestListService::keywordJump()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, selected);
    // One KeywordJump serves all presses, because it must remember the last key to tell a repeat
    // from a new key.
    KeywordJump jump;
    int row = -1;
    QList<int> got;
    for (const QString &key : keys) {
        // next gets the line count, the current row, the key, and a function that returns the text
        // of line i. The returned row becomes the current row for the next press.
        const auto result = jump.next(int(lines.size()), row, key, [&](int i) { return lines[i]; });
        row = result.row;
        got << row;
    }
    QCOMPARE(got, selected);

    // A fresh jump over zero lines reports EmptyList as its outcome.
    KeywordJump empty;
    QCOMPARE(empty.next(0, -1, QStringLiteral("x"), [](int) { return QString(); }).outcome,
             KeywordJump::Outcome::EmptyList);
}

QTEST_GUILESS_MAIN(TestListService)
#include "tst_listservice.moc"
