// The deadlines window as the user meets it: the year on the start panel, the card of that year's
// file, its save checks with their messages, Duplicate, the input rules, the identifier check
// and the bytes that reach the file.
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "core/Record.h"
#include "deadlines/ScadenzarioRecord.h"
#include "deadlines/TfrmScadenzario.h"
#include "shell/TfrmGuida.h"
#include "shell/card/CardMessages.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace WindowTestKit;
using namespace Scadenzario;

// Lets MessageKind be used as a column type in the data tables below.
Q_DECLARE_METATYPE(MessageKind)

namespace {

// R is the size in bytes of one stored record. One saved card gives a file of exactly R bytes, and
// recordAt takes the n-th R-byte slice.
constexpr int R = 1368;

// The second part of every date refusal, joined to the first by "\n\r\n\r".
const QString kValidDate =
    QStringLiteral("Per poter salvare la scheda \u00E8 necessario indicare una data valida.");
// Shown when a new card is stored. Saving a card already in the file gives
// CardMessages::changesSaved instead.
const QString kSaved = QStringLiteral("La scheda corrente \u00E8 stata salvata in archivio.");

// Shows the deadlines window over a test folder and a fake platform. The members are built in
// order, so the window comes after the platform and folder it is shown with.
struct Fixture
{
    TestFolder folder;
    FakePlatform platform;
    TfrmScadenzario window;

    Fixture()
    {
        showActive(&window);
        // Drops anything shown while the window appeared, so each test sees only the messages it
        // causes.
        platform.messages.clear();
    }

    template <class T = QWidget> T *get(const QString &name) { return find<T>(&window, name); }
    // Card controls are named after their layout field, with a txt prefix for edits and lists and
    // chk for check boxes, for example txtGiorno and chkEffettuata.
    QLineEdit *edit(int field) { return get<QLineEdit>(QStringLiteral("txt") + layout().name(field)); }
    QComboBox *combo(int field) { return get<QComboBox>(QStringLiteral("txt") + layout().name(field)); }
    QCheckBox *check(int field) { return get<QCheckBox>(QStringLiteral("chk") + layout().name(field)); }
    // Empty for a card not yet in the file. Otherwise it is the card's place in the file, counting
    // from 1.
    QString position() const { return window.positionLabel()->text(); }
    RecordingMessages &messages() { return platform.messages; }
    // The whole year file as it is on disk.
    QByteArray file(const QString &year) const
    {
        return readFile(folder.file(year + QStringLiteral(".sca")));
    }
    // Decodes the record at a place counted from 1, as the position label counts.
    Record stored(const QString &year, int position) const
    {
        return Record::decode(layout(), recordAt(file(year), R, position));
    }

    // Opens a year the way the user does, with txtAnno and btnApri, and then forgets the messages
    // that produced.
    void openYear(const QString &year)
    {
        get<QLineEdit>(QStringLiteral("txtAnno"))->setText(year);
        click(&window, QStringLiteral("btnApri"));
        messages().clear();
    }
    // What the user picks from a list (typing into the lists is blocked).
    void pick(int field, const QString &item)
    {
        QComboBox *c = combo(field);
        const int index = c->findText(item);
        // Stops the run when the test asks for an item the list doesn't have, instead of carrying
        // on with the previous selection.
        if (index < 0)
            qFatal("No item %s", qPrintable(item));
        c->setCurrentIndex(index);
    }
    void typeInto(int field, const QString &text)
    {
        QLineEdit *e = edit(field);
        // The focus goes to the field first, so its key filter and its leave-field handling take
        // part as they would for the user.
        e->setFocus();
        type(e, text);
    }
    // Only what Save insists on: date, notice, contact and reason; the time stays 00:00.
    void fillMandatory(const QString &day = QStringLiteral("05"),
                       const QString &month = QStringLiteral("Marzo"))
    {
        pick(Giorno, day);
        pick(Mese, month);
        typeInto(Avviso, QStringLiteral("3"));
        typeInto(Pagatore, QStringLiteral("Rossi Mario"));
        typeInto(Dettagli, QStringLiteral("Rata mutuo"));
    }
    void save()
    {
        // Clearing first leaves only the messages of this save to check.
        messages().clear();
        click(&window, QStringLiteral("cmdSalva"));
    }
};

// Encodes a record from field names and texts, so tests can write year files by hand.
QByteArray deadline(const QList<QPair<QString, QString>> &texts)
{
    return record(layout(), texts);
}

} // namespace

class TestScadenzarioWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startPanelOnShow();
    void shortYearWarns_data();
    void shortYearWarns();
    void typedYearOpensItsFile();
    void newCardDefaults();
    void mandatoryOnlyCardSaves();
    void dateMustExist_data();
    void dateMustExist();
    void onlyTheFirstFailedCheckSpeaks();
    void duplicateAppendsAndKeepsTheOriginal();
    void duplicateOfANewCardWarns();
    void typingIsFiltered_data();
    void typingIsFiltered();
    void amountIsNormalisedOnLeavingAndOnSave();
    void enterRing();
    void navigationReadsTheOpenYearOnly();
    void recordsOutsideTheListsLoadEmpty();
    void archiveFailureIsAnError_data();
    void archiveFailureIsAnError();
    void identifierCheckChoosesItsWindow_data();
    void identifierCheckChoosesItsWindow();
    void helpFromBothFaces();
    void hints_data();
    void hints();
    void laterServicesAreVisiblyDisabled();
    void closingReturnsToTheStartPanel();
    void cardFitsTheSmallScreen();
    void shots();
};

// Sets the program's look before any window is built.
void TestScadenzarioWindow::initTestCase()
{
    // As the program starts: its icon theme and font, which the layout checks depend on.
    useProgramLook();
}

// A fresh window opens on the start panel, with the year box holding the clock's year and the
// focus on it.
void TestScadenzarioWindow::startPanelOnShow()
{
    Fixture f;
    QCOMPARE(f.window.windowTitle(), QStringLiteral(" Quadrivo - Scadenzario e appuntamenti"));
    QVERIFY(f.window.startPanelShown());
    QVERIFY(f.get(QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!f.get(QStringLiteral("cardPanel"))->isVisible());
    auto *anno = f.get<QLineEdit>(QStringLiteral("txtAnno"));
    QCOMPARE(anno->text(), QStringLiteral("2024")); // the fixed clock's year
    QCOMPARE(QApplication::focusWidget(), anno);
    QCOMPARE(f.get<QCalendarWidget>(QStringLiteral("calAppuntamenti"))->selectedDate(), QDate(2024, 3, 15));
    // The imminent-deadline check only reads: showing the window creates no file.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList());
}

// Every row is refused. The last one has four characters but is not a year.
void TestScadenzarioWindow::shortYearWarns_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("two digits") << "24";
    QTest::newRow("empty") << "";
    QTest::newRow("pasted path of four characters") << "../x";
}

void TestScadenzarioWindow::shortYearWarns()
{
    QFETCH(QString, year);
    Fixture f;
    auto *anno = f.get<QLineEdit>(QStringLiteral("txtAnno"));
    anno->setText(year);
    // The focus is moved to the button first, so the test can show that the refusal sends it back
    // to the year box.
    f.get<QPushButton>(QStringLiteral("btnApri"))->setFocus();
    click(&f.window, QStringLiteral("btnApri"));
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown[0].kind, MessageKind::Warning);
    QCOMPARE(f.messages().shown[0].text,
             QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    QVERIFY(f.window.startPanelShown());
    QCOMPARE(QApplication::focusWidget(), anno);
    QCOMPARE(f.window.windowTitle(), QStringLiteral(" Quadrivo - Scadenzario e appuntamenti"));
    // No file: neither the alert nor the refused year made one.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList());
}

void TestScadenzarioWindow::typedYearOpensItsFile()
{
    Fixture f;
    auto *anno = f.get<QLineEdit>(QStringLiteral("txtAnno"));
    anno->clear();
    // The year box takes only digits, so the other characters are dropped as they are typed.
    type(anno, QStringLiteral("2a0-2/4")); // only the digits get in
    QCOMPARE(anno->text(), QStringLiteral("2024"));
    // Enter in the year box moves to Open, and a second Enter presses it.
    pressEnter(anno);
    QCOMPARE(QApplication::focusWidget(), f.get(QStringLiteral("btnApri")));
    pressEnter(QApplication::focusWidget());

    QVERIFY(f.messages().shown.isEmpty());
    QVERIFY(!f.window.startPanelShown());
    QVERIFY(f.get(QStringLiteral("cardPanel"))->isVisible());
    // Opening a year adds " anno" and the year to the title.
    QCOMPARE(f.window.windowTitle(), QStringLiteral(" Quadrivo - Scadenzario e appuntamenti anno 2024"));
    QCOMPARE(f.get<QLabel>(QStringLiteral("lblAnno"))->text(), QStringLiteral("2024"));
    QVERIFY(f.get<QLabel>(QStringLiteral("lblAnno"))->isVisible());
    QCOMPARE(f.window.archivePath(), f.folder.file(QStringLiteral("2024.sca")));
    QCOMPARE(f.get<QLabel>(QStringLiteral("lblFile"))->text(), f.folder.file(QStringLiteral("2024.sca")));
    QCOMPARE(f.window.hintLabel()->text(), CardMessages::ready());
    // The card opens with the focus on the day list, the first field of the Enter ring.
    QCOMPARE(QApplication::focusWidget(), f.combo(Giorno));
    // The alert made the current year's file empty when the window was shown; the save fills it.
    QCOMPARE(f.file(QStringLiteral("2024")).size(), 0);
    f.fillMandatory();
    f.save();
    // One saved card makes the file exactly one record long.
    QCOMPARE(f.file(QStringLiteral("2024")).size(), R);
}

// The card is filled in first, so New has something to clear.
void TestScadenzarioWindow::newCardDefaults()
{
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    f.fillMandatory();
    f.pick(OreApp, QStringLiteral("09"));
    f.typeInto(Costo, QStringLiteral("12"));
    f.check(Effettuata)->setChecked(true);
    click(&f.window, QStringLiteral("cmdNuovo"));
    QCOMPARE(f.combo(Giorno)->currentText(), QString());
    QCOMPARE(f.combo(Mese)->currentText(), QString());
    QCOMPARE(f.combo(OreApp)->currentText(), QStringLiteral("00"));
    QCOMPARE(f.combo(MinutiApp)->currentText(), QStringLiteral("00"));
    QCOMPARE(f.edit(Costo)->text(), QStringLiteral("0,00"));
    QCOMPARE(f.edit(Pagatore)->text(), QString());
    QCOMPARE(f.edit(Avviso)->text(), QString());
    QVERIFY(!f.check(Effettuata)->isChecked());
    // New keeps the open year and shows no position, because the card is not in the file yet.
    QCOMPARE(f.get<QLabel>(QStringLiteral("lblAnno"))->text(), QStringLiteral("2024"));
    QCOMPARE(f.position(), QString());
    QCOMPARE(QApplication::focusWidget(), f.combo(Giorno));
}

void TestScadenzarioWindow::mandatoryOnlyCardSaves()
{
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    // The amount is emptied, so the save has to store it as 0,00.
    f.edit(Costo)->clear();
    f.fillMandatory(QStringLiteral("05"), QStringLiteral("Marzo"));
    f.save();
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown[0].kind, MessageKind::Information);
    QCOMPARE(f.messages().shown[0].text, kSaved);
    QCOMPARE(f.position(), QStringLiteral("1"));

    const QByteArray bytes = f.file(QStringLiteral("2024"));
    QCOMPARE(bytes.size(), R);
    const Record r = Record::decode(layout(), bytes);
    // Only these fields may hold text after the save. Every other field must be empty.
    const QList<QPair<int, QString>> expected = {
        {Giorno, "05"},           {Mese, "Marzo"}, {Anno, "2024"},
        {Data, "05/03/2024"},     {OreApp, "00"},  {MinutiApp, "00"},
        {Ora, "00:00"},           {Avviso, "3"},   {Pagatore, "Rossi Mario"},
        {Dettagli, "Rata mutuo"}, {Costo, "0,00"}, {DaConfermare, "No"},
        {Effettuata, "No"}};
    // A field missing from the list above is expected to be empty.
    for (int field = 0; field < layout().fieldCount(); ++field) {
        QString want;
        for (const auto &[f2, text] : expected) {
            if (f2 == field)
                want = text;
        }
        QCOMPARE(r.text(field), want);
    }
    // The flags are stored as the two-byte texts other programs read.
    QCOMPARE(bytes.mid(layout().offset(Effettuata), 3), QByteArray("\x02No", 3));

    // Saving the same card again overwrites it.
    f.check(DaConfermare)->setChecked(true);
    // Saving a card that is already in the file rewrites it in place: a different message, and the
    // file size is still one record.
    f.save();
    QCOMPARE(f.messages().lastText(), CardMessages::changesSaved());
    QCOMPARE(f.file(QStringLiteral("2024")).size(), R);
    QCOMPARE(f.stored(QStringLiteral("2024"), 1).text(DaConfermare), QStringLiteral("S\u00EC"));
    QCOMPARE(f.position(), QStringLiteral("1"));
}

// Whether each date exists depends on the year that is open, so 29 February is saved in 2024 and
// refused in 2023.
void TestScadenzarioWindow::dateMustExist_data()
{
    // clang-format off
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("refusal"); // empty: saved
    QTest::newRow("31 Aprile 2024") << "2024" << "31" << "Aprile"
                                    << QStringLiteral("Attenzione: la data 31/04/2024 non esiste.\n\r\n\r") + kValidDate;
    QTest::newRow("29 Febbraio 2024") << "2024" << "29" << "Febbraio" << QString();
    QTest::newRow("29 Febbraio 2023") << "2023" << "29" << "Febbraio"
                                      << QStringLiteral("Attenzione: la data 29/02/2023 non esiste.\n\r\n\r") + kValidDate;
    QTest::newRow("30 Giugno 2023") << "2023" << "30" << "Giugno" << QString();
    // clang-format on
}

void TestScadenzarioWindow::dateMustExist()
{
    QFETCH(QString, year);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, refusal);
    Fixture f;
    f.openYear(year);
    f.fillMandatory(day, month);
    f.save();
    QCOMPARE(f.messages().shown.size(), 1);
    // Only the February and June rows are saved, so their months stand as 02 and 06 in the
    // expected date.
    if (refusal.isEmpty()) {
        QCOMPARE(f.messages().shown[0].text, kSaved);
        const Record r = f.stored(year, 1);
        QCOMPARE(r.text(Data),
                 day + u'/' + (month == QStringLiteral("Febbraio") ? "02" : "06") + u'/' + year);
        QCOMPARE(r.text(Anno), year);
    } else {
        // A date that does not exist is a Plain message, not a Warning.
        QCOMPARE(f.messages().shown[0].kind, MessageKind::Plain);
        QCOMPARE(f.messages().shown[0].text, refusal);
        QCOMPARE(QApplication::focusWidget(), f.combo(Giorno));
        QCOMPARE(f.position(), QString());
        // Nothing was written and the card stays unsaved, still holding what was typed.
        QVERIFY(f.file(year).isEmpty());
        // The card keeps what the user typed.
        QCOMPARE(f.combo(Giorno)->currentText(), day);
        QCOMPARE(f.edit(Pagatore)->text(), QStringLiteral("Rossi Mario"));
    }
}

// Day and contact are both missing. The first save names only the day, and once the day is given
// the next save names only the contact.
void TestScadenzarioWindow::onlyTheFirstFailedCheckSpeaks()
{
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    f.pick(Mese, QStringLiteral("Marzo"));
    f.typeInto(Avviso, QStringLiteral("3"));
    f.typeInto(Dettagli, QStringLiteral("Rata"));
    // Day and contact both missing.
    f.save();
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown[0].kind, MessageKind::Warning);
    QCOMPARE(f.messages().shown[0].text,
             QStringLiteral(
                 "Attenzione: per salvare la scheda \u00E8 necessario indicare il giorno della scadenza."));
    QCOMPARE(QApplication::focusWidget(), f.combo(Giorno));
    QVERIFY(f.file(QStringLiteral("2024")).isEmpty());

    f.pick(Giorno, QStringLiteral("05"));
    f.save();
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(
        f.messages().shown[0].text,
        QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il nome del contatto."));
    // Each refusal also moves the focus to the field it names.
    QCOMPARE(QApplication::focusWidget(), f.edit(Pagatore));
}

// Two records are written by hand. The first is loaded and duplicated, and the copy is saved with
// a new date.
void TestScadenzarioWindow::duplicateAppendsAndKeepsTheOriginal()
{
    Fixture f;
    // clang-format off
    const QByteArray first = deadline({{"Giorno", "10"}, {"Mese", "Gennaio"}, {"Anno", "2024"}, {"Data", "10/01/2024"},
                                       {"OreApp", "09"}, {"MinutiApp", "30"}, {"Ora", "09:30"}, {"Avviso", "5"},
                                       {"Pagatore", "Bianchi Anna"}, {"CodFisc", "BNCNNA80A41H501X"},
                                       {"Dettagli", "Affitto"}, {"Costo", "750,00"}, {"Note", "ogni mese"},
                                       {"DaConfermare", "S\u00EC"}, {"Effettuata", "S\u00EC"}});
    // The second record has only some fields. It only needs to stay unchanged when the copy is
    // appended.
    const QByteArray second = deadline({{"Giorno", "20"}, {"Mese", "Febbraio"}, {"Anno", "2024"},
                                        {"Pagatore", "Verdi"}, {"Dettagli", "Bollo"}});
    // clang-format on
    f.folder.write(QStringLiteral("2024.sca"), first + second);
    f.openYear(QStringLiteral("2024"));
    click(&f.window, QStringLiteral("cmdPrimo"));
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.combo(OreApp)->currentText(), QStringLiteral("09"));

    f.messages().clear();
    click(&f.window, QStringLiteral("cmdDuplica"));
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown[0].kind, MessageKind::Information);
    QCOMPARE(f.messages().shown[0].text, CardMessages::duplicated());
    // The duplicate is a new card: no position, no day or month, time back to 00:00, and
    // everything else as in the original, flags included.
    QCOMPARE(f.position(), QString());
    QCOMPARE(f.combo(Giorno)->currentText(), QString());
    QCOMPARE(f.combo(Mese)->currentText(), QString());
    QCOMPARE(f.combo(OreApp)->currentText(), QStringLiteral("00"));
    QCOMPARE(f.combo(MinutiApp)->currentText(), QStringLiteral("00"));
    QCOMPARE(f.edit(Pagatore)->text(), QStringLiteral("Bianchi Anna"));
    QCOMPARE(f.edit(Costo)->text(), QStringLiteral("750,00"));
    QVERIFY(f.check(DaConfermare)->isChecked());
    QVERIFY(f.check(Effettuata)->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.combo(Giorno));

    f.pick(Giorno, QStringLiteral("10"));
    f.pick(Mese, QStringLiteral("Febbraio"));
    f.save();
    QCOMPARE(f.messages().lastText(), kSaved);
    // The copy is appended as record 3.
    QCOMPARE(f.position(), QStringLiteral("3"));
    const QByteArray bytes = f.file(QStringLiteral("2024"));
    QCOMPARE(bytes.size(), 3 * R);
    // The two earlier records are still byte for byte as they were written.
    QCOMPARE(recordAt(bytes, R, 1), first);
    QCOMPARE(recordAt(bytes, R, 2), second);
    const Record copy = Record::decode(layout(), recordAt(bytes, R, 3));
    QCOMPARE(copy.text(Data), QStringLiteral("10/02/2024"));
    QCOMPARE(copy.text(Ora), QStringLiteral("00:00"));
    QCOMPARE(copy.text(Pagatore), QStringLiteral("Bianchi Anna"));
    QCOMPARE(copy.text(CodFisc), QStringLiteral("BNCNNA80A41H501X"));
    QCOMPARE(copy.text(Note), QStringLiteral("ogni mese"));
    QCOMPARE(copy.text(Costo), QStringLiteral("750,00"));
    QCOMPARE(copy.text(DaConfermare), QStringLiteral("S\u00EC"));
}

// Duplicate needs a card that is already in the file. On a new card it only warns and leaves the
// card as it is.
void TestScadenzarioWindow::duplicateOfANewCardWarns()
{
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    f.fillMandatory();
    click(&f.window, QStringLiteral("cmdDuplica"));
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown[0].kind, MessageKind::Warning);
    QCOMPARE(f.messages().shown[0].text, CardMessages::duplicateNeedsStoredCard());
    QCOMPARE(f.combo(Giorno)->currentText(), QStringLiteral("05"));
}

// Each row gives the field, what it holds before, the keys typed and what it must hold after.
void TestScadenzarioWindow::typingIsFiltered_data()
{
    // clang-format off
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before"); // a combo's picked item, or an edit's text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // In a list, a typed letter or digit would otherwise jump to a matching item.
    QTest::newRow("day list") << int(Giorno) << "05" << "12" << "05";
    QTest::newRow("month list") << int(Mese) << "Marzo" << "gD" << "Marzo";
    QTest::newRow("hour list") << int(OreApp) << "09" << "1x" << "09";
    QTest::newRow("minute list") << int(MinutiApp) << "30" << "4" << "30";
    // The notice keeps only digits: "1a,2" gives 12.
    QTest::newRow("notice days") << int(Avviso) << "" << "1a,2" << "12";
    // The amount keeps digits and the comma: "1a2,5e" gives 12,5. The decimals are only filled out
    // when the field is left.
    QTest::newRow("amount") << int(Costo) << "" << "1a2,5e" << "12,5";
    QTest::newRow("tax code trimmed and upper-cased at each key") << int(CodFisc) << "" << "rss mra" << "RSSMRA";
    QTest::newRow("contact accepts anything") << int(Pagatore) << "" << "D'Amico & C." << "D'Amico & C.";
    // clang-format on
}

void TestScadenzarioWindow::typingIsFiltered()
{
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    // Lists and edits are typed into differently, so the row's control type picks the branch.
    if (auto *combo = qobject_cast<QComboBox *>(f.window.control(field))) {
        f.pick(field, before);
        combo->setFocus();
        type(combo, typed);
        QCOMPARE(combo->currentText(), after);
        // Enter still moves on.
        pressEnter(combo);
        // Typing is blocked in the lists, but Enter still moves the focus on.
        QVERIFY(QApplication::focusWidget() != combo);
    } else {
        QLineEdit *e = f.edit(field);
        e->setText(before);
        e->setFocus();
        type(e, typed);
        QCOMPARE(e->text(), after);
    }
}

void TestScadenzarioWindow::amountIsNormalisedOnLeavingAndOnSave()
{
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    QLineEdit *costo = f.edit(Costo);
    costo->clear();
    f.typeInto(Costo, QStringLiteral("12,5"));
    // Moving the focus away from the amount is what normalises it: 12,5 becomes 12,50.
    f.edit(Contatto)->setFocus();
    QCOMPARE(costo->text(), QStringLiteral("12,50"));

    costo->setFocus();
    // setText stands for a paste that bypasses the key filter. Leaving the field turns the
    // unreadable text into 0,00.
    costo->setText(QStringLiteral("abc")); // pasted
    f.edit(Contatto)->setFocus();
    QCOMPARE(costo->text(), QStringLiteral("0,00"));

    // Save pressed while the amount still has the focus: stored as it would show after leaving.
    f.fillMandatory();
    costo->clear();
    f.typeInto(Costo, QStringLiteral("7"));
    // Save is pressed while the amount still has the focus. The stored value and the field both
    // become 7,00.
    QCOMPARE(QApplication::focusWidget(), costo);
    f.save();
    QCOMPARE(f.messages().lastText(), kSaved);
    QCOMPARE(f.stored(QStringLiteral("2024"), 1).text(Costo), QStringLiteral("7,00"));
    QCOMPARE(costo->text(), QStringLiteral("7,00"));
}

void TestScadenzarioWindow::enterRing()
{
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    // The twenty controls Enter walks through, in order. The check boxes are not among them.
    const QStringList ring = {"txtGiorno",      "txtMese",       "txtOreApp",       "txtMinutiApp",
                              "txtAvviso",      "txtPagatore",   "txtCodFisc",      "txtNumTessera",
                              "txtCarica",      "txtTelCel",     "txtRecapito",     "txtAnticipi",
                              "txtComplessivo", "txtRateazione", "txtBeneficiario", "txtDettagli",
                              "txtOfficina",    "txtCosto",      "txtContatto",     "txtNote"};
    checkEnterWalksRound(ring);
}

// A 2023 file lies next to the open year. Moving through 2024 must neither read nor change it.
void TestScadenzarioWindow::navigationReadsTheOpenYearOnly()
{
    Fixture f;
    f.folder.write(QStringLiteral("2023.sca"), deadline({{"Pagatore", "Anno vecchio"}, {"Anno", "2023"}}));
    f.folder.write(QStringLiteral("2024.sca"), deadline({{"Giorno", "07"},
                                                         {"Mese", "Maggio"},
                                                         {"Anno", "2024"},
                                                         {"OreApp", "16"},
                                                         {"MinutiApp", "45"},
                                                         {"Pagatore", "Primo"},
                                                         {"Effettuata", "S\u00EC"}}) +
                                                   deadline({{"Pagatore", "Secondo"}, {"Anno", "2024"}}));
    f.openYear(QStringLiteral("2024"));
    // Last goes to record 2, and Back returns to record 1 with its lists and flag filled from the
    // file.
    click(&f.window, QStringLiteral("cmdUltimo"));
    QCOMPARE(f.position(), QStringLiteral("2"));
    QCOMPARE(f.edit(Pagatore)->text(), QStringLiteral("Secondo"));
    click(&f.window, QStringLiteral("cmdIndietro"));
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.edit(Pagatore)->text(), QStringLiteral("Primo"));
    QCOMPARE(f.combo(Giorno)->currentText(), QStringLiteral("07"));
    QCOMPARE(f.combo(Mese)->currentText(), QStringLiteral("Maggio"));
    QCOMPARE(f.combo(OreApp)->currentText(), QStringLiteral("16"));
    QCOMPARE(f.combo(MinutiApp)->currentText(), QStringLiteral("45"));
    QVERIFY(f.check(Effettuata)->isChecked());
    QVERIFY(f.messages().shown.isEmpty());
    QCOMPARE(f.file(QStringLiteral("2023")).size(), R); // untouched
}

// Day 5, hour 9 and month "marzo" match no list item, so those lists show nothing. Minutes 30
// match an item.
void TestScadenzarioWindow::recordsOutsideTheListsLoadEmpty()
{
    // A record written by hand or by another program: a list cannot show a text it does not hold;
    // the year shows as stored, and the save writes the open year.
    Fixture f;
    f.folder.write(QStringLiteral("2024.sca"), deadline({{"Giorno", "5"},
                                                         {"Mese", "marzo"},
                                                         {"Anno", "1999"},
                                                         {"OreApp", "9"},
                                                         {"MinutiApp", "30"},
                                                         {"Avviso", "1"},
                                                         {"Pagatore", "P"},
                                                         {"Dettagli", "D"}}));
    f.openYear(QStringLiteral("2024"));
    click(&f.window, QStringLiteral("cmdPrimo"));
    QCOMPARE(f.combo(Giorno)->currentText(), QString());
    QCOMPARE(f.combo(Mese)->currentText(), QString());
    QCOMPARE(f.combo(OreApp)->currentText(), QString());
    QCOMPARE(f.combo(MinutiApp)->currentText(), QStringLiteral("30"));
    // The year label shows the stored year, 1999, until the card is saved.
    QCOMPARE(f.get<QLabel>(QStringLiteral("lblAnno"))->text(), QStringLiteral("1999"));

    f.pick(Giorno, QStringLiteral("05"));
    f.pick(Mese, QStringLiteral("Marzo"));
    f.pick(OreApp, QStringLiteral("09"));
    f.save();
    // Saving writes the open year, 2024, and builds the date and time from the picked items.
    QCOMPARE(f.messages().lastText(), CardMessages::changesSaved());
    const Record r = f.stored(QStringLiteral("2024"), 1);
    QCOMPARE(r.text(Anno), QStringLiteral("2024"));
    QCOMPARE(r.text(Data), QStringLiteral("05/03/2024"));
    QCOMPARE(r.text(Ora), QStringLiteral("09:30"));
    QCOMPARE(f.get<QLabel>(QStringLiteral("lblAnno"))->text(), QStringLiteral("2024"));
    click(&f.window, QStringLiteral("cmdNuovo"));
    // New keeps showing the open year, not the year of the card read before.
    QCOMPARE(f.get<QLabel>(QStringLiteral("lblAnno"))->text(), QStringLiteral("2024"));
}

void TestScadenzarioWindow::archiveFailureIsAnError_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("save") << "cmdSalva";
    QTest::newRow("first") << "cmdPrimo";
    QTest::newRow("previous") << "cmdIndietro";
    QTest::newRow("next") << "cmdAvanti";
    QTest::newRow("last") << "cmdUltimo";
}

// Each button that touches the archive reports a failure as one Error with the archive-access
// text, and the card keeps what was typed.
void TestScadenzarioWindow::archiveFailureIsAnError()
{
    QFETCH(QString, button);
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    f.fillMandatory();
    {
        OpenFails fails;
        // The block ends OpenFails before the checks, so the later save in this test succeeds.
        click(&f.window, button);
    }
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown[0].kind, MessageKind::Error);
    QCOMPARE(f.messages().shown[0].text, CardMessages::archiveAccess());
    // No record was stored or loaded, so the position stays empty.
    QCOMPARE(f.position(), QString());
    QCOMPARE(f.edit(Pagatore)->text(), QStringLiteral("Rossi Mario"));

    // Duplicate of a stored card reports the same way.
    f.save();
    QCOMPARE(f.position(), QStringLiteral("1"));
    f.messages().clear();
    {
        OpenFails fails;
        click(&f.window, QStringLiteral("cmdDuplica"));
    }
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown[0].kind, MessageKind::Error);
}

// A code of digits only, blanks around it trimmed, opens TfrmPartitaIva, whatever its length.
// Anything else, including an empty code, opens TfrmCodFisc.
void TestScadenzarioWindow::identifierCheckChoosesItsWindow_data()
{
    // clang-format off
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry");
    QTest::newRow("eleven digits") << "12345678901" << "TfrmPartitaIva" << "12345678901";
    QTest::newRow("tax code") << "RSSMRA80A01H501U" << "TfrmCodFisc" << "RSSMRA80A01H501U";
    QTest::newRow("empty") << "" << "TfrmCodFisc" << "";
    QTest::newRow("digits with blanks around") << " 0123 " << "TfrmPartitaIva" << "0123";
    // clang-format on
}

void TestScadenzarioWindow::identifierCheckChoosesItsWindow()
{
    QFETCH(QString, code);
    QFETCH(QString, window);
    QFETCH(QString, entry);
    Fixture f;
    f.openYear(QStringLiteral("2024"));
    f.edit(CodFisc)->setText(code);
    // What the field shows after setText is the baseline, so the test can check that the check
    // window writes nothing back.
    const QString shown = f.edit(CodFisc)->text();
    // Records the name of the modal window opened by the click and the text it was given.
    const OpenedWindow opened = nextModalOpenedBy([&] { click(&f.window, QStringLiteral("btnCodFisc")); });
    QCOMPARE(opened.name, window);
    QCOMPARE(opened.text, entry);
    QCOMPARE(f.edit(CodFisc)->text(), shown); // nothing comes back
}

// Help opens from the start panel's imgGuida and from the card's cmdGuida, with the same title
// both times.
void TestScadenzarioWindow::helpFromBothFaces()
{
    Fixture f;
    QStringList titles;
    const auto closeHelp = [&](QDialog *help) {
        QVERIFY(qobject_cast<TfrmGuida *>(help));
        titles << find<QLabel>(help, QStringLiteral("lblTitolo"))->text();
        click(help, QStringLiteral("btnChiudi"));
    };
    withNextModal([&] { click(&f.window, QStringLiteral("imgGuida")); }, closeHelp);
    f.openYear(QStringLiteral("2024"));
    withNextModal([&] { click(&f.window, QStringLiteral("cmdGuida")); }, closeHelp);
    QCOMPARE(titles, QStringList(2, QStringLiteral("Applicazione Scadenzario e appuntamenti.")));
}

void TestScadenzarioWindow::hints_data()
{
    // clang-format off
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    const QList<QPair<const char *, const char *>> hints = {
        {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdImporta", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdDaConfermare", "Visualizza l'elenco degli appuntamenti in attesa di conferma."},
        {"cmdDaEffettuare", "Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
        {"cmdEffettuate", "Visualizza il riepilogo storico dei pagamenti effettuati."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"impPag", "Importa i dati dall'archivio dei clienti."},
        {"btnCodFisc", "Controlla il codice fiscale."},
        {"chkDaConfermare", "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
        {"chkEffettuata", "Spunta questa casella per annotare che il pagamento è stata effettuato."},
    };
    for (const auto &[control, hint] : hints)
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(hint);
    // clang-format on
}

void TestScadenzarioWindow::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    Fixture f;
    // The window is not maximised but sized to the small screen, with every control on screen, so
    // the hint over each control can be read.
    f.window.setWindowState(Qt::WindowNoState);
    f.window.resize(1366, 768); // every control on screen
    f.openYear(QStringLiteral("2024"));
    QApplication::processEvents();
    // The position label has no hint of its own.
    QCOMPARE(hintOver(f.window.positionLabel(), f.window.hintLabel()), QString());
    QCOMPARE(hintOver(f.get(control), f.window.hintLabel()), hint);
}

void TestScadenzarioWindow::laterServicesAreVisiblyDisabled()
{
    Fixture f;
    // Without imminent deadlines OK is off; the calendar and its lists always work.
    QVERIFY(!f.get(QStringLiteral("btnOK"))->isEnabled());
    for (const char *name : {"calAppuntamenti", "btnGiorno", "btnMese"})
        QVERIFY2(f.get(QLatin1StringView(name))->isEnabled(), name);
    f.openYear(QStringLiteral("2024"));
    for (const char *name : {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdGuida", "cmdEsci", "btnCodFisc",
                             "cmdImporta", "cmdStampa", "cmdDaConfermare", "cmdDaEffettuare", "cmdEffettuate",
                             "impPag", "cmdTrova", "cmdEsporta"})
        QVERIFY2(f.get(QLatin1StringView(name))->isEnabled(), name);
}

// Exit goes back to the menu without saving. The next showing starts again at the year choice with
// the clock's year and an empty card.
void TestScadenzarioWindow::closingReturnsToTheStartPanel()
{
    Fixture f;
    QSignalSpy toMenu(&f.window, &AreaWindow::closedToMenu);
    f.openYear(QStringLiteral("2023"));
    f.fillMandatory();
    click(&f.window, QStringLiteral("cmdEsci"));
    // closedToMenu is emitted once for each exit, whether from the card or from the start panel.
    QCOMPARE(toMenu.size(), 1);
    QVERIFY(!f.window.isVisible());
    QVERIFY(f.window.startPanelShown());
    QVERIFY(f.messages().shown.isEmpty());
    QVERIFY(f.file(QStringLiteral("2023")).isEmpty()); // nothing saved on the way out

    // Back from the menu: the year choice again, with the current year.
    f.window.show();
    QVERIFY(f.window.startPanelShown());
    QCOMPARE(f.window.windowTitle(), QStringLiteral(" Quadrivo - Scadenzario e appuntamenti"));
    QCOMPARE(f.get<QLineEdit>(QStringLiteral("txtAnno"))->text(), QStringLiteral("2024"));
    f.openYear(QStringLiteral("2024"));
    QCOMPARE(f.edit(Pagatore)->text(), QString());

    click(&f.window, QStringLiteral("cmdEsci"));
    QCOMPARE(toMenu.size(), 2);
    f.window.show();
    click(&f.window, QStringLiteral("imgEsci")); // the start panel's own exit
    QCOMPARE(toMenu.size(), 3);
    QVERIFY(!f.window.isVisible());
}

// At 1366x768 the whole card fits, so the scroll area has nothing to scroll.
void TestScadenzarioWindow::cardFitsTheSmallScreen()
{
    Fixture f;
    f.window.setWindowState(Qt::WindowNoState);
    f.window.resize(1366, 768);
    f.openYear(QStringLiteral("2024"));
    QApplication::processEvents();
    auto *scroll = f.get<QScrollArea>(QStringLiteral("cardScroll"));
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
}

// Keeps pictures of the start panel and of a filled card at two screen sizes.
void TestScadenzarioWindow::shots()
{
    Fixture f;
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        // Closing and showing again brings back the start panel before its picture is taken.
        f.window.close();
        f.window.show();
        WindowShot::keep(&f.window, QStringLiteral("scadenzario-avvio") + suffix, size);
        f.openYear(QStringLiteral("2024"));
        f.fillMandatory(QStringLiteral("29"), QStringLiteral("Febbraio"));
        f.pick(OreApp, QStringLiteral("09"));
        f.pick(MinutiApp, QStringLiteral("30"));
        f.edit(CodFisc)->setText(QStringLiteral("RSSMRA80A01H501U"));
        f.edit(Costo)->setText(QStringLiteral("120,50"));
        f.check(DaConfermare)->setChecked(true);
        f.edit(Pagatore)->setFocus();
        WindowShot::keep(&f.window, QStringLiteral("scadenzario-scheda") + suffix, size);
    }
}

QTEST_MAIN(TestScadenzarioWindow)
#include "tst_scadenzariowindow.moc"
