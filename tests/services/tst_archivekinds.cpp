/*
 * Checks the archive registry against the record layouts it points to. The five kinds must be
 * reachable by id, name and mode tag. Every field index in search criteria, result lines, export
 * columns, printed cards, summary lists and pickers must lie inside its layout. File names must
 * map to the right kind. Two tests build records, encode them and read them back through a
 * RecordView, checking the text of a search result line and what a picker copies into a card.
 */
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "deadlines/ScadenzarioRecord.h"
#include "quotes/PreventiviRecord.h"
#include "services/ArchiveKinds.h"
#include "suppliers/FornitoriRecord.h"
#include "warehouse/MagazzinoRecord.h"

#include <QtTest>
#include <set>

// The registry is what every service reads: a field index or a name that is off here would show
// a wrong column in a search, a list or an export without any other test noticing.
class TestArchiveKinds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyKindIsRegisteredOnce();
    void tablesNameRealFields();
    void fileNames_data();
    void fileNames();
    void resultLine();
    void pickerCopies_data();
    void pickerCopies();
};

namespace {

// Accepts -1 as well as a real index for a part's field. QVERIFY2 returns only from this helper,
// so the calling test goes on after a failure, but it is still marked failed.
void checkRecipe(const ArchiveKind &k, const LineRecipe &recipe, const char *what)
{
    for (const LinePiece &piece : recipe)
        for (const LinePart &part : piece.parts)
            QVERIFY2(part.field >= -1 && part.field < k.layout->fieldCount(),
                     qPrintable(k.name + u' ' + QLatin1StringView(what)));
}

} // namespace

void TestArchiveKinds::everyKindIsRegisteredOnce()
{
    const auto &all = ArchiveKinds::all();
    // The five kinds are the ones fileNames_data names, so registering another kind means changing
    // this count.
    QCOMPARE(all.size(), size_t(5));
    std::set<QString> names, tags;
    std::set<int> ids;
    for (const ArchiveKind *k : all) {
        // std::set::insert gives false in .second when the key is already present, which is how a
        // repeated name, tag or id fails here.
        QVERIFY(names.insert(k->name).second);
        QVERIFY(tags.insert(k->modeTag).second);
        QVERIFY(ids.insert(int(k->id)).second);
        // Each lookup must return the very same object, compared by pointer, not an equal copy.
        QCOMPARE(&ArchiveKinds::get(k->id), k);
        QCOMPARE(ArchiveKinds::byName(k->name), k);
        QCOMPARE(ArchiveKinds::byModeTag(k->modeTag), k);
        QVERIFY(k->layout);
        QVERIFY(!k->caption.isEmpty());
        // A kind is yearly exactly when its year suffix is non-empty: both or neither.
        QVERIFY(k->yearly() != k->yearSuffix.isEmpty());
    }
    // 'customers' is a registered name (see fileNames_data), so this shows byName does not match a
    // name that differs only in case.
    QVERIFY(!ArchiveKinds::byName(QStringLiteral("Customers")));
}

void TestArchiveKinds::tablesNameRealFields()
{
    for (const ArchiveKind *k : ArchiveKinds::all()) {
        const RecordLayout &layout = *k->layout;
        // Offsets follow from the capacities, one length byte each.
        int offset = 0;
        for (int f = 0; f < layout.fieldCount(); ++f) {
            QCOMPARE(layout.offset(f), offset);
            offset += layout.capacity(f) + 1;
        }
        QCOMPARE(layout.recordSize(), offset);

        // Exactly ten criteria per kind, and the set below makes each one search a different
        // field.
        QCOMPARE(k->search.criteria.size(), size_t(10));
        std::set<int> criterionFields;
        for (const SearchCriterion &c : k->search.criteria) {
            QVERIFY2(c.field >= 0 && c.field < layout.fieldCount(), qPrintable(c.control));
            QVERIFY2(criterionFields.insert(c.field).second, qPrintable(c.control));
            // The criterion's edit is named after the field it searches.
            const QString name = layout.name(c.field);
            // A field already named with 'txt', as the quote fields are, keeps its name; any other
            // field gets the prefix, so Cognome is searched from txtCognome.
            QCOMPARE(c.control,
                     name.startsWith(QLatin1StringView("txt")) ? name : QStringLiteral("txt") + name);
        }
        checkRecipe(*k, k->search.line, "search line");
        QVERIFY2(!k->exports.columns.isEmpty(), qPrintable(k->name));
        // The export table must share the kind's layout object, since its column indexes are
        // checked against that layout.
        QCOMPARE(k->exports.layout, k->layout);
        for (const ExportTable::Column &column : k->exports.columns) {
            QVERIFY(!column.fields.isEmpty());
            for (int source : column.fields)
                QVERIFY2(source >= 0 && source < layout.fieldCount(), qPrintable(column.header));
        }
        // A printed card has 24 rows, each piece of them a field of this archive.
        if (!k->cardPrint.rows.isEmpty()) {
            QCOMPARE(k->cardPrint.rows.size(), 24);
            for (const CardPrint::Row &row : k->cardPrint.rows) {
                for (const CardPrint::Piece &piece : row.value) {
                    // Literal pieces carry fixed text rather than a field, so only the other kinds
                    // have their index checked.
                    if (piece.kind != CardPrint::Piece::Kind::Literal)
                        QVERIFY2(piece.field >= 0 && piece.field < layout.fieldCount(),
                                 qPrintable(row.label));
                }
            }
        }
        for (const SummaryList &list : k->lists)
            checkRecipe(*k, list.line, "summary list line");
        // A picker reads fields of the archive it searches and fills fields of this card.
        for (const Picker &picker : k->pickers) {
            // Source indexes are checked against the picked archive's layout, and target indexes
            // against this kind's layout.
            const RecordLayout &from = *ArchiveKinds::get(picker.from).layout;
            QVERIFY2(!picker.copies.empty(), qPrintable(picker.control));
            for (const PickerCopy &copy : picker.copies) {
                QVERIFY2(copy.to >= 0 && copy.to < layout.fieldCount(), qPrintable(picker.control));
                QVERIFY2(!copy.from.empty(), qPrintable(picker.control));
                for (int source : copy.from)
                    QVERIFY2(source >= 0 && source < from.fieldCount(), qPrintable(picker.control));
            }
        }
    }
}

// Paths may carry folders, but only the last component counts, and case matters. A yearly name
// needs a four-digit year, so a five-digit one gives no kind.
void TestArchiveKinds::fileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
    QTest::newRow("customers") << QStringLiteral("/x/Clienti.pro") << QStringLiteral("customers");
    QTest::newRow("suppliers") << QStringLiteral("Fornitori.pro") << QStringLiteral("suppliers");
    QTest::newRow("items") << QStringLiteral("a/Magazzino.pro") << QStringLiteral("items");
    QTest::newRow("quotes") << QStringLiteral("/p/2024.pre") << QStringLiteral("quotes");
    QTest::newRow("deadlines") << QStringLiteral("2031.sca") << QStringLiteral("deadlines");
    QTest::newRow("five-character year") << QStringLiteral("20245.pre") << QString();
    QTest::newRow("case matters") << QStringLiteral("clienti.pro") << QString();
    QTest::newRow("folder name does not count") << QStringLiteral("Clienti.pro/x") << QString();
}

void TestArchiveKinds::fileNames()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    const ArchiveKind *k = ArchiveKinds::forFile(path);
    // A path that matches nothing gives null, which is compared here as an empty name.
    QCOMPARE(k ? k->name : QString(), kind);
    // For a yearly kind the name is rebuilt from the year: 2024 followed by the kind's year
    // suffix.
    if (k && k->yearly())
        QCOMPARE(k->fileNameFor(2024), QStringLiteral("2024") + k->yearSuffix);
}

void TestArchiveKinds::resultLine()
{
    // Rossi Mario with a ten-digit telephone, a full tax code, living in Napoli, no notes.
    Record customer(Clienti::layout());
    customer.setText(Clienti::Cognome, QStringLiteral("Rossi"));
    customer.setText(Clienti::Nome, QStringLiteral("Mario"));
    customer.setText(Clienti::Recapito, QStringLiteral("3331234567"));
    customer.setText(Clienti::CodFisc, QStringLiteral("RSSMRA80A01F839X"));
    customer.setText(Clienti::ComuneRes, QStringLiteral("Napoli"));
    // The view reads these bytes rather than the Record, so the array has to stay alive as long as
    // the view does.
    const QByteArray bytes = customer.encode();
    const ArchiveKind &k = ArchiveKinds::get(ArchiveKindId::Customers);
    // Each column is padded to its width. 'Rossi Mario' (11) plus 19 blanks makes 30. The
    // ten-digit telephone plus 6 blanks makes 16. 'Napoli' (6) plus 22 blanks makes 28. The line
    // ends in two blanks with nothing after them.
    QCOMPARE(buildLine(k.search.line, RecordView(*k.layout, bytes.constData())),
             QStringLiteral("Rossi Mario") + QString(19, u' ') + QStringLiteral("  Tel. 3331234567      ") +
                 QStringLiteral("  C.F. RSSMRA80A01F839X  Citt\u00E0: Napoli") + QString(22, u' ') +
                 QStringLiteral("  "));

    // The quote's first column is the prefix, then number and date together cut or padded to 25:
    // a number of five digits keeps the whole year.
    Record quote(Preventivi::layout());
    quote.setText(Preventivi::txtNumFatt, QStringLiteral("12345"));
    quote.setText(Preventivi::txtData, QStringLiteral("15/03/2024"));
    quote.setText(Preventivi::txtTotFattura, QStringLiteral("122,00"));
    const QByteArray q = quote.encode();
    const ArchiveKind &quotes = ArchiveKinds::get(ArchiveKindId::Quotes);
    const QString line = buildLine(quotes.search.line, RecordView(*quotes.layout, q.constData()));
    // '12345 del 15/03/2024' is 20 characters, so 5 blanks finish the 25-wide column. 2 + 35 more
    // blanks follow before the '  P.I. ' label, with no customer text set.
    QVERIFY2(line.startsWith(QStringLiteral("Prev. n. 12345 del 15/03/2024") + QString(5 + 2 + 35, u' ') +
                             QStringLiteral("  P.I. ")),
             qPrintable(line));
    // The total ends the line, with the euro sign given as U+20AC.
    QVERIFY2(line.endsWith(QStringLiteral("  Tot. \u20AC 122,00")), qPrintable(line));
}

using Texts = QList<std::pair<int, QString>>;
// Registers the list of (field, text) pairs so QTest can carry it in a data column.
Q_DECLARE_METATYPE(Texts)

void TestArchiveKinds::pickerCopies_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Texts>("picked"); // fields of the picked record
    QTest::addColumn<Texts>("card");   // what the card receives, in the table's order

    // One full customer, shared by two rows so each row reads the same source fields.
    const auto customers = [] {
        namespace C = Clienti;
        return Texts{{C::Ditta, QStringLiteral("Officina Srl")},
                     {C::Cognome, QStringLiteral("Rossi")},
                     {C::Nome, QStringLiteral("Mario")},
                     {C::IndirizzoRes, QStringLiteral("Via Roma 1")},
                     {C::CapRes, QStringLiteral("80100")},
                     {C::ComuneRes, QStringLiteral("Napoli")},
                     {C::ProvRes, QStringLiteral("NA")},
                     {C::PartitaIva, QStringLiteral("01234567890")},
                     {C::CodFisc, QStringLiteral("RSSMRA80A01F839X")},
                     {C::Questioni, QStringLiteral("Amministratore")},
                     {C::TelCel, QStringLiteral("3331234567")},
                     {C::Recapito, QStringLiteral("081123456")}};
    };
    namespace P = Preventivi;
    // Company, surname and name join with single blanks into txtCliente. Address, town, province,
    // VAT and tax code copy one to one. Role and telephones are not used.
    QTest::newRow("customer into a quote")
        << int(ArchiveKindId::Quotes) << customers()
        << Texts{{P::txtCliente, QStringLiteral("Officina Srl Rossi Mario")},
                 {P::txtViaCliente, QStringLiteral("Via Roma 1")},
                 {P::txtCapCliente, QStringLiteral("80100")},
                 {P::txtCittaCliente, QStringLiteral("Napoli")},
                 {P::txtProvCliente, QStringLiteral("NA")},
                 {P::txtIvaCliente, QStringLiteral("01234567890")},
                 {P::txtCodFiscCliente, QStringLiteral("RSSMRA80A01F839X")}};
    // Without a company the name starts at the surname: no leading blank.
    QTest::newRow("private customer into a quote")
        << int(ArchiveKindId::Quotes)
        << Texts{{Clienti::Cognome, QStringLiteral("Bianchi")}, {Clienti::Nome, QStringLiteral("Anna")}}
        << Texts{{P::txtCliente, QStringLiteral("Bianchi Anna")},
                 {P::txtViaCliente, QString()},
                 {P::txtCapCliente, QString()},
                 {P::txtCittaCliente, QString()},
                 {P::txtProvCliente, QString()},
                 {P::txtIvaCliente, QString()},
                 {P::txtCodFiscCliente, QString()}};
    namespace S = Scadenzario;
    // Here the name leaves out the company, the residence town goes into NumTessera, and role and
    // both telephones are copied.
    QTest::newRow("customer into a deadline")
        << int(ArchiveKindId::Deadlines) << customers()
        << Texts{
               {S::Pagatore, QStringLiteral("Rossi Mario")}, {S::CodFisc, QStringLiteral("RSSMRA80A01F839X")},
               {S::NumTessera, QStringLiteral("Napoli")},    {S::Carica, QStringLiteral("Amministratore")},
               {S::TelCel, QStringLiteral("3331234567")},    {S::Recapito, QStringLiteral("081123456")}};
    namespace F = Fornitori;
    namespace M = Magazzino;
    QTest::newRow("supplier into an item") << int(ArchiveKindId::Items)
                                           << Texts{{F::Ditta, QStringLiteral("Gomme Sud")},
                                                    {F::Recapito, QStringLiteral("081987654")},
                                                    {F::Ordine, QStringLiteral("Per e-mail")}}
                                           << Texts{{M::Fornitore, QStringLiteral("Gomme Sud")},
                                                    {M::Recapiti, QStringLiteral("081987654")},
                                                    {M::Ordine, QStringLiteral("Per e-mail")}};
}

void TestArchiveKinds::pickerCopies()
{
    QFETCH(int, kind);
    QFETCH(Texts, picked);
    QFETCH(Texts, card);
    const ArchiveKind &k = ArchiveKinds::get(ArchiveKindId(kind));
    // Every kind under test has exactly one picker, so front() is the one described by the row.
    QCOMPARE(k.pickers.size(), size_t(1));
    const Picker &picker = k.pickers.front();
    // Built on the source archive's layout; fields not listed in the row stay empty.
    Record record(*ArchiveKinds::get(picker.from).layout);
    for (const auto &[field, text] : picked)
        record.setText(field, text);
    const QByteArray bytes = record.encode();
    const auto texts = picker.textsFrom(RecordView(record.layout(), bytes.constData()));
    // textsFrom yields (field, text) pairs, and comparing them as Texts checks order as well as
    // content, empty texts included.
    QCOMPARE(Texts(texts.begin(), texts.end()), card);
}

QTEST_APPLESS_MAIN(TestArchiveKinds)
#include "tst_archivekinds.moc"
