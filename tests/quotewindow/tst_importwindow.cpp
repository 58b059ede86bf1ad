// The item import window as the quote window opens it: the quantity it starts with, the line it
// fills, the stock it writes, its warnings, and the details following the selection.
#include "QuoteWindowKit.h"
#include "WindowShot.h"
#include "quotes/TfrmImportaMagazzino.h"
#include "shell/card/CardMessages.h"
#include "warehouse/MagazzinoRecord.h"

#include <QLabel>
#include <QListView>
#include <QtTest>

using namespace QuoteWindowKit;
using Preventivi::lineField;

namespace {

// Builds one warehouse record in the Magazzino layout and returns its encoded bytes; concatenated
// records make up a Magazzino.pro file. The cost defaults to 2, which the value checks multiply by
// the stock left: 2,5 left gives 5,00.
QByteArray item(const QString &code, const QString &description, const QString &price, const QString &stock,
                const QString &cost = QStringLiteral("2"))
{
    Record r(Magazzino::layout());
    r.setText(Magazzino::Codice, code);
    r.setText(Magazzino::Descrizione, description);
    r.setText(Magazzino::Prezzo, price);
    r.setText(Magazzino::Giacenza, stock);
    r.setText(Magazzino::Costo, cost);
    return r.encode();
}

// Positions count from 1: position 2 decodes the bytes from one record size up to twice it. The
// offset is computed in qsizetype before the multiplication.
QString itemText(const QByteArray &file, int position, int field)
{
    const int size = Magazzino::layout().recordSize();
    return Record::decode(Magazzino::layout(), file.mid(qsizetype(position - 1) * size, size)).text(field);
}

// The exact text of the warning for a quantity above the stock, compared whole, line breaks
// included.
QString aboveStock()
{
    return QStringLiteral(
        "Attenzione: la quantit\u00E0 da scaricare non pu\u00F2 essere superiore alla giacenza in "
        "magazzino.\n\r\n\rIndicare una quantit\u00E0 inferiore oppure utilizzare il pulsante per "
        "importare l'articolo senza aggiornare la giacenza.");
}

// The warning text for an import button pressed with no line selected.
QString noChoice()
{
    return QStringLiteral(
        "Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");
}

// The text of the window's label with the given object name.
QString label(QWidget *w, const char *name)
{
    return WindowTestKit::find<QLabel>(w, QString::fromLatin1(name))->text();
}

// "Cerca" with the code criterion, then a click on the line at `row`.
void searchAndClick(QDialog *window, const QString &code, int row)
{
    WindowTestKit::find<QLineEdit>(window, QStringLiteral("txtCodice"))->setText(code);
    WindowTestKit::click(window, QStringLiteral("btnCerca"));
    auto *list = WindowTestKit::find<QListView>(window, QStringLiteral("lstRecords"));
    // The result list is expected to be visible once the search has run; the selection is then set
    // by index, and the window follows it as it would a click.
    QVERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(row, 0));
}

void setQuantity(QDialog *window, const QString &quantity)
{
    WindowTestKit::find<QLineEdit>(window, QStringLiteral("txtQuant"))->setText(quantity);
}

} // namespace

class TestImportWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useProgramLook(); }
    void opensWithTheLinesQuantity_data();
    void opensWithTheLinesQuantity();
    void importFillsItsOwnLine_data();
    void importFillsItsOwnLine();
    void warningsKeepTheWindowOpen();
    void enterFromTheQuantityImports();
    void quantityMustBePositive_data();
    void quantityMustBePositive();
    void stockGoesBackWhenTheQuoteIsLeftUnsaved_data();
    void stockGoesBackWhenTheQuoteIsLeftUnsaved();
    void stockStoredNowDecides();
    void aLineThatCannotBeReadEndsTheImport_data();
    void aLineThatCannotBeReadEndsTheImport();
    void detailsFollowTrova();
    void longTextsAreCutWhenTheQuoteIsSaved();
};

void TestImportWindow::opensWithTheLinesQuantity_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lineQuantity");
    QTest::addColumn<QString>("shown");
    // The window opens with the line's quantity as typed, and with 0 when the line is empty or
    // only blanks.
    QTest::newRow("line 12 with 4") << 12 << "4"
                                    << "4";
    QTest::newRow("empty quantity") << 1 << ""
                                    << "0";
    QTest::newRow("blanks only") << 30 << "  "
                                 << "0";
}

void TestImportWindow::opensWithTheLinesQuantity()
{
    QFETCH(int, line);
    QFETCH(QString, lineQuantity);
    QFETCH(QString, shown);
    Fixture f;
    f.edit(QStringLiteral("txtQuant") + nn(line))->setText(lineQuantity);
    // The line's import button must be enabled for the click to open the window.
    QVERIFY(f.find<QAbstractButton>(QStringLiteral("impMag") + nn(line))->isEnabled());
    // The first callback opens the modal window; the second runs against it while it is open.
    withNextModal([&] { f.click(QStringLiteral("impMag") + nn(line)); },
                  [&](QDialog *window) {
                      QCOMPARE(window->objectName(), QStringLiteral("TfrmImportaMagazzino"));
                      QCOMPARE(window->windowTitle(), QStringLiteral(" Importa articoli da magazzino"));
                      // lblMemory carries "pre_art_" plus the same suffix as the line's widgets,
                      // tying the window to the line it fills.
                      QCOMPARE(label(window, "lblMemory"), QStringLiteral("pre_art_") + nn(line));
                      QCOMPARE(WindowTestKit::find<QLineEdit>(window, QStringLiteral("txtQuant"))->text(),
                               shown);
                      // Focus lands after the window is shown, so the comparison is retried until
                      // it holds.
                      QTRY_COMPARE(WindowTestKit::focusedName(), QStringLiteral("txtCodice"));
                  });
}

void TestImportWindow::importFillsItsOwnLine_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("stockAfter"); // empty: the file byte for byte unchanged
    QTest::addColumn<QString>("valueAfter");
    QTest::addColumn<QString>("lineQuantity");
    // clang-format off
    QTest::newRow("the whole stock") << "btnAggiorna" << "5" << "0" << "0,00" << "5";
    QTest::newRow("part of it") << "btnAggiorna" << "2,5" << "2,5" << "5,00" << "2,5";
    QTest::newRow("without update, above the stock") << "btnNonAggiornare" << "6" << "" << "" << "7";
    // clang-format on
}

// Two items give the same line; the one clicked (the first in the file) is the one acted on.
void TestImportWindow::importFillsItsOwnLine()
{
    QFETCH(QString, button);
    QFETCH(QString, quantity);
    QFETCH(QString, stockAfter);
    QFETCH(QString, valueAfter);
    QFETCH(QString, lineQuantity);
    Fixture f;
    const QString items = f.folder.file(QStringLiteral("Magazzino.pro"));
    // The unrelated first record puts both VT-8 matches at positions 2 and 3, so row 0 of the
    // results must be position 2.
    const QByteArray before = item("ALTRO", "Altro", "1,00", "9") + item("VT-8", "Vite M8", "0,35", "5") +
                              item("VT-8", "Vite M8", "0,35", "5");
    f.folder.write(QStringLiteral("Magazzino.pro"), before);
    f.edit(QStringLiteral("txtQuant03"))->setText(QStringLiteral("7"));
    // Figures of an earlier "Calcola", which the import makes stale.
    f.find<QLabel>(QStringLiteral("txtImporto03"))->setText(QStringLiteral("7,00"));
    f.find<QLabel>(QStringLiteral("txtImporto04"))->setText(QStringLiteral("1,00"));
    for (const QString &total : kTotals)
        f.find<QLabel>(total)->setText(QStringLiteral("8,00"));
    withNextModal([&] { f.click(QStringLiteral("impMag03")); },
                  [&](QDialog *window) {
                      // The lower-case "vt" still finds the upper-case codes.
                      searchAndClick(window, QStringLiteral("vt"), 0);
                      QCOMPARE(label(window, "lblPosizione"), QStringLiteral("2"));
                      QCOMPARE(label(window, "lblGiacenza"), QStringLiteral("5"));
                      setQuantity(window, quantity);
                      WindowTestKit::click(window, button);
                      QVERIFY(!window->isVisible());
                  });
    // A valid import shows no message.
    QCOMPARE(f.messages().shown.size(), 0);
    QCOMPARE(f.text(QStringLiteral("txtCodice03")), QStringLiteral("VT-8"));
    QCOMPARE(f.text(QStringLiteral("txtDesc03")), QStringLiteral("Vite M8"));
    QCOMPARE(f.text(QStringLiteral("txtPrezzo03")), QStringLiteral("0,35"));
    QCOMPARE(f.text(QStringLiteral("txtQuant03")), lineQuantity);
    QCOMPARE(f.text(QStringLiteral("txtImporto03")), QString());
    QCOMPARE(f.text(QStringLiteral("txtImporto04")), QStringLiteral("1,00"));
    for (const QString &total : kTotals)
        QCOMPARE(f.text(total), QString());
    QCOMPARE(f.text(QStringLiteral("txtCodice02")), QString());
    QCOMPARE(f.text(QStringLiteral("txtCodice04")), QString());
    const QByteArray after = f.folder.read(QStringLiteral("Magazzino.pro"));
    if (stockAfter.isEmpty()) {
        QCOMPARE(after, before);
    } else {
        // Only position 2 is unloaded; the identical record at position 3 keeps its stock of 5.
        QCOMPARE(itemText(after, 2, Magazzino::Giacenza), stockAfter);
        QCOMPARE(itemText(after, 2, Magazzino::Valore), valueAfter);
        QCOMPARE(itemText(after, 3, Magazzino::Giacenza), QStringLiteral("5"));
    }
    // The quote itself is not stored by the import.
    QCOMPARE(f.records(), 0);
}

void TestImportWindow::warningsKeepTheWindowOpen()
{
    Fixture f;
    const QByteArray before = item("VT-8", "Vite M8", "0,35", "5");
    f.folder.write(QStringLiteral("Magazzino.pro"), before);
    withNextModal([&] { f.click(QStringLiteral("impMag01")); },
                  [&](QDialog *window) {
                      // The search runs but nothing is selected, so both import buttons give the
                      // same warning.
                      WindowTestKit::click(window, QStringLiteral("btnCerca"));
                      WindowTestKit::click(window, QStringLiteral("btnAggiorna"));
                      WindowTestKit::click(window, QStringLiteral("btnNonAggiornare"));
                      QCOMPARE(f.messages().shown.size(), 2);
                      QCOMPARE(f.messages().shown[0].text, noChoice());
                      QCOMPARE(f.messages().shown[1].text, noChoice());
                      auto *list = WindowTestKit::find<QListView>(window, QStringLiteral("lstRecords"));
                      list->setCurrentIndex(list->model()->index(0, 0));
                      // 6 is above the stock of 5, so the update import warns and the window stays
                      // open.
                      setQuantity(window, QStringLiteral("6"));
                      WindowTestKit::click(window, QStringLiteral("btnAggiorna"));
                      QCOMPARE(f.messages().shown.size(), 3);
                      QCOMPARE(f.messages().shown[2].kind, MessageKind::Warning);
                      QCOMPARE(f.messages().shown[2].text, aboveStock());
                      QVERIFY(window->isVisible());
                  });
    QCOMPARE(f.folder.read(QStringLiteral("Magazzino.pro")), before);
    QCOMPARE(f.text(QStringLiteral("txtCodice01")), QString());
}

// Enter in the quantity goes to "Importa articolo e aggiorna giacenza"; a second Enter presses it.
void TestImportWindow::enterFromTheQuantityImports()
{
    Fixture f;
    f.folder.write(QStringLiteral("Magazzino.pro"), item("VT-8", "Vite M8", "0,35", "5"));
    withNextModal([&] { f.click(QStringLiteral("impMag01")); },
                  [&](QDialog *window) {
                      // An empty code criterion still finds the only record.
                      searchAndClick(window, {}, 0);
                      auto *quantity = WindowTestKit::find<QLineEdit>(window, QStringLiteral("txtQuant"));
                      quantity->setFocus();
                      // Selecting first makes the typed 2 replace the 0 the window opened with.
                      quantity->selectAll();
                      WindowTestKit::type(quantity, QStringLiteral("2"));
                      // Return in the quantity moves focus to btnAggiorna instead of importing.
                      QTest::keyClick(quantity, Qt::Key_Return);
                      QCOMPARE(WindowTestKit::focusedName(), QStringLiteral("btnAggiorna"));
                      // Key_Enter, the keypad key, presses the focused button.
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
                      QVERIFY(!window->isVisible());
                  });
    // 5 minus 2 leaves 3.
    QCOMPARE(itemText(f.folder.read(QStringLiteral("Magazzino.pro")), 1, Magazzino::Giacenza),
             QStringLiteral("3"));
    QCOMPARE(f.text(QStringLiteral("txtQuant01")), QStringLiteral("2"));
    QCOMPARE(f.text(QStringLiteral("txtCodice01")), QStringLiteral("VT-8"));
}

void TestImportWindow::quantityMustBePositive_data()
{
    QTest::addColumn<QString>("lineQuantity");
    QTest::addColumn<QString>("typed"); // empty: the quantity the window opened with
    // The three rows reach a zero or negative quantity from the line alone, by typing 0, and from
    // an empty line that opens as 0.
    QTest::newRow("negative from the line") << "-2"
                                            << "";
    QTest::newRow("zero typed") << "4"
                                << "0";
    QTest::newRow("zero from an empty line") << ""
                                             << "";
}

// A zero or negative quantity would leave the stock as it is or raise it.
void TestImportWindow::quantityMustBePositive()
{
    QFETCH(QString, lineQuantity);
    QFETCH(QString, typed);
    Fixture f;
    const QByteArray before = item("VT-8", "Vite M8", "0,35", "5");
    f.folder.write(QStringLiteral("Magazzino.pro"), before);
    f.edit(QStringLiteral("txtQuant01"))->setText(lineQuantity);
    withNextModal(
        [&] { f.click(QStringLiteral("impMag01")); },
        [&](QDialog *window) {
            searchAndClick(window, {}, 0);
            if (!typed.isEmpty())
                setQuantity(window, typed);
            WindowTestKit::click(window, QStringLiteral("btnAggiorna"));
            QCOMPARE(f.messages().shown.size(), 1);
            QCOMPARE(f.messages().shown[0].kind, MessageKind::Warning);
            QCOMPARE(
                f.messages().shown[0].text,
                QStringLiteral("Attenzione: la quantit\u00E0 da scaricare deve essere maggiore di zero."));
            QVERIFY(window->isVisible());
            // The window is closed by hand, since the warning leaves it open.
            WindowTestKit::click(window, QStringLiteral("btnChiudi"));
        });
    // The file, the line's code and its quantity all stay as they were.
    QCOMPARE(f.folder.read(QStringLiteral("Magazzino.pro")), before);
    QCOMPARE(f.text(QStringLiteral("txtCodice01")), QString());
    QCOMPARE(f.text(QStringLiteral("txtQuant01")), lineQuantity);
}

void TestImportWindow::stockGoesBackWhenTheQuoteIsLeftUnsaved_data()
{
    QTest::addColumn<QString>("leave"); // a command, or "close" for the window frame
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("stockAfter");
    // clang-format off
    QTest::newRow("Esci, put back") << "cmdEsci" << false << true << "224,5";
    QTest::newRow("Esci, left out") << "cmdEsci" << false << false << "213,5";
    QTest::newRow("New, put back") << "cmdNuovo" << false << true << "224,5";
    QTest::newRow("arrow, put back") << "cmdPrimo" << false << true << "224,5";
    QTest::newRow("window closed, put back") << "close" << false << true << "224,5";
    QTest::newRow("saved: nothing asked") << "cmdEsci" << true << false << "213,5";
    // clang-format on
}

// Two imports of the same cable (10 m and 1 m) into a quote, then the user leaves it: the question
// comes once, and Yes gives the 11 m back in one write; a saved quote bills them, so nothing is asked.
void TestImportWindow::stockGoesBackWhenTheQuoteIsLeftUnsaved()
{
    QFETCH(QString, leave);
    QFETCH(bool, saveFirst);
    QFETCH(bool, answer);
    QFETCH(QString, stockAfter);
    // One quote is stored before the window opens, so saving the new one makes two records.
    const Record stored = quote({{Preventivi::txtCliente, QStringLiteral("Bianchi")}});
    Fixture f({}, stored.encode());
    f.folder.write(QStringLiteral("Magazzino.pro"),
                   item("DADO", "Dado", "1,00", "9") +
                       item("CAVO-3", "Cavo tripolare", "1,20", "224,5", "0,5"));
    // Structured bindings cannot be captured by a lambda before C++20, so line and quantity are
    // copied into init-captures.
    for (const auto &[line, quantity] : {std::pair{1, "10"}, std::pair{2, "1"}}) {
        withNextModal([&, line = line] { f.click(QStringLiteral("impMag") + nn(line)); },
                      [&, quantity = quantity](QDialog *window) {
                          // "cavo" finds only the cable, in row 0.
                          searchAndClick(window, QStringLiteral("cavo"), 0);
                          setQuantity(window, QString::fromLatin1(quantity));
                          WindowTestKit::click(window, QStringLiteral("btnAggiorna"));
                      });
    }
    const auto stockNow = [&] {
        return itemText(f.folder.read(QStringLiteral("Magazzino.pro")), 2, Magazzino::Giacenza);
    };
    // 224,5 minus 10 minus 1 leaves 213,5, written at each import.
    QCOMPARE(stockNow(), QStringLiteral("213,5"));
    if (saveFirst) {
        // Fills the fields the save uses, then stores the quote as the second record.
        type(f.edit(QStringLiteral("txtCliente")), QStringLiteral("Rossi"));
        f.click(QStringLiteral("impOggi"));
        type(f.edit(QStringLiteral("txtNumFatt")), QStringLiteral("1"));
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.records(), 2);
    } else {
        // Queues the answer to the one question expected.
        f.messages().answerNext(answer);
    }
    // Messages from the imports are cleared, so the counts below see only the leaving.
    f.messages().clear();
    if (leave == QLatin1String("close"))
        f.window->close();
    else
        f.click(leave);
    // One question when unsaved and none when saved; no other message, and no queued answer left
    // over.
    QCOMPARE(f.messages().questions.size(), saveFirst ? 0 : 1);
    QCOMPARE(f.messages().shown.size(), 0);
    QCOMPARE(f.messages().unusedAnswers(), 0);
    QCOMPARE(stockNow(), stockAfter);
    if (stockAfter == QLatin1String("224,5"))
        QCOMPARE(itemText(f.folder.read(QStringLiteral("Magazzino.pro")), 2, Magazzino::Valore),
                 QStringLiteral("112,25"));

    // Asked once: leaving again puts nothing back a second time.
    f.messages().clear();
    // Leaving again must not add the 11 a second time.
    f.click(QStringLiteral("cmdNuovo"));
    QCOMPARE(stockNow(), stockAfter);
}

// Another workstation sells some of the item after it was clicked: the unload compares with
// and subtracts from the stock stored now, so that sale is not undone.
void TestImportWindow::stockStoredNowDecides()
{
    Fixture f;
    f.folder.write(QStringLiteral("Magazzino.pro"), item("VT-8", "Vite M8", "0,35", "10"));
    withNextModal([&] { f.click(QStringLiteral("impMag01")); },
                  [&](QDialog *window) {
                      searchAndClick(window, {}, 0);
                      // The window first sees a stock of 10.
                      QCOMPARE(label(window, "lblGiacenza"), QStringLiteral("10"));
                      // The file is rewritten with 3 while the window is open, as another
                      // workstation would do.
                      f.folder.write(QStringLiteral("Magazzino.pro"), item("VT-8", "Vite M8", "0,35", "3"));
                      setQuantity(window, QStringLiteral("5"));
                      WindowTestKit::click(window, QStringLiteral("btnAggiorna"));
                      QCOMPARE(f.messages().shown.size(), 1);
                      // 5 was within the 10 shown but is above the 3 stored, so the warning comes
                      // and the label refreshes to 3.
                      QCOMPARE(f.messages().shown[0].text, aboveStock());
                      QCOMPARE(label(window, "lblGiacenza"), QStringLiteral("3"));
                      // 2 of 3 leaves 1, worth 2,00 at cost 2.
                      setQuantity(window, QStringLiteral("2"));
                      WindowTestKit::click(window, QStringLiteral("btnAggiorna"));
                      QVERIFY(!window->isVisible());
                  });
    const QByteArray after = f.folder.read(QStringLiteral("Magazzino.pro"));
    QCOMPARE(itemText(after, 1, Magazzino::Giacenza), QStringLiteral("1"));
    QCOMPARE(itemText(after, 1, Magazzino::Valore), QStringLiteral("2,00"));
    QCOMPARE(f.text(QStringLiteral("txtCodice01")), QStringLiteral("VT-8"));
}

// A line whose record cannot be read once chosen: the details of the line chosen before must not
// stay beside it (an update would unload that other item), so the import ends with the warning.
void TestImportWindow::aLineThatCannotBeReadEndsTheImport_data()
{
    // archiveGone true puts a folder where the archive was; false rewrites the archive with only
    // its first record, so the chosen position 2 no longer exists.
    QTest::addColumn<bool>("archiveGone");
    QTest::newRow("record gone from the archive") << false;
    QTest::newRow("archive unreadable") << true;
}

void TestImportWindow::aLineThatCannotBeReadEndsTheImport()
{
    QFETCH(bool, archiveGone);
    Fixture f;
    const QByteArray first = item("AA-1", "Bullone", "1", "4");
    f.folder.write(QStringLiteral("Magazzino.pro"), first + item("BB-2", "Dado", "2", "8"));
    withNextModal([&] { f.click(QStringLiteral("impMag01")); },
                  [&](QDialog *window) {
                      searchAndClick(window, {}, 0);
                      // The first record's details are shown before the second line is chosen.
                      QCOMPARE(label(window, "lblCodice"), QStringLiteral("AA-1"));
                      const QString path = f.folder.file(QStringLiteral("Magazzino.pro"));
                      if (archiveGone) {
                          QVERIFY(QFile::remove(path));
                          QVERIFY(QDir().mkdir(path));
                      } else {
                          f.folder.write(QStringLiteral("Magazzino.pro"), first);
                      }
                      auto *list = WindowTestKit::find<QListView>(window, QStringLiteral("lstRecords"));
                      // Choosing the second line reads its record, which fails, so the warning
                      // comes and the window closes.
                      list->setCurrentIndex(list->model()->index(1, 0));
                      QCOMPARE(f.messages().shown.size(), 1);
                      QCOMPARE(f.messages().shown[0].kind, MessageKind::Warning);
                      QCOMPARE(f.messages().shown[0].text, CardMessages::archiveAccess());
                      QVERIFY(!window->isVisible());
                  });
    // The one-record file is left as rewritten, and nothing is unloaded from AA-1.
    if (!archiveGone)
        QCOMPARE(f.folder.read(QStringLiteral("Magazzino.pro")), first);
    QCOMPARE(f.text(QStringLiteral("txtCodice01")), QString());
    QCOMPARE(f.text(QStringLiteral("txtQuant01")), QString());
}

void TestImportWindow::detailsFollowTrova()
{
    TestFolder folder;
    FakePlatform platform;
    folder.write(QStringLiteral("Magazzino.pro"),
                 item("AA-1", "Bullone", "1", "4") + item("BB-2", "Dado", "2", "8"));
    // The window is built on its own with the archive path and a line key, without the quote
    // window around it.
    TfrmImportaMagazzino window(folder.file(QStringLiteral("Magazzino.pro")), QStringLiteral("pre_art_05"),
                                {});
    WindowTestKit::showActive(&window);
    WindowShot::keep(&window, QStringLiteral("TfrmImportaMagazzino-criteria"));
    // Cerca with no criteria lists both records.
    WindowTestKit::click(&window, QStringLiteral("btnCerca"));
    WindowTestKit::find<QLineEdit>(&window, QStringLiteral("txtTrova"))->setText(QStringLiteral("dado"));
    // Trova on "dado" moves the selection to the matching description, and the detail labels
    // follow it.
    WindowTestKit::click(&window, QStringLiteral("btnTrova"));
    QCOMPARE(label(&window, "lblCodice"), QStringLiteral("BB-2"));
    QCOMPARE(label(&window, "lblDescrizione"), QStringLiteral("Dado"));
    QCOMPARE(label(&window, "lblGiacenza"), QStringLiteral("8"));
    QCOMPARE(label(&window, "lblPosizione"), QStringLiteral("2"));
    window.resize(window.size());
    WindowShot::keep(&window, QStringLiteral("TfrmImportaMagazzino-results"));
    // Importing without the update records the selected item, which the window exposes through
    // imported().
    WindowTestKit::click(&window, QStringLiteral("btnNonAggiornare"));
    QVERIFY(window.imported());
    QCOMPARE(window.imported()->codice, QStringLiteral("BB-2"));
}

void TestImportWindow::longTextsAreCutWhenTheQuoteIsSaved()
{
    Fixture f;
    // The code and the description are longer than the quote's line fields hold.
    const QString code = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");         // 25
    const QString description = QString(54, u'd') + QStringLiteral("EFGHIJ"); // 60
    f.folder.write(QStringLiteral("Magazzino.pro"), item(code, description, "12,50", "1"));
    type(f.edit(QStringLiteral("txtCliente")), QStringLiteral("Rossi"));
    f.click(QStringLiteral("impOggi"));
    type(f.edit(QStringLiteral("txtNumFatt")), QStringLiteral("1"));
    withNextModal([&] { f.click(QStringLiteral("impMag02")); },
                  [&](QDialog *window) {
                      searchAndClick(window, {}, 0);
                      // The line is filled without the update, so the stock file is not touched.
                      WindowTestKit::click(window, QStringLiteral("btnNonAggiornare"));
                  });
    f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(f.records(), 1);
    // The stored code keeps its first 20 characters and the description its first 55, while the
    // price fits and is stored whole.
    QCOMPARE(f.stored(1).text(lineField(Column::Codice, 2)), code.left(20));
    QCOMPARE(f.stored(1).text(lineField(Column::Desc, 2)), description.left(55));
    QCOMPARE(f.stored(1).text(lineField(Column::Prezzo, 2)), QStringLiteral("12,50"));
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
