// The summary list windows as the cards open them, and the two inventory windows: what each shows,
// what a double click loads into the card, and what they print.
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "customers/ClientiRecord.h"
#include "customers/TfrmClienti.h"
#include "deadlines/ScadenzarioRecord.h"
#include "deadlines/TfrmScadenzario.h"
#include "quotes/PreventiviRecord.h"
#include "quotes/TfrmPreventivi.h"
#include "shell/TfrmGuida.h"
#include "shell/card/CardMessages.h"
#include "suppliers/FornitoriRecord.h"
#include "suppliers/TfrmFornitori.h"
#include "warehouse/MagazzinoRecord.h"
#include "warehouse/TfrmMagazzino.h"
#include "warehouse/TfrmMenuRiepilogo.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using namespace WindowTestKit;
using Fields = QList<QPair<QString, QString>>;
using Records = QList<Fields>;
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(Records)

namespace {

// The yes value the flag fields hold, written with an escaped accented i; records marked with it
// are the ones the summary lists pick up.
const QString kYes = QStringLiteral("S\u00EC");

// A card over an archive written beforehand, shown as the user meets it.
std::unique_ptr<CardWindow> openCard(const QString &kind, TestFolder &folder, const QByteArray &archive)
{
    // Each branch writes the archive under the file name its card reads before creating the card,
    // so the card finds the records when it opens; any kind not named falls to the quotes branch.
    std::unique_ptr<CardWindow> card;
    if (kind == QStringLiteral("customers")) {
        writeFile(folder.file(QStringLiteral("Clienti.pro")), archive);
        card = std::make_unique<TfrmClienti>();
    } else if (kind == QStringLiteral("suppliers")) {
        writeFile(folder.file(QStringLiteral("Fornitori.pro")), archive);
        card = std::make_unique<TfrmFornitori>();
    } else if (kind == QStringLiteral("items")) {
        writeFile(folder.file(QStringLiteral("Magazzino.pro")), archive);
        card = std::make_unique<TfrmMagazzino>();
    } else if (kind == QStringLiteral("deadlines")) {
        writeFile(folder.file(QStringLiteral("2024.sca")), archive);
        card = std::make_unique<TfrmScadenzario>();
    } else {
        writeFile(folder.file(QStringLiteral("2024.pre")), archive);
        // The quote card comes from a factory returning a raw pointer, and reset hands its
        // ownership to the unique_ptr.
        card.reset(createTfrmPreventivi());
    }
    // Leaving the maximised state and fixing the size to 1366x768 gives every run the same
    // geometry for screenshots and line widths.
    card->setWindowState(Qt::WindowNoState);
    card->resize(1366, 768);
    // The quote card is not shown directly: openYear loads the year file with its caption. qFatal
    // is used because QVERIFY returns void and cannot be used in a function that returns a card.
    if (auto *quotes = qobject_cast<TfrmPreventivi *>(card.get())) {
        quotes->openYear(folder.file(QStringLiteral("2024.pre")),
                         QStringLiteral(" Quadrivo - Emissione preventivi anno 2024"));
        if (!QTest::qWaitForWindowActive(quotes))
            qFatal("quote window not active");
    } else {
        showActive(card.get());
    }
    // The deadlines card loads nothing until a year is typed and btnApri is clicked, so 2024.sca
    // is only read here.
    if (kind == QStringLiteral("deadlines")) {
        find<QLineEdit>(card.get(), QStringLiteral("txtAnno"))->setText(QStringLiteral("2024"));
        click(card.get(), QStringLiteral("btnApri"));
    }
    return card;
}

// Matches the branches of openCard so records are built with the layout of the archive the card
// will read; an unknown kind gets the quote layout, as in openCard.
const RecordLayout &layoutOf(const QString &kind)
{
    if (kind == QStringLiteral("customers"))
        return Clienti::layout();
    if (kind == QStringLiteral("suppliers"))
        return Fornitori::layout();
    if (kind == QStringLiteral("items"))
        return Magazzino::layout();
    if (kind == QStringLiteral("deadlines"))
        return Scadenzario::layout();
    return Preventivi::layout();
}

// Brand, model, cost and stock are fixed, so only code, type and value (decimal comma, as stored)
// differ between items in the inventory tests.
QByteArray itemRecord(const QString &code, const QString &type, const QString &value)
{
    return record(Magazzino::layout(), {{"Codice", code},
                                        {"Tipologia", type},
                                        {"Marca", "Marca"},
                                        {"Modello", "Modello"},
                                        {"Costo", "1"},
                                        {"Giacenza", "1"},
                                        {"Valore", value}});
}

// Every line shows whole, never cut with "…": the row measured for the list is as wide as its
// longest line, and the horizontal scroll bar reaches that line's end.
void checkNoLineIsCut(QListView *view)
{
    // Lets pending layout and resize events run, so the row rectangles and scroll range are
    // measured after the list has settled.
    QApplication::processEvents();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const int width = metrics.horizontalAdvance(index.data().toString());
        widest = std::max(widest, width);
        // A row narrower than its text's advance would be drawn cut; the failing line's text is
        // printed to show which one.
        QVERIFY2(view->visualRect(index).width() >= width, qPrintable(index.data().toString()));
    }
    // Without a line wider than the viewport, the scroll bar check below would pass without
    // testing anything.
    QVERIFY(widest > view->viewport()->width()); // the case that needs the scroll bar
    // The scroll range plus the visible width must reach the right end of the widest line, or its
    // tail could never be scrolled into view.
    QVERIFY(view->horizontalScrollBar()->maximum() + view->viewport()->width() >= widest);
}

} // namespace

class TestSummaryListWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Applies the program's look before any window is built, so fonts and sizes match what the
    // user sees.
    void initTestCase() { useProgramLook(); }
    void doubleClickLoadsIntoTheCard_data();
    void doubleClickLoadsIntoTheCard();
    void printsUnderItsTitle();
    void inventoryOfAType();
    void inventoryWarnsOfUnreadableValues();
    void inventoryOf200ItemsPrintsOverPages();
    void inventoryFillsTheScreenWithWholeLines();
    void inventoryFindsInItsListAndOpensItsGuide();
    void summaryListShowsWholeLines();
    void unreachableArchiveIsNoEmptyList_data();
    void unreachableArchiveIsNoEmptyList();
};

void TestSummaryListWindows::doubleClickLoadsIntoTheCard_data()
{
    // kind picks archive and card, command the button that opens the list, window and caption the
    // list expected, row the line double-clicked, lineStart how that line begins, and control,
    // shown and position what the card must show afterwards.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Records>("records");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("lineStart");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("position");

    // Neri is not marked and is left out. Bartolomei, third in the file, comes first; its name is
    // cut to 30 characters ("Bartolomei Santangelo " is 22, plus "Maria Vi" is 8), followed by two
    // blanks and the phone column. The card moves to position 3.
    QTest::newRow("customer with a name longer than 30 characters")
        << "customers"
        << "cmdRicontatta"
        << "TfrmRicontatta"
        << " Riepilogo clienti da ricontattare"
        << Records{{{"Cognome", "Verdi"}, {"Nome", "Anna"}, {"Ricontatta", kYes}},
                   {{"Cognome", "Neri"}, {"Ricontatta", "No"}},
                   {{"Cognome", "Bartolomei Santangelo"}, {"Nome", "Maria Vittoria"}, {"Ricontatta", kYes}}}
        << 0 << "Bartolomei Santangelo Maria Vi  Tel."
        << "txtNome"
        << "Maria Vittoria"
        << "3";
    // Alfa, second in the file, is listed before Zeta, so the double click on row 0 must bring the
    // card to position 2.
    QTest::newRow("supplier") << "suppliers"
                              << "cmdRicontatta"
                              << "TfrmRicontattaFor"
                              << " Riepilogo fornitori da ricontattare"
                              << Records{{{"Ditta", "Zeta"}, {"Ricontatta", kYes}},
                                         {{"Ditta", "Alfa"}, {"Titolare", "Bruno"}, {"Ricontatta", kYes}}}
                              << 0 << "Alfa "
                              << "txtTitolare"
                              << "Bruno"
                              << "2";
    // A-1 has 9 in stock against a threshold of 2 and is left out. C-1, with 0 and 0, is still
    // listed after B-1, so stock equal to the threshold counts here.
    QTest::newRow("item under stock") << "items"
                                      << "cmdSottoscorta"
                                      << "TfrmSottoscorta"
                                      << " Materiali in esaurimento"
                                      << Records{{{"Codice", "B-1"}, {"Giacenza", "1"}, {"Sottoscorta", "2"}},
                                                 {{"Codice", "A-1"}, {"Giacenza", "9"}, {"Sottoscorta", "2"}},
                                                 {{"Codice", "C-1"}, {"Giacenza", "0"}, {"Sottoscorta", "0"}}}
                                      << 1 << "C-1 "
                                      << "txtCodice"
                                      << "C-1"
                                      << "3";
    // Quotes 1 and 3 are listed and 2 is not. Zeta stays before Beta, so the list keeps file order
    // instead of sorting by client; row 1 is quote 3 at position 3.
    QTest::newRow("pending quote, file order")
        << "quotes"
        << "cmdSospese"
        << "TfrmSospesi"
        << " Riepilogo preventivi in sospeso"
        << Records{{{"txtNumFatt", "1"}, {"txtCliente", "Zeta"}, {"chkSaldata", kYes}},
                   {{"txtNumFatt", "2"}, {"txtCliente", "Alfa"}, {"chkSaldata", "No"}},
                   {{"txtNumFatt", "3"}, {"txtCliente", "Beta"}, {"chkSaldata", kYes}}}
        << 1 << "Prev. n. 3 del"
        << "txtCliente"
        << "Beta"
        << "3";
    // Both appointments are listed, but row 0 is Collaudo, the second record, so this list does
    // not follow file order.
    QTest::newRow("appointment to confirm") << "deadlines"
                                            << "cmdDaConfermare"
                                            << "TfrmDaConfermare"
                                            << " Riepilogo appuntamenti da confermare"
                                            << Records{{{"Dettagli", "Visita"},
                                                        {"Data", "20/05/2024"},
                                                        {"Avviso", "0"},
                                                        {"Pagatore", "Rossi"},
                                                        {"DaConfermare", kYes},
                                                        {"Effettuata", "No"}},
                                                       {{"Dettagli", "Collaudo"},
                                                        {"Data", "21/05/2024"},
                                                        {"Avviso", "0"},
                                                        {"Pagatore", "Bianchi"},
                                                        {"DaConfermare", kYes},
                                                        {"Effettuata", "No"}}}
                                            << 0 << "Collaudo "
                                            << "txtPagatore"
                                            << "Bianchi"
                                            << "2";
    // Only the record with Effettuata "No" is listed, so row 0 is Rata at position 1.
    QTest::newRow("payment to make") << "deadlines"
                                     << "cmdDaEffettuare"
                                     << "TfrmConfermati"
                                     << " Riepilogo pagamenti da effettuare"
                                     << Records{{{"Dettagli", "Rata"},
                                                 {"Data", "20/05/2024"},
                                                 {"Avviso", "0"},
                                                 {"Pagatore", "Rossi"},
                                                 {"Effettuata", "No"}},
                                                {{"Dettagli", "Bollo"},
                                                 {"Data", "21/05/2024"},
                                                 {"Avviso", "0"},
                                                 {"Pagatore", "Neri"},
                                                 {"Effettuata", kYes}}}
                                     << 0 << "Rata "
                                     << "txtPagatore"
                                     << "Rossi"
                                     << "1";
    // The same two records as the row above; here only the one marked done is listed, so row 0 is
    // Bollo at position 2.
    QTest::newRow("payment made") << "deadlines"
                                  << "cmdEffettuate"
                                  << "TfrmNonConfermati"
                                  << " Riepilogo pagamenti effettuati"
                                  << Records{{{"Dettagli", "Rata"},
                                              {"Data", "20/05/2024"},
                                              {"Avviso", "0"},
                                              {"Pagatore", "Rossi"},
                                              {"Effettuata", "No"}},
                                             {{"Dettagli", "Bollo"},
                                              {"Data", "21/05/2024"},
                                              {"Avviso", "0"},
                                              {"Pagatore", "Neri"},
                                              {"Effettuata", kYes}}}
                                  << 0 << "Bollo "
                                  << "txtPagatore"
                                  << "Neri"
                                  << "2";
}

void TestSummaryListWindows::doubleClickLoadsIntoTheCard()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(Records, records);
    QFETCH(int, row);
    QFETCH(QString, lineStart);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(QString, position);

    TestFolder folder;
    FakePlatform platform;
    QByteArray archive;
    // Records are appended in table order, so the nth record sits at position n, which is what the
    // position column expects.
    for (const Fields &fields : records)
        archive += record(layoutOf(kind), fields);
    const auto card = openCard(kind, folder, archive);
    QVERIFY(find<QAbstractButton>(card.get(), command)->isEnabled());
    // The first lambda opens the modal list, and the second runs while that list is open.
    withNextModal([&] { click(card.get(), command); },
                  [&](QDialog *list) {
                      QCOMPARE(list->objectName(), window);
                      QCOMPARE(list->windowTitle(), caption);
                      // Focus reaches the find box only after the dialog is shown, so the
                      // comparison is retried until it settles.
                      QTRY_COMPARE(focusedName(), QStringLiteral("txtTrova"));
                      WindowShot::keep(list, window);
                      auto *view = find<QListView>(list, QStringLiteral("lstRecords"));
                      const QModelIndex index = view->model()->index(row, 0);
                      QVERIFY2(index.data().toString().startsWith(lineStart),
                               qPrintable(index.data().toString()));
                      // The line is made current before the signal is emitted, the way a real
                      // double click selects it. The list must then close itself.
                      view->setCurrentIndex(index);
                      Q_EMIT view->doubleClicked(index);
                      QVERIFY(!list->isVisible());
                  });
    // The card's position label shows which record was loaded, proving the choice reached the card
    // and not only the controls.
    QCOMPARE(card->positionLabel()->text(), position);
    QCOMPARE(shownText(find(card.get(), control)), shown);
    // A successful load must not show any message.
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestSummaryListWindows::printsUnderItsTitle()
{
    TestFolder folder;
    FakePlatform platform;
    const auto card = openCard(QStringLiteral("suppliers"), folder,
                               record(Fornitori::layout(), {{"Ditta", "Alfa"}, {"Ricontatta", kYes}}));
    // Kept so the check after closing can prove that printing and then closing moved nothing.
    const QString positionBefore = card->positionLabel()->text();
    withNextModal([&] { click(card.get(), QStringLiteral("cmdRicontatta")); },
                  [&](QDialog *list) {
                      click(list, QStringLiteral("btnStampa"));
                      click(list, QStringLiteral("btnChiudi"));
                  });
    QCOMPARE(platform.reports.printed.size(), 1);
    // The report's first text is the title without the leading blank the window caption has, and
    // the first listed line follows it.
    const QStringList texts = platform.reports.printed[0].pages[0].texts();
    QCOMPARE(texts.first(), QStringLiteral("Riepilogo fornitori da ricontattare"));
    QVERIFY(texts[1].startsWith(QStringLiteral("Alfa ")));
    // Closing without a choice leaves the card as it was.
    QCOMPARE(card->positionLabel()->text(), positionBefore);
}

void TestSummaryListWindows::inventoryOfAType()
{
    TestFolder folder;
    FakePlatform platform;
    // Types are Ricambi, Elettrico, "ricambi auto" and empty. The filter " RIC " is trimmed and
    // matched without regard to case anywhere in the type, so "Elettrico" also matches. That gives
    // 3 items and 10,50 + 7 + 2,25 = 19,75. X-1, with no type, is left out.
    writeFile(folder.file(QStringLiteral("Magazzino.pro")),
              itemRecord("R-2", "Ricambi", "10,50") + itemRecord("E-1", "Elettrico", "7") +
                  itemRecord("R-1", "ricambi auto", "2,25") + itemRecord("X-1", "", "1"));
    TfrmMenuRiepilogo menu;
    menu.setWindowState(Qt::WindowNoState);
    menu.resize(1366, 768);
    showActive(&menu);
    // The menu opens with focus on the type field, so the user can type straight away.
    QCOMPARE(focusedName(), QStringLiteral("txtTipologia"));
    WindowShot::keep(&menu, QStringLiteral("TfrmMenuRiepilogo"));
    find<QLineEdit>(&menu, QStringLiteral("txtTipologia"))->setText(QStringLiteral(" RIC "));
    withNextModal(
        [&] { click(&menu, QStringLiteral("btnVisualizza")); },
        [&](QDialog *list) {
            QCOMPARE(list->objectName(), QStringLiteral("TfrmRiepilogo"));
            QVERIFY(find<QLabel>(&menu, QStringLiteral("lblAttendere"))->isVisible());
            QCOMPARE(find<QLabel>(list, QStringLiteral("titTipologia"))->text(), QStringLiteral("RIC"));
            QCOMPARE(find<QLabel>(list, QStringLiteral("lblTotale"))->text(), QStringLiteral("\u20AC 19,75"));
            QCOMPARE(find<QLabel>(list, QStringLiteral("panInfo"))->text(),
                     QStringLiteral("Il presente inventario contiene 3 articoli."));
            auto *view = find<QListView>(list, QStringLiteral("lstRecords"));
            QCOMPARE(view->model()->rowCount(), 3);
            // The list is ordered by code, so E-1 comes first although it is second in the file.
            QVERIFY(view->model()->index(0, 0).data().toString().startsWith(QStringLiteral("E-1 ")));
            QCOMPARE(focusedName(), QStringLiteral("txtTrova"));
            // The list opens maximised; it is brought to a fixed size so the screenshot is the
            // same on every screen.
            list->setWindowState(Qt::WindowNoState);
            list->resize(1366, 768);
            WindowShot::keep(list, QStringLiteral("TfrmRiepilogo"));
            click(list, QStringLiteral("btnEsci"));
        });
    QVERIFY(!find<QLabel>(&menu, QStringLiteral("lblAttendere"))->isVisible());
    QVERIFY(platform.messages.shown.isEmpty());
}

// The list opens maximised, wherever the menu is, and a value far longer than the first line's
// still shows whole.
void TestSummaryListWindows::inventoryFillsTheScreenWithWholeLines()
{
    TestFolder folder;
    FakePlatform platform;
    writeFile(folder.file(QStringLiteral("Magazzino.pro")),
              itemRecord("A-1", "x", "1") + itemRecord("Z-9", "x", "123456789012,50"));
    TfrmMenuRiepilogo menu;
    menu.setWindowState(Qt::WindowNoState);
    // The menu is kept small and unmaximised to show that the list's maximised size does not
    // depend on the menu's size.
    menu.resize(800, 500);
    showActive(&menu);
    withNextModal([&] { click(&menu, QStringLiteral("btnVisualizza")); },
                  [&](QDialog *list) {
                      QVERIFY(list->windowState() & Qt::WindowMaximized);
                      // Maximised means the frame covers exactly the available area of the list's
                      // own screen.
                      QCOMPARE(list->frameGeometry(), list->screen()->availableGeometry());
                      // Back at 1366x768, the long line is wider than the viewport, which the
                      // guard inside checkNoLineIsCut requires.
                      list->setWindowState(Qt::WindowNoState);
                      list->resize(1366, 768);
                      checkNoLineIsCut(find<QListView>(list, QStringLiteral("lstRecords")));
                      WindowShot::keep(list, QStringLiteral("TfrmRiepilogo-long-values-1366x768"));
                      click(list, QStringLiteral("btnEsci"));
                  });
    QVERIFY(platform.messages.shown.isEmpty());
}

// "Trova" walks the matching lines and wraps round; on an empty inventory it says so as
// information; "Guida" opens the inventory's own help.
void TestSummaryListWindows::inventoryFindsInItsListAndOpensItsGuide()
{
    TestFolder folder;
    FakePlatform platform;
    // Two codes contain "R-" and one does not; the list orders them E-1, R-1, R-2.
    writeFile(folder.file(QStringLiteral("Magazzino.pro")), itemRecord("R-2", "Ricambi", "1") +
                                                                itemRecord("E-1", "Elettrico", "1") +
                                                                itemRecord("R-1", "Ricambi", "1"));
    TfrmMenuRiepilogo menu;
    showActive(&menu);
    QStringList selected;
    QString helpTitle;
    withNextModal([&] { click(&menu, QStringLiteral("btnVisualizza")); },
                  [&](QDialog *list) {
                      auto *view = find<QListView>(list, QStringLiteral("lstRecords"));
                      // Lower case on purpose: the search ignores case.
                      find<QLineEdit>(list, QStringLiteral("txtTrova"))->setText(QStringLiteral("r-"));
                      // Three presses select R-1, then R-2, then wrap back to R-1. The code is the
                      // first blank-separated word of the selected line.
                      for (int i = 0; i < 3; ++i) {
                          click(list, QStringLiteral("btnTrova"));
                          selected << view->currentIndex().data().toString().section(u' ', 0, 0);
                      }
                      // The guide is a second modal opened from inside the list, and it must be
                      // closed before the list can be.
                      withNextModal([&] { click(list, QStringLiteral("imgGuida")); },
                                    [&](QDialog *help) {
                                        QVERIFY(qobject_cast<TfrmGuida *>(help));
                                        helpTitle = find<QLabel>(help, QStringLiteral("lblTitolo"))->text();
                                        click(help, QStringLiteral("btnChiudi"));
                                    });
                      click(list, QStringLiteral("btnEsci"));
                  });
    QCOMPARE(selected, (QStringList{QStringLiteral("R-1"), QStringLiteral("R-2"), QStringLiteral("R-1")}));
    QCOMPARE(helpTitle, QStringLiteral("Applicazione Inventario Merce."));
    QVERIFY(platform.messages.shown.isEmpty());

    // The same menu is used again over an empty archive, so the second list reads the file anew
    // instead of reusing the first one.
    writeFile(folder.file(QStringLiteral("Magazzino.pro")), QByteArray());
    withNextModal([&] { click(&menu, QStringLiteral("btnVisualizza")); },
                  [&](QDialog *list) {
                      QCOMPARE(find<QLabel>(list, QStringLiteral("panInfo"))->text(),
                               QStringLiteral("Il presente inventario contiene 0 articoli."));
                      // Searching an empty list gives the single information message checked
                      // below, not a warning.
                      click(list, QStringLiteral("btnTrova"));
                      click(list, QStringLiteral("btnEsci"));
                  });
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Information);
    QCOMPARE(platform.messages.shown[0].text,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestSummaryListWindows::summaryListShowsWholeLines()
{
    TestFolder folder;
    FakePlatform platform;
    // The note is long enough to make its line wider than the list's viewport, which
    // checkNoLineIsCut needs.
    const QString note = QStringLiteral("Riordinare dal fornitore abituale, consegna in due settimane, "
                                        "chiedere lo sconto per quantit\u00E0 e la spedizione gratuita");
    // Both items have stock below their threshold of 2, so both are listed, and B-1's line carries
    // the note at its end.
    const auto card =
        openCard(QStringLiteral("items"), folder,
                 record(Magazzino::layout(), {{"Codice", "A-1"}, {"Giacenza", "1"}, {"Sottoscorta", "2"}}) +
                     record(Magazzino::layout(),
                            {{"Codice", "B-1"}, {"Giacenza", "0"}, {"Sottoscorta", "2"}, {"Note", note}}));
    withNextModal([&] { click(card.get(), QStringLiteral("cmdSottoscorta")); },
                  [&](QDialog *list) {
                      auto *view = find<QListView>(list, QStringLiteral("lstRecords"));
                      QCOMPARE(view->model()->rowCount(), 2);
                      QVERIFY(view->model()->index(1, 0).data().toString().endsWith(note));
                      checkNoLineIsCut(view);
                      WindowShot::keep(list, QStringLiteral("TfrmSottoscorta-long-note"));
                      click(list, QStringLiteral("btnChiudi"));
                  });
}

void TestSummaryListWindows::inventoryWarnsOfUnreadableValues()
{
    TestFolder folder;
    FakePlatform platform;
    // Values are 1, "uno", empty and 2,5. The text and the empty value cannot be read, so the
    // total is 1 + 2,5 = 3,50, while all four items are still listed.
    writeFile(folder.file(QStringLiteral("Magazzino.pro")),
              itemRecord("A", "x", "1") + itemRecord("B", "x", "uno") + itemRecord("C", "x", "") +
                  itemRecord("D", "x", "2,5"));
    TfrmMenuRiepilogo menu;
    showActive(&menu);
    withNextModal([&] { click(&menu, QStringLiteral("btnVisualizza")); },
                  [&](QDialog *list) {
                      // With no type entered, the title says every item is included.
                      QCOMPARE(find<QLabel>(list, QStringLiteral("titTipologia"))->text(),
                               QStringLiteral("Tutti gli articoli in magazzino."));
                      QCOMPARE(find<QLabel>(list, QStringLiteral("lblTotale"))->text(),
                               QStringLiteral("\u20AC 3,50"));
                      QCOMPARE(find<QListView>(list, QStringLiteral("lstRecords"))->model()->rowCount(), 4);
                  });
    // A single warning counts both unreadable values: "2 articoli".
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Warning);
    QCOMPARE(
        platform.messages.shown[0].text,
        QStringLiteral(
            "Attenzione: il valore di 2 articoli non \u00E8 leggibile e non \u00E8 compreso nel totale."));
}

void TestSummaryListWindows::inventoryOf200ItemsPrintsOverPages()
{
    TestFolder folder;
    FakePlatform platform;
    QByteArray archive;
    for (int i = 0; i < 200; ++i)
        archive += itemRecord(QStringLiteral("ART-%1").arg(i, 3, 10, QChar(u'0')), "Ricambi", "1,25");
    writeFile(folder.file(QStringLiteral("Magazzino.pro")), archive);
    TfrmMenuRiepilogo menu;
    showActive(&menu);
    withNextModal([&] { click(&menu, QStringLiteral("btnVisualizza")); },
                  [&](QDialog *list) { click(list, QStringLiteral("btnStampa")); });
    QCOMPARE(platform.reports.printed.size(), 1);
    const PreparedReport &report = platform.reports.printed[0];
    QVERIFY(report.pages.size() > 1);
    QStringList lines;
    // Lines are gathered across pages in page order, so the checks below see the printed sequence
    // whatever the page breaks.
    for (const ReportPage &page : report.pages) {
        for (const ReportItem &item : page.items) {
            if (item.name == QStringLiteral("txtRiepilogo"))
                lines << item.text;
        }
    }
    // The 202 lines are 200 items, one dash separator and the total line.
    QCOMPARE(lines.size(), 202);
    QVERIFY(lines[0].startsWith(QStringLiteral("ART-000 ")));
    QVERIFY(lines[199].startsWith(QStringLiteral("ART-199 ")));
    QCOMPARE(lines[200], QString(26, u'-'));
    // 200 items at 1,25 each make 250,00.
    QCOMPARE(lines[201], QStringLiteral("VALORE TOTALE: \u20AC 250,00"));
    // The title is only checked on the first page, and it uses the all-items wording because no
    // type was entered.
    QCOMPARE(report.pages[0].find(QStringLiteral("txtTitolo"))->text,
             QStringLiteral("Inventario merce - Tipologia: Tutti gli articoli in magazzino."));
}

void TestSummaryListWindows::unreachableArchiveIsNoEmptyList_data()
{
    // false opens the suppliers card and its list to call back; true opens the inventory menu.
    QTest::addColumn<bool>("inventory");
    QTest::newRow("suppliers to call back") << false;
    QTest::newRow("inventory") << true;
}

// The folder goes away while the window is open (a network share that dropped): the list that
// opens says it could not be read instead of showing an archive without records, and what it
// shows is not printed as if it were the whole list.
void TestSummaryListWindows::unreachableArchiveIsNoEmptyList()
{
    QFETCH(bool, inventory);
    TestFolder folder;
    FakePlatform platform;
    std::unique_ptr<QWidget> window;
    if (inventory) {
        writeFile(folder.file(QStringLiteral("Magazzino.pro")), itemRecord("A", "x", "1"));
        window = std::make_unique<TfrmMenuRiepilogo>();
        showActive(window.get());
    } else {
        window = openCard(QStringLiteral("suppliers"), folder,
                          record(Fornitori::layout(), {{"Ditta", "Alfa"}, {"Ricontatta", kYes}}));
    }
    // The folder is renamed away after the window is open, so only the list's own read of the
    // archive fails.
    const QString gone = folder.path() + QStringLiteral("-gone");
    QVERIFY(QDir().rename(folder.path(), gone));
    withNextModal(
        [&] {
            click(window.get(),
                  inventory ? QStringLiteral("btnVisualizza") : QStringLiteral("cmdRicontatta"));
        },
        [&](QDialog *list) {
            // What could not be read shows no rows, and the inventory also says its archive was
            // not read in full.
            QCOMPARE(find<QListView>(list, QStringLiteral("lstRecords"))->model()->rowCount(), 0);
            if (inventory)
                QCOMPARE(
                    find<QLabel>(list, QStringLiteral("panInfo"))->text(),
                    QStringLiteral("Inventario incompleto: l'archivio non \u00E8 stato letto per intero."));
            click(list, QStringLiteral("btnStampa"));
            click(list, inventory ? QStringLiteral("btnEsci") : QStringLiteral("btnChiudi"));
        });
    // The folder is put back before the checks, so it returns to its path even if one of them
    // fails.
    QVERIFY(QDir().rename(gone, folder.path()));
    QVERIFY(platform.reports.printed.isEmpty());
    // Exactly two messages are expected over opening the list and trying to print it, and both
    // must be the incomplete-list warning.
    QCOMPARE(platform.messages.shown.size(), 2);
    for (const auto &shown : platform.messages.shown) {
        QCOMPARE(shown.kind, MessageKind::Warning);
        QCOMPARE(shown.text, CardMessages::incompleteList());
    }
}

// QTEST_MAIN builds a QApplication, which the windows in these tests need.
QTEST_MAIN(TestSummaryListWindows)
#include "tst_summarylistwindows.moc"
