// The search windows as the cards open them: criteria, the result list, the keyword jump, and
// what a double click gives back to the card in each mode.
#include "../../quotewindow/QuoteWindowKit.h"
#include "../../shell/card/ContactCardKit.h"
#include "WindowShot.h"
#include "customers/ClientiRecord.h"
#include "customers/TfrmClienti.h"
#include "deadlines/ScadenzarioRecord.h"
#include "deadlines/TfrmScadenzario.h"
#include "quotes/PreventiviRecord.h"
#include "services/ArchiveKinds.h"
#include "services/search/TfrmTrova.h"
#include "shell/card/CardMessages.h"
#include "suppliers/FornitoriRecord.h"
#include "warehouse/MagazzinoRecord.h"
#include "warehouse/TfrmMagazzino.h"

#include <QListView>
#include <QPushButton>
#include <QtTest>

using namespace WindowTestKit;

namespace {

QByteArray customer(const QString &surname, const QString &name, const QString &email)
{
    return record(Clienti::layout(), {{"Cognome", surname}, {"Nome", name}, {"Email", email}});
}

// Types the criteria, presses "Cerca" and double-clicks the line at `row` of the result list.
void searchAndChoose(QDialog *window, const QList<QPair<QString, QString>> &criteria, int row)
{
    // Each pair names a line edit and the text to put in it; an empty list leaves every criterion
    // as the window opened it, and the tests that pass one expect every record to be listed.
    for (const auto &[control, text] : criteria)
        find<QLineEdit>(window, control)->setText(text);
    // Running the search is what fills and shows the result list checked next.
    click(window, QStringLiteral("btnCerca"));
    auto *list = find<QListView>(window, QStringLiteral("lstRecords"));
    // QVERIFY returns only from this helper on failure, so the calling test goes on and fails at
    // its own later comparisons.
    QVERIFY(list->isVisible());
    // `row` is a zero-based line of the result list, which need not match the record's place in
    // the file; the tests' expected position label gives that place, counted from one.
    const QModelIndex index = list->model()->index(row, 0);
    // The current index is set first, as a real click would do, and then doubleClicked is emitted
    // directly instead of sending mouse events.
    list->setCurrentIndex(index);
    Q_EMIT list->doubleClicked(index);
}

} // namespace

class TestSearchWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test slot.
    void initTestCase() { useProgramLook(); }
    // Each `_data` slot fills the table for the slot of the same name; QtTest runs that test once
    // per row, and QFETCH reads the row's columns.
    void customerCardLoadsTheClickedRecord_data();
    void customerCardLoadsTheClickedRecord();
    void supplierPickerFillsThreeItemFields();
    void itemCardLoadsTheClickedRecord();
    void deadlineCardLoadsTheClickedRecord();
    void quoteWindowLoadsTheClickedRecord();
    void customerPickerFillsTheDeadlineCard();
    void customerPickerFillsTheQuote();
    void keywordJumpAndEmptyList();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void failedSearchKeepsTheCriteria();
};

void TestSearchWindows::customerCardLoadsTheClickedRecord_data()
{
    // Zero-based line of the result list that gets double-clicked.
    QTest::addColumn<int>("row");
    // Expected text of the card's position label, the record's place in the file counted from one.
    QTest::addColumn<QString>("position");
    // The email is the only field that differs between the two Rossi Mario records, so it shows
    // which one was loaded.
    QTest::addColumn<QString>("email");
    // Records 1 and 3 give the same line; each is reached by its own line.
    QTest::newRow("first of two equal lines") << 1 << "2"
                                              << "primo@example.it";
    // The file holds Bianchi, then two Rossi Mario records; the second equal line must map to the
    // third record, whose email is secondo.
    QTest::newRow("second of two equal lines") << 2 << "3"
                                               << "secondo@example.it";
    // Bianchi's line is row 0 and loads record 1.
    QTest::newRow("a line of its own") << 0 << "1"
                                       << "anna@example.it";
}

void TestSearchWindows::customerCardLoadsTheClickedRecord()
{
    QFETCH(int, row);
    QFETCH(QString, position);
    QFETCH(QString, email);
    // The fixture's path() gives the archive file that the card and its search window read.
    ContactCardFixture<TfrmClienti> f(QStringLiteral("Clienti.pro"));
    // The three encoded records are concatenated in this order to make the archive's content.
    writeFile(f.path(), customer("Bianchi", "Anna", "anna@example.it") +
                            customer("Rossi", "Mario", "primo@example.it") +
                            customer("Rossi", "Mario", "secondo@example.it"));
    // The second lambda gets the dialog opened by the first, so the checks and the search run
    // while the search window is still open.
    withNextModal([&] { click(&f.card, QStringLiteral("cmdTrova")); },
                  [&](QDialog *window) {
                      QCOMPARE(window->objectName(), QStringLiteral("TfrmTrovaClienti"));
                      QCOMPARE(window->windowTitle(), QStringLiteral(" Trova clienti in archivio"));
                      WindowShot::keep(window, QStringLiteral("TfrmTrovaClienti-criteria"));
                      // No criteria, so every record is listed and `row` chooses among all three.
                      searchAndChoose(window, {}, row);
                  });
    QCOMPARE(f.position(), position);
    // Together with the position, the email proves the loaded record is the exact one
    // double-clicked, not another with the same line.
    QCOMPARE(f.edit(QStringLiteral("txtEmail"))->text(), email);
}

void TestSearchWindows::supplierPickerFillsThreeItemFields()
{
    TestFolder folder;
    FakePlatform platform;
    // The supplier's note must not reach the item card; the check on txtNote below expects the
    // text typed there to stay.
    writeFile(folder.file(QStringLiteral("Fornitori.pro")),
              record(Fornitori::layout(), {{"Ditta", "Gomme Sud"},
                                           {"Recapito", "081 7654321"},
                                           {"Ordine", "via e-mail"},
                                           {"Note", "non copiare"}}));
    TfrmMagazzino card;
    showActive(&card);
    // Code and notes are set before the pick so that the checks below can show the pick touches
    // only its own three fields.
    find<QLineEdit>(&card, QStringLiteral("txtCodice"))->setText(QStringLiteral("PN-205"));
    find<QLineEdit>(&card, QStringLiteral("txtNote"))->setText(QStringLiteral("mie note"));
    // Kept so the test can show the pick fills fields without moving the card to another record.
    const QString positionBefore = card.positionLabel()->text();
    withNextModal([&] { click(&card, QStringLiteral("impFornitore")); },
                  [&](QDialog *window) {
                      QCOMPARE(window->objectName(), QStringLiteral("TfrmTrovaFornitori"));
                      // The criterion "gomme" is lower case but must find "Gomme Sud", so the test
                      // expects matching that ignores case.
                      searchAndChoose(window, {{QStringLiteral("txtDitta"), QStringLiteral("gomme")}}, 0);
                  });
    QCOMPARE(find<QLineEdit>(&card, QStringLiteral("txtFornitore"))->text(), QStringLiteral("Gomme Sud"));
    QCOMPARE(find<QLineEdit>(&card, QStringLiteral("txtRecapiti"))->text(), QStringLiteral("081 7654321"));
    // txtOrdine is fetched as a plain QWidget and read through shownText, which does not depend on
    // it being a QLineEdit.
    QCOMPARE(shownText(find<QWidget>(&card, QStringLiteral("txtOrdine"))), QStringLiteral("via e-mail"));
    // Nothing else changes.
    QCOMPARE(find<QLineEdit>(&card, QStringLiteral("txtCodice"))->text(), QStringLiteral("PN-205"));
    QCOMPARE(find<QLineEdit>(&card, QStringLiteral("txtNote"))->text(), QStringLiteral("mie note"));
    QCOMPARE(card.positionLabel()->text(), positionBefore);
}

// Two items with equal lines (code, make and model, cost, stock) told apart by their shelf.
void TestSearchWindows::itemCardLoadsTheClickedRecord()
{
    TestFolder folder;
    FakePlatform platform;
    // Both items share code and make and differ only in shelf, so only the shelf shows which
    // record was loaded.
    const auto item = [](const char *shelf) {
        return record(Magazzino::layout(),
                      {{"Codice", "PN-205"}, {"Marca", "Gomma"}, {"Collocazione", shelf}});
    };
    writeFile(folder.file(QStringLiteral("Magazzino.pro")), item("A1") + item("B2"));
    TfrmMagazzino card;
    showActive(&card);
    withNextModal([&] { click(&card, QStringLiteral("cmdTrova")); },
                  [&](QDialog *window) {
                      QCOMPARE(window->objectName(), QStringLiteral("TfrmTrovaMagazzino"));
                      // "pn-" matches both items; row 1 must load the second record, position 2
                      // with shelf B2.
                      searchAndChoose(window, {{QStringLiteral("txtCodice"), QStringLiteral("pn-")}}, 1);
                  });
    QCOMPARE(card.positionLabel()->text(), QStringLiteral("2"));
    QCOMPARE(find<QLineEdit>(&card, QStringLiteral("txtCollocazione"))->text(), QStringLiteral("B2"));
}

void TestSearchWindows::deadlineCardLoadsTheClickedRecord()
{
    TestFolder folder;
    FakePlatform platform;
    const auto deadline = [](const char *date, const char *note) {
        return record(Scadenzario::layout(),
                      {{"Dettagli", "Rata mutuo"}, {"Data", date}, {"Ora", "09:30"}, {"Note", note}});
    };
    // The deadline archive is named after its year, the same year typed into txtAnno before
    // opening.
    writeFile(folder.file(QStringLiteral("2024.sca")), deadline("12/03/2024", "prima") +
                                                           deadline("10/03/2024", "seconda") +
                                                           deadline("12/03/2024", "terza"));
    TfrmScadenzario window;
    showActive(&window);
    find<QLineEdit>(&window, QStringLiteral("txtAnno"))->setText(QStringLiteral("2024"));
    click(&window, QStringLiteral("btnApri"));
    // Messages shown while opening are cleared so that the final check concerns only the search.
    platform.messages.clear();
    // Sorted: 10/03 first, then the two equal lines of 12/03 in file order.
    withNextModal([&] { click(&window, QStringLiteral("cmdTrova")); },
                  [&](QDialog *search) {
                      QCOMPARE(search->objectName(), QStringLiteral("TfrmTrovaScadenzario"));
                      // Sorted lines are row 0 = record 2 (10/03), row 1 = record 1 (12/03
                      // "prima"), row 2 = record 3 (12/03 "terza"), so row 2 must give position 3
                      // and note "terza".
                      searchAndChoose(search, {}, 2);
                  });
    QCOMPARE(window.positionLabel()->text(), QStringLiteral("3"));
    QCOMPARE(find<QLineEdit>(&window, QStringLiteral("txtNote"))->text(), QStringLiteral("terza"));
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestSearchWindows::quoteWindowLoadsTheClickedRecord()
{
    using namespace Preventivi;
    // Both quotes have the same number, date and customer; only the note tells them apart.
    const auto stored = [](const char *note) {
        return QuoteWindowKit::quote({{txtNumFatt, QStringLiteral("7")},
                                      {txtData, QStringLiteral("05/03/2024")},
                                      {txtCliente, QStringLiteral("Rossi Mario")},
                                      {txtNote, QString::fromUtf8(note)}})
            .encode();
    };
    // The fixture is built over the two encoded quotes, first "prima" then "seconda".
    QuoteWindowKit::Fixture f({}, stored("prima") + stored("seconda"));
    withNextModal([&] { f.click(QStringLiteral("cmdTrova")); },
                  [&](QDialog *search) {
                      QCOMPARE(search->objectName(), QStringLiteral("TfrmTrovaPreventivi"));
                      // "rossi" matches both quotes; row 0 must load the first.
                      searchAndChoose(search, {{QStringLiteral("txtCliente"), QStringLiteral("rossi")}}, 0);
                  });
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.text(QStringLiteral("txtNote")), QStringLiteral("prima"));
    withNextModal([&] { f.click(QStringLiteral("cmdTrova")); },
                  [&](QDialog *search) { searchAndChoose(search, {}, 1); });
    QCOMPARE(f.position(), QStringLiteral("2"));
    QCOMPARE(f.text(QStringLiteral("txtNote")), QStringLiteral("seconda"));
}

// A customer of many fields; the pickers copy only theirs.
static QByteArray fullCustomer()
{
    // The company is only blanks and the name ends with a blank, so the expected "Verdi Anna"
    // proves trimming; the note is there to prove it is not copied.
    return record(Clienti::layout(), {{"Ditta", "  "},
                                      {"Cognome", "Verdi"},
                                      {"Nome", "Anna "},
                                      {"CodFisc", "VRDNNA80A41H501X"},
                                      {"ComuneRes", "Roma"},
                                      {"ProvRes", "RM"},
                                      {"CapRes", "00184"},
                                      {"IndirizzoRes", "Via Appia 5"},
                                      {"PartitaIva", "01234567897"},
                                      {"Questioni", "richiamare"},
                                      {"TelCel", "333 1234567"},
                                      {"Recapito", "06 1234567"},
                                      {"Note", "non copiare"}});
}

void TestSearchWindows::customerPickerFillsTheDeadlineCard()
{
    TestFolder folder;
    FakePlatform platform;
    writeFile(folder.file(QStringLiteral("Clienti.pro")), fullCustomer());
    TfrmScadenzario window;
    showActive(&window);
    // Year 2024 is opened without writing its archive file, so the card starts with no records.
    find<QLineEdit>(&window, QStringLiteral("txtAnno"))->setText(QStringLiteral("2024"));
    click(&window, QStringLiteral("btnApri"));
    // Note and details are typed by hand before the pick; the list below expects both to survive
    // it.
    find<QLineEdit>(&window, QStringLiteral("txtNote"))->setText(QStringLiteral("mia nota"));
    find<QLineEdit>(&window, QStringLiteral("txtDettagli"))->setText(QStringLiteral("Visita"));
    const QString positionBefore = window.positionLabel()->text();
    // impPag opens the customer search; its double click must fill the card instead of moving it.
    withNextModal([&] { click(&window, QStringLiteral("impPag")); },
                  [&](QDialog *search) {
                      QCOMPARE(search->objectName(), QStringLiteral("TfrmTrovaClienti"));
                      searchAndChoose(search, {}, 0);
                  });
    // Expected values after the pick: the customer's city lands in txtNumTessera and "Questioni"
    // in txtCarica, while the two typed fields keep their text.
    const QList<QPair<QString, QString>> copied = {
        {"txtPagatore", "Verdi Anna"}, {"txtCodFisc", "VRDNNA80A41H501X"}, {"txtNumTessera", "Roma"},
        {"txtCarica", "richiamare"},   {"txtTelCel", "333 1234567"},       {"txtRecapito", "06 1234567"},
        {"txtNote", "mia nota"},       {"txtDettagli", "Visita"}};
    for (const auto &[control, text] : copied)
        QCOMPARE(shownText(find<QWidget>(&window, control)), text);
    QCOMPARE(window.positionLabel()->text(), positionBefore);
}

void TestSearchWindows::customerPickerFillsTheQuote()
{
    QuoteWindowKit::Fixture f;
    // The customer archive is written into the fixture's own folder, where the quote window's
    // picker reads it.
    writeFile(f.folder.file(QStringLiteral("Clienti.pro")), fullCustomer());
    // Typed before the pick; the customer's data must not overwrite it.
    f.edit(QStringLiteral("txtRiferimenti"))->setText(QStringLiteral("Vs. richiesta"));
    const QString positionBefore = f.position();
    withNextModal([&] { f.click(QStringLiteral("impCliente")); },
                  [&](QDialog *search) {
                      QCOMPARE(search->objectName(), QStringLiteral("TfrmTrovaClienti"));
                      searchAndChoose(search, {}, 0);
                  });
    // The name is company, surname and name with the outer blanks removed.
    const QList<QPair<QString, QString>> copied = {{"txtCliente", "Verdi Anna"},
                                                   {"txtViaCliente", "Via Appia 5"},
                                                   {"txtCapCliente", "00184"},
                                                   {"txtCittaCliente", "Roma"},
                                                   {"txtProvCliente", "RM"},
                                                   {"txtIvaCliente", "01234567897"},
                                                   {"txtCodFiscCliente", "VRDNNA80A41H501X"},
                                                   {"txtRiferimenti", "Vs. richiesta"}};
    for (const auto &[control, text] : copied)
        QCOMPARE(f.text(control), text);
    QCOMPARE(f.position(), positionBefore);
}

void TestSearchWindows::keywordJumpAndEmptyList()
{
    TestFolder folder;
    FakePlatform platform;
    const ArchiveKind &kind = ArchiveKinds::get(ArchiveKindId::Customers);
    // The search window is built directly over a customers file that does not exist.
    TfrmTrova window(kind, folder.file(QStringLiteral("Clienti.pro")), QStringLiteral("clienti"));
    showActive(&window);
    // Searching a missing archive gives an empty list and a count of 0 instead of an error
    // message.
    click(&window, QStringLiteral("btnCerca"));
    QCOMPARE(find<QLabel>(&window, QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QVERIFY(!folder.exists(QStringLiteral("Clienti.pro"))); // reading creates nothing
    // After a search, focus moves to the keyword field.
    QCOMPARE(focusedName(), QStringLiteral("txtTrova"));
    // Pressing the keyword jump with nothing listed must show exactly one plain message.
    click(&window, QStringLiteral("btnTrova"));
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(platform.messages.shown[0].text,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    WindowShot::keep(&window, QStringLiteral("TfrmTrovaClienti-results-empty"));
}

void TestSearchWindows::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    // Keys are stored as int and cast back to Qt::Key, so both Return and keypad Enter run the
    // same test.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// Enter brings the focus to "Trova"; a second Enter presses it, as Space would. "Cerca" too.
void TestSearchWindows::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    TestFolder folder;
    FakePlatform platform;
    folder.write(QStringLiteral("Clienti.pro"),
                 customer(QStringLiteral("Rossi"), QStringLiteral("Anna"), {}) +
                     customer(QStringLiteral("Bianchi"), QStringLiteral("Luca"), {}));
    const ArchiveKind &kind = ArchiveKinds::get(ArchiveKindId::Customers);
    TfrmTrova window(kind, folder.file(QStringLiteral("Clienti.pro")), QStringLiteral("clienti"));
    showActive(&window);
    auto *cerca = find<QPushButton>(&window, QStringLiteral("btnCerca"));
    // Focus is given as Tab would give it, so the key press goes to the button.
    cerca->setFocus(Qt::TabFocusReason);
    // Enter on the focused "Cerca" runs the search, which shows the results panel.
    QTest::keyClick(cerca, Qt::Key(key));
    QVERIFY(find<QWidget>(&window, QStringLiteral("panContainer"))->isVisible());

    auto *trova = find<QLineEdit>(&window, QStringLiteral("txtTrova"));
    // QTRY_COMPARE polls until its timeout, because the focus need not move at once after the
    // search.
    QTRY_COMPARE(focusedName(), QStringLiteral("txtTrova"));
    WindowTestKit::type(trova, QStringLiteral("rossi"));
    // Enter in the keyword field only moves focus to "Trova"; it does not jump yet.
    QTest::keyClick(trova, Qt::Key(key));
    QCOMPARE(focusedName(), QStringLiteral("btnTrova"));
    // A second Enter goes to whatever widget now has focus, which must press "Trova".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto *list = find<QListView>(&window, QStringLiteral("lstRecords"));
    // The jump must have made the Rossi line current without showing any message.
    QVERIFY(list->currentIndex().isValid());
    QVERIFY(list->currentIndex().data().toString().contains(QStringLiteral("Rossi")));
    QCOMPARE(platform.messages.shown.size(), 0);
}

void TestSearchWindows::failedSearchKeepsTheCriteria()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmTrova window(ArchiveKinds::get(ArchiveKindId::Items), folder.file(QStringLiteral("Magazzino.pro")),
                     QStringLiteral("magazzino"));
    showActive(&window);
    {
        // The failure lasts only inside this block, so opening the archive fails for this one
        // search and nothing after it.
        OpenFails fails;
        click(&window, QStringLiteral("btnCerca"));
    }
    // A failed open shows the archive-access message as a plain message.
    QCOMPARE(platform.messages.lastText(), CardMessages::archiveAccess());
    QCOMPARE(platform.messages.shown.last().kind, MessageKind::Plain);
    // The start panel stays visible, and the results panel and the wait label stay hidden, so the
    // criteria can be used again.
    QVERIFY(find<QWidget>(&window, QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!find<QWidget>(&window, QStringLiteral("panContainer"))->isVisible());
    QVERIFY(!find<QWidget>(&window, QStringLiteral("lblAttendere"))->isVisible());
}

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
