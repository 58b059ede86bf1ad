// Identifiers entered twice: which other records a save finds, which identifiers it looks for, the
// question it asks, and the groups the tool lists.
#include "RecordBytes.h"
#include "TestFolder.h"
#include "core/ArchiveError.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "quotes/PreventiviRecord.h"
#include "services/ArchiveKinds.h"
#include "services/repeats/Repeats.h"
#include "suppliers/FornitoriRecord.h"

#include <QDir>
#include <QtTest>

using Texts = QList<QPair<int, QString>>;

namespace {

// The first name is always Mario, so customer matches read as "Surname Mario".
QByteArray customer(const QString &cognome, const QString &codFisc, const QString &partitaIva,
                    const QString &iban)
{
    using namespace Clienti;
    return record(layout(), {{Cognome, cognome},
                             {Nome, QStringLiteral("Mario")},
                             {CodFisc, codFisc},
                             {PartitaIva, partitaIva},
                             {Iban, iban}});
}

QByteArray supplier(const QString &ditta, const QString &codFisc, const QString &partitaIva,
                    const QString &iban)
{
    using namespace Fornitori;
    return record(layout(), {{Ditta, ditta}, {CodFisc, codFisc}, {PartitaIva, partitaIva}, {Iban, iban}});
}

QByteArray quote(const QString &number, const QString &cliente)
{
    using namespace Preventivi;
    return record(layout(), {{txtNumFatt, number}, {txtCliente, cliente}});
}

// A folder holding repeats of every kind: the tax code of customer 1 again in customer 4 in lower
// case, a VAT number of customer 2 among the suppliers, customer 1's IBAN in supplier 1 written
// in groups, and quote 5 twice in 2024 only. (Fields are cut to their capacity: an Italian tax
// code or IBAN has no room for blanks, a foreign IBAN has.)
void plant(const TestFolder &folder)
{
    // A foreign IBAN, so the field has room for blanks: supplier 1 stores it in lower-case groups,
    // while customer 1 stores it plain.
    const QString iban = QStringLiteral("DE89370400440532013000");
    // Customer 1 has the tax code and IBAN, 2 has a tax code and VAT number, 4 repeats 1's tax
    // code in lower case, and 3 and 5 hold no identifiers.
    folder.write(QStringLiteral("Clienti.pro"),
                 customer(QStringLiteral("Rossi"), QStringLiteral("RSSMRA85T10A562S"), {}, iban) +
                     customer(QStringLiteral("Bianchi"), QStringLiteral("BNCNNA80A41F205X"),
                              QStringLiteral("01234567890"), {}) +
                     customer(QStringLiteral("Verdi"), {}, {}, {}) +
                     customer(QStringLiteral("Neri"), QStringLiteral("rssmra85t10a562s"), {}, {}) +
                     customer(QStringLiteral("Gialli"), {}, {}, {}));
    // Supplier 1 holds 01234567890 both as tax code and as VAT number, which lets the tests show
    // that only the same identifier is compared.
    folder.write(QStringLiteral("Fornitori.pro"),
                 supplier(QStringLiteral("Rossi Srl"), QStringLiteral("01234567890"),
                          QStringLiteral("01234567890"), QStringLiteral("de89 3704 0044 0532 0130 00")) +
                     supplier(QStringLiteral("Carta & Penna"), {}, QStringLiteral("09876543210"), {}));
    // " 5 " at position 4 trims to 5 and repeats position 1; "5/2024" is a different number, and
    // "A7" is there for the case test.
    folder.write(QStringLiteral("2024.pre"),
                 quote(QStringLiteral("5"), QStringLiteral("Rossi Mario")) +
                     quote(QStringLiteral("6"), QStringLiteral("Bianchi Anna")) +
                     quote(QStringLiteral("A7"), QStringLiteral("Verdi Luca")) +
                     quote(QStringLiteral(" 5 "), QStringLiteral("Neri Ugo")) +
                     quote(QStringLiteral("5/2024"), QStringLiteral("Gialli Eva")));
    // A second year, used to show that a search in one year's file does not reach the other.
    folder.write(QStringLiteral("2025.pre"), quote(QStringLiteral("7"), QStringLiteral("Rossi Mario")));
}

// "codFisc=RSS..." pairs into the subject's values.
std::vector<Repeats::Value> valuesOf(const ArchiveKind &kind, const QStringList &pairs)
{
    std::vector<Repeats::Value> values;
    for (const QString &pair : pairs) {
        // The name is the text before the first '='; the value is everything after it, including
        // any further '=' signs.
        const QString name = pair.section(u'=', 0, 0);
        for (size_t i = 0; i < kind.repeats.identifiers.size(); ++i) {
            if (kind.repeats.identifiers[i].name == name)
                values.push_back({int(i), pair.section(u'=', 1)});
        }
    }
    return values;
}

// A match as "Fornitori.pro 1 partitaIva Rossi Srl".
QStringList described(const Repeats::Subject &subject, const std::vector<Repeats::Match> &matches)
{
    QStringList out;
    for (const Repeats::Match &m : matches) {
        // 2024 is passed for every match, so quote matches are labelled with the 2024 file name.
        // The identifier is looked up in the subject's kind, because a match's identifier indexes
        // that list.
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(m.kind->fileNameFor(2024))
                   .arg(m.position)
                   .arg(subject.kind->repeats.identifiers[size_t(m.identifier)].name, m.name);
    }
    return out;
}

} // namespace

class TestRepeats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void find_data();
    void find();
    void unreadArchiveIsToldNotHidden();
    void identifiersToCheck_data();
    void identifiersToCheck();
    void questionNamesThreeAndCountsTheRest();
    void groupsOfAFolder();
    void folderThatCannotBeReached_data();
    void folderThatCannotBeReached();
};

void TestRepeats::find_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("file");
    // A position of 0 becomes no position in find(): a record not yet saved, so no record is left
    // out as itself.
    QTest::addColumn<qint64>("position"); // 0: a new record
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("found");

    // clang-format off
    QTest::newRow("tax code: blanks and case ignored") << "customers" << "Clienti.pro" << qint64(0)
        << QStringList{"codFisc= rssmra85T10a562s"}
        << QStringList{"Clienti.pro 1 codFisc Rossi Mario", "Clienti.pro 4 codFisc Neri Mario"};
    // Customer 1 is the record being saved, so only customer 4 is reported.
    QTest::newRow("the record itself is not reported") << "customers" << "Clienti.pro" << qint64(1)
        << QStringList{"codFisc=RSSMRA85T10A562S"}
        << QStringList{"Clienti.pro 4 codFisc Neri Mario"};
    // Values that are empty or only blanks or a tab look for nothing, and no question is asked.
    QTest::newRow("empty values never match") << "customers" << "Clienti.pro" << qint64(0)
        << QStringList{"codFisc=", "partitaIva=   ", "iban=\t"}
        << QStringList{};
    // Supplier 1's tax code holds the same digits, but only its VAT number is reported: a value is
    // compared only with the same identifier.
    QTest::newRow("VAT number in the other archive, not a tax code") << "customers" << "Clienti.pro" << qint64(0)
        << QStringList{"partitaIva=01234567890"}
        << QStringList{"Clienti.pro 2 partitaIva Bianchi Mario", "Fornitori.pro 1 partitaIva Rossi Srl"};
    // Supplier 1 is the record itself and is left out, yet customer 1, also at position 1, is
    // reported because it belongs to another archive.
    QTest::newRow("IBAN: same position in the other archive is another record") << "suppliers" << "Fornitori.pro" << qint64(1)
        << QStringList{"iban=DE89 37040044 05320130 00"}
        << QStringList{"Clienti.pro 1 iban Rossi Mario"};
    QTest::newRow("a supplier's tax code among the customers") << "suppliers" << "Fornitori.pro" << qint64(0)
        << QStringList{"codFisc=BNCNNA80A41F205X"}
        << QStringList{"Clienti.pro 2 codFisc Bianchi Mario"};
    // Dropping one character from either value gives no match: values are compared whole.
    QTest::newRow("a part of an identifier is no repeat") << "customers" << "Clienti.pro" << qint64(0)
        << QStringList{"codFisc=RSSMRA85T10A562", "partitaIva=1234567890"}
        << QStringList{};
    // Matches come in archive order, customers before suppliers, and by position within an
    // archive; within one record the tax code comes before the IBAN.
    QTest::newRow("three kinds at once, in file order") << "customers" << "Clienti.pro" << qint64(3)
        << QStringList{"codFisc=RSSMRA85T10A562S", "partitaIva=09876543210", "iban=de89370400440532013000"}
        << QStringList{"Clienti.pro 1 codFisc Rossi Mario", "Clienti.pro 1 iban Rossi Mario",
                       "Clienti.pro 4 codFisc Neri Mario", "Fornitori.pro 1 iban Rossi Srl",
                       "Fornitori.pro 2 partitaIva Carta & Penna"};
    QTest::newRow("quote number: trimmed, case ignored") << "quotes" << "2024.pre" << qint64(0)
        << QStringList{"numero= a7 "}
        << QStringList{"2024.pre 3 numero Verdi Luca"};
    // " 5 " at position 4 matches once trimmed; position 1 is the quote itself.
    QTest::newRow("quote number twice, the quote itself left out") << "quotes" << "2024.pre" << qint64(1)
        << QStringList{"numero=5"}
        << QStringList{"2024.pre 4 numero Neri Ugo"};
    // Only the subject's own year is searched, and 2025 has no quote 5.
    QTest::newRow("quotes of another year are not matched") << "quotes" << "2025.pre" << qint64(0)
        << QStringList{"numero=5"}
        << QStringList{};
    // Inner blanks stay in a quote number, so "5 / 2024" does not match "5/2024", unlike blanks in
    // an IBAN.
    QTest::newRow("a quote number keeps its inner blanks") << "quotes" << "2024.pre" << qint64(0)
        << QStringList{"numero=5 / 2024"}
        << QStringList{};
    // clang-format on
}

void TestRepeats::find()
{
    QFETCH(QString, archive);
    QFETCH(QString, file);
    QFETCH(qint64, position);
    QFETCH(QStringList, values);
    QFETCH(QStringList, found);
    TestFolder folder;
    plant(folder);
    const ArchiveKind *kind = ArchiveKinds::byName(archive);
    const Repeats::Subject subject{kind, folder.file(file),
                                   position ? std::optional<qint64>(position) : std::nullopt,
                                   valuesOf(*kind, values)};
    const Repeats::Found result = Repeats::find(subject);
    // Every archive in the planted folder is readable, so nothing may be reported as unread.
    QCOMPARE(result.unread, QStringList());
    QCOMPARE(described(subject, result.matches), found);
    // The question is empty exactly when nothing was found and nothing was left unread.
    QCOMPARE(Repeats::question(subject, result).isEmpty(), found.isEmpty());
}

void TestRepeats::unreadArchiveIsToldNotHidden()
{
    TestFolder folder;
    plant(folder);
    // A directory under the archive's name makes it present but unreadable as a file.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("Fornitori.pro"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Fornitori.pro")));
    const Repeats::Subject subject{&customersKind(), folder.file(QStringLiteral("Clienti.pro")), std::nullopt,
                                   valuesOf(customersKind(), {QStringLiteral("partitaIva=01234567890")})};
    const Repeats::Found result = Repeats::find(subject);
    // The unread archive is named, and matches from the readable customers are still reported
    // alongside it.
    QCOMPARE(result.unread, QStringList{QStringLiteral("Fornitori.pro")});
    QCOMPARE(described(subject, result.matches),
             QStringList{QStringLiteral("Clienti.pro 2 partitaIva Bianchi Mario")});
    QCOMPARE(Repeats::question(subject, result),
             QStringLiteral("Attenzione: la scheda riporta dati gi\u00E0 presenti in archivio.\n\r\n\r"
                            "La partita IVA 01234567890 \u00E8 gi\u00E0 presente nella scheda cliente n. 2 "
                            "(Bianchi Mario).\n\r\n\r"
                            "Non \u00E8 stato possibile leggere l'archivio Fornitori.pro per controllare le "
                            "altre schede.\n\r\n\rSalvare comunque la scheda?"));

    // Nothing found and nothing readable: still a question, never a silent "no repeats".
    const Repeats::Subject other{&customersKind(), folder.file(QStringLiteral("Clienti.pro")), std::nullopt,
                                 valuesOf(customersKind(), {QStringLiteral("iban=IT00")})};
    // Even with no match, the unread archive alone makes find() return a question.
    const Repeats::Found none = Repeats::find(other);
    QVERIFY(none.matches.empty());
    QCOMPARE(Repeats::question(other, none),
             QStringLiteral("Attenzione: non \u00E8 stato possibile leggere l'archivio Fornitori.pro per "
                            "controllare che i dati della scheda non siano gi\u00E0 presenti.\n\r\n\r"
                            "Salvare comunque la scheda?"));
}

void TestRepeats::identifiersToCheck_data()
{
    QTest::addColumn<bool>("stored");
    // before is empty for a new card, where nothing has been read.
    QTest::addColumn<QStringList>("before"); // codFisc, partitaIva, iban as read
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("checked");

    // clang-format off
    QTest::newRow("new card: every filled identifier") << false << QStringList{}
        << QStringList{"RSSMRA85T10A562S", "", "IT60X"} << QStringList{"codFisc", "iban"};
    // The 3 identifiers of a customer, in the order codFisc, partitaIva, iban, are given for each
    // row.
    QTest::newRow("stored card unchanged: nothing") << true << QStringList{"RSSMRA85T10A562S", "0123", "IT60X"}
        << QStringList{"RSSMRA85T10A562S", "0123", "IT60X"} << QStringList{};
    // Texts equal after removing blanks and ignoring case count as unchanged.
    QTest::newRow("only blanks or case changed: nothing") << true << QStringList{"RSSMRA85T10A562S", "", "IT60X"}
        << QStringList{"rssmra 85t10 a562s ", "", "IT 60 X"} << QStringList{};
    QTest::newRow("one identifier changed: that one") << true << QStringList{"RSSMRA85T10A562S", "0123", "IT60X"}
        << QStringList{"RSSMRA85T10A562S", "0124", "IT60X"} << QStringList{"partitaIva"};
    // An identifier emptied or left empty is never looked for.
    QTest::newRow("an identifier emptied: nothing to look for") << true << QStringList{"RSSMRA85T10A562S", "", ""}
        << QStringList{"", "", ""} << QStringList{};
    // clang-format on
}

void TestRepeats::identifiersToCheck()
{
    QFETCH(bool, stored);
    QFETCH(QStringList, before);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, checked);
    const ArchiveKind &kind = customersKind();
    // Maps a field number to the text at its identifier's index in the list; a field that is not
    // an identifier reads as empty.
    const auto textOf = [&](const QStringList &texts, int field) {
        for (size_t i = 0; i < kind.repeats.identifiers.size(); ++i) {
            if (kind.repeats.identifiers[i].field == field)
                return texts.value(qsizetype(i));
        }
        return QString();
    };
    // Left unset for a new card, and toCheck then returns every filled identifier instead of only
    // the changed ones.
    std::optional<std::vector<QString>> loaded;
    if (stored)
        loaded = Repeats::identifierTexts(kind, [&](int field) { return textOf(before, field); });
    QStringList names;
    for (const Repeats::Value &v : Repeats::toCheck(
             kind, [&](int field) { return textOf(shown, field); }, loaded))
        names << kind.repeats.identifiers[size_t(v.identifier)].name;
    QCOMPARE(names, checked);
}

void TestRepeats::questionNamesThreeAndCountsTheRest()
{
    TestFolder folder;
    QByteArray bytes;
    // Six quotes share number 12: five named Cliente 1 to 5, and a sixth with no client.
    for (int i = 1; i <= 5; ++i)
        bytes += quote(QStringLiteral("12"), QStringLiteral("Cliente %1").arg(i));
    bytes += quote(QStringLiteral("12"), {});
    folder.write(QStringLiteral("2024.pre"), bytes);
    const Repeats::Subject subject{&quotesKind(), folder.file(QStringLiteral("2024.pre")), std::nullopt,
                                   valuesOf(quotesKind(), {QStringLiteral("numero=12")})};
    // Six matches: the first three are named in full, and the remaining 6 - 3 = 3 are counted as
    // "e altre 3".
    QCOMPARE(
        Repeats::question(subject, Repeats::find(subject)),
        QStringLiteral("Attenzione: la scheda riporta dati gi\u00E0 presenti in archivio.\n\r\n\r"
                       "Il numero 12 \u00E8 gi\u00E0 presente nella scheda preventivo n. 1 (Cliente 1).\n"
                       "Il numero 12 \u00E8 gi\u00E0 presente nella scheda preventivo n. 2 (Cliente 2).\n"
                       "Il numero 12 \u00E8 gi\u00E0 presente nella scheda preventivo n. 3 (Cliente 3).\n"
                       "e altre 3.\n\r\n\rSalvare comunque la scheda?"));

    // A record without a name is named by its position only.
    const Repeats::Subject last{&quotesKind(), folder.file(QStringLiteral("2024.pre")), std::nullopt,
                                valuesOf(quotesKind(), {QStringLiteral("numero=12")})};
    Repeats::Found found = Repeats::find(last);
    // Keeping only the last match, position 6, shows how a match without a name is written.
    found.matches.erase(found.matches.begin(), found.matches.end() - 1);
    QVERIFY(Repeats::question(last, found).contains(QStringLiteral("nella scheda preventivo n. 6.\n\r\n\r")));
}

void TestRepeats::groupsOfAFolder()
{
    TestFolder folder;
    plant(folder);
    QStringList groups;
    // Each group is printed as identifier, shared text, then its members as file, position and
    // name.
    for (const Repeats::Group &g : Repeats::groupsIn(folder.path())) {
        QStringList members;
        for (const Repeats::Member &m : g.members)
            members << QStringLiteral("%1 %2 %3").arg(m.file).arg(m.position).arg(m.name);
        groups << QStringLiteral("%1 %2: %3").arg(g.identifier, g.text, members.join(QStringLiteral(", ")));
    }
    // Texts are the read form in upper case without blanks. The order of the groups is checked
    // too. Quote 7 of 2025 and the blank-only identifiers make no group.
    const QStringList expected{
        QStringLiteral("codFisc RSSMRA85T10A562S: Clienti.pro 1 Rossi Mario, Clienti.pro 4 Neri Mario"),
        QStringLiteral("iban DE89370400440532013000: Clienti.pro 1 Rossi Mario, Fornitori.pro 1 Rossi Srl"),
        QStringLiteral("partitaIva 01234567890: Clienti.pro 2 Bianchi Mario, Fornitori.pro 1 Rossi Srl"),
        QStringLiteral("numero 5: 2024.pre 1 Rossi Mario, 2024.pre 4 Neri Ugo")};
    QCOMPARE(groups, expected);
    // Looking for repeats creates no archive.
    TestFolder empty;
    // An empty folder gives no groups, and the search leaves no archive file behind.
    QVERIFY(Repeats::groupsIn(empty.path()).empty());
    QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
}

void TestRepeats::folderThatCannotBeReached_data()
{
    QTest::addColumn<TestFolder::Place>("place");
    QTest::addColumn<bool>("fails");
    // Here the folder exists but holds no archives; the other two places cannot be reached.
    QTest::newRow("archives missing from their folder") << TestFolder::Place::Here << false;
    QTest::newRow("folder gone") << TestFolder::Place::FolderGone << true;
    QTest::newRow("folder is a file") << TestFolder::Place::UnderFile << true;
}

// Archives in a folder that cannot be reached are unread, never archives without repeats; only
// archives missing from a folder that is there hold nothing.
void TestRepeats::folderThatCannotBeReached()
{
    QFETCH(TestFolder::Place, place);
    QFETCH(bool, fails);
    TestFolder root;
    // The customers archive path is built under the chosen place, and its directory is the folder
    // searched below.
    const QString customers = root.placed(place, QStringLiteral("Clienti.pro"));
    const QString folder = QFileInfo(customers).path();

    const Repeats::Subject subject{&customersKind(), customers, std::nullopt,
                                   valuesOf(customersKind(), {QStringLiteral("partitaIva=01234567890")})};
    const Repeats::Found found = Repeats::find(subject);
    QVERIFY(found.matches.empty());
    const QStringList unread =
        fails ? QStringList{QStringLiteral("Clienti.pro"), QStringLiteral("Fornitori.pro")} : QStringList();
    // When the folder cannot be reached, both archives the customers search reads are reported
    // unread, instead of being treated as holding no repeats.
    QCOMPARE(found.unread, unread);
    QCOMPARE(Repeats::question(subject, found).isEmpty(), !fails);

    const ArchiveKind &quotes = ArchiveKinds::get(ArchiveKindId::Quotes);
    const QString year = QDir(folder).filePath(QStringLiteral("2024.pre"));
    if (fails) {
        // Per-year keys and folder groups throw ArchiveError for an unreachable folder, so a
        // failure is not taken for an empty result.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, Repeats::keysIn(quotes, year, 0));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, Repeats::groupsIn(folder));
    } else {
        QVERIFY(Repeats::keysIn(quotes, year, 0).isEmpty());
        QVERIFY(Repeats::groupsIn(folder).empty());
    }
    // Nothing was created.
    QCOMPARE(QDir(root.path()).entryList(QDir::Files).size(), place == TestFolder::Place::UnderFile ? 1 : 0);
}

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestRepeats)
#include "tst_repeats.moc"
