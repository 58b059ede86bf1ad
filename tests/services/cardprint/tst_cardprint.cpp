/*
 * Checks what the card windows hand to printing, preview and PDF export, through a fake platform
 * that records prepared reports, PDF paths, messages, questions and opened files. Each test builds
 * a Card, fills or loads its fields and presses a command button. It then reads back either the
 * recorded report page, by element name, or the written PDF through PdfText. The clock is set
 * before any press whose footer time is checked, and an answer is queued before each export
 * expected to succeed, since a finished PDF asks whether to open it. The last test caps the
 * process's file size so a PDF write fails part way.
 */
#include "../../reports/PdfText.h"
#include "../../shell/card/CardKinds.h"
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "reports/CardReport.h"
#include "reports/ReportPainter.h"
#include "services/cardprint/CardPrintCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace WindowTestKit;

namespace {

// Row number, label and value expected on the printed card.
struct Expected
{
    // The card row number, from which the label and value element names are built through
    // CardReport.
    int row;
    QString label;
    QString value;
};
using ExpectedRows = QList<Expected>;
using Checks = QStringList; // check boxes to tick, by field name

// Makes one card window of the named kind, shows it active and opens it through the kind, then
// clears messages so tests see only their own.
struct Card
{
    TestFolder folder;
    FakePlatform platform;
    CardKind kind;
    std::unique_ptr<CardWindow> window;

    explicit Card(const QString &name) : kind(cardKind(name)), window(kind.make())
    {
        useProgramLook();
        showActive(window.get());
        kind.open(window.get());
        platform.messages.clear();
    }
    // Finds the field's control by its layout index; the field must be a check box.
    void tick(const QString &field)
    {
        qobject_cast<QCheckBox *>(window->control(window->recordLayout().indexOf(field)))->setChecked(true);
    }
    QString pdf(const QString &name) const { return folder.file(name); }
};

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Gives an empty array when the file cannot be opened, so a missing PDF compares equal to an empty
// `before`.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Registers the row list so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(ExpectedRows)

class TestCardPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsWhatTheCardShows_data();
    void printsWhatTheCardShows();
    void deadlineReadFromTheFilePrintsItsOwnYear();
    void printerFailureIsShown();
    void commandsOfEachCard_data();
    void commandsOfEachCard();
    void pdfReadsBackInOrderAndIsReplaced();
    void pdfThatCannotBeWrittenIsNeverASuccess_data();
    void pdfThatCannotBeWrittenIsNeverASuccess();
};

void TestCardPrint::printsWhatTheCardShows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<Checks>("checks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<ExpectedRows>("rows");

    // Blanks around the note are trimmed on the printed card, and the card number and its expiry
    // share one value line.
    QTest::newRow("new customer, not saved")
        << "clienti"
        << Texts{{"Cognome", "Rossi"},
                 {"Nome", "Mario"},
                 {"ComuneRes", "Napoli"},
                 {"ProvRes", "NA"},
                 {"Carta", "4111111111111111"},
                 {"ScadeCarta", "12/27"},
                 {"DataRil", "01/02/2020"},
                 {"DataSca", "01/02/2030"},
                 {"Note", "  con blank intorno  "}}
        << Checks{} << "SCHEDA ANAGRAFICA CLIENTE"
        << ExpectedRows{{1, "Cognome e nome:", "Rossi Mario"},
                        {7, "Comune di residenza:", "Napoli NA"},
                        {16, "Carta di credito:", "N. 4111111111111111  -  Scadenza: 12/27"},
                        {21, "Data di rilascio:", "01/02/2020  -  Scadenza: 01/02/2030"},
                        {24, "Note:", "con blank intorno"}};
    // With only a surname, the name value keeps the joining blank and the birth place is a lone
    // blank between an empty town and province. The card line keeps its fixed text around the
    // empty fields.
    QTest::newRow("customer with a surname only and no card data")
        << "clienti" << Texts{{"Cognome", "Bianchi"}} << Checks{} << "SCHEDA ANAGRAFICA CLIENTE"
        << ExpectedRows{{1, "Cognome e nome:", "Bianchi "},
                        {3, "Comune di nascita:", " "},
                        {16, "Carta di credito:", "N.   -  Scadenza: "},
                        {22, "Prodotti e servizi:", ""}};
    // Supplier cards print the card number alone under their own label, and a ticked Ricontatta
    // prints as Sì.
    QTest::newRow("supplier to call back")
        << "fornitori" << Texts{{"Ditta", "Carta & Penna Srl"}, {"ProvRes", "MI"}, {"Carta", "5500"}}
        << Checks{"Ricontatta"} << "SCHEDA ANAGRAFICA FORNITORE"
        << ExpectedRows{{1, "Denominazione Ditta:", "Carta & Penna Srl"},
                        {6, "Provincia:", "MI"},
                        {16, "Carta di credito n.", "5500"},
                        {23, "Da ricontattare:", u("S\u00EC")},
                        {24, "Note:", ""}};
    // Prezzo_con_Iva 18,30 does not follow from a cost of 10,00 at 22 %. The print must therefore
    // copy what the card shows rather than work the price out; the low-stock value gains its fixed
    // suffix.
    QTest::newRow("item with its figures as shown")
        << "magazzino"
        << Texts{{"Codice", "ART-1"}, {"Costo", "10,00"},   {"Giacenza", "2"},          {"Valore", "20,00"},
                 {"PercIva", "22"},   {"Sottoscorta", "3"}, {"Prezzo_con_Iva", "18,30"}}
        << Checks{} << "SCHEDA ARTICOLO"
        << ExpectedRows{{1, "Codice articolo:", "ART-1"},
                        {14, "Valore (costo x giacenza):", "20,00"},
                        {15, "Preavviso sottoscorta:", "3 pezzi rimasti"},
                        {17, "Aliquota IVA:", "22"},
                        {18, "Prezzo con IVA:", "18,30"}};
    // A blank deadline prints two blanks before the year, time 00:00, amount 0,00 and both flags
    // as No. Rows 21 and 24 print as a blank label and a blank value.
    QTest::newRow("empty deadline card")
        << "scadenzario" << Texts{} << Checks{} << "SCHEDA SCADENZA O APPUNTAMENTO"
        << ExpectedRows{{1, "Data scadenza:", "  2024"},
                        {2, "Ora appuntamento:", "00:00"},
                        {16, "Importo in euro:", "0,00"},
                        {19, "Appuntamento da confermare:", "No"},
                        {20, "Pagamento effettuato:", "No"},
                        {21, " ", " "},
                        {24, " ", " "}};
    // Day, month name and year are joined with single blanks, and hours and minutes with a colon.
    QTest::newRow("deadline with date, time and flags")
        << "scadenzario"
        << Texts{{"Giorno", "05"},
                 {"Mese", "Marzo"},
                 {"OreApp", "09"},
                 {"MinutiApp", "30"},
                 {"Pagatore", "Rossi"}}
        << Checks{"DaConfermare"} << "SCHEDA SCADENZA O APPUNTAMENTO"
        << ExpectedRows{{1, "Data scadenza:", "05 Marzo 2024"},
                        {2, "Ora appuntamento:", "09:30"},
                        {4, "Cognome e nome contatto:", "Rossi"},
                        {19, "Appuntamento da confermare:", u("S\u00EC")},
                        {20, "Pagamento effettuato:", "No"}};
}

void TestCardPrint::printsWhatTheCardShows()
{
    QFETCH(QString, kind);
    QFETCH(Texts, texts);
    QFETCH(Checks, checks);
    QFETCH(QString, title);
    QFETCH(ExpectedRows, rows);
    Card card(kind);
    // A fixed clock makes the footer's date and time exact.
    card.platform.clock.value = QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6));
    fill(card.window.get(), texts);
    for (const QString &field : checks)
        card.tick(field);

    // One press must record one report of one portrait page.
    click(card.window.get(), QStringLiteral("cmdStampa"));
    QCOMPARE(card.platform.reports.printed.size(), 1);
    const PreparedReport &report = card.platform.reports.printed.first();
    QCOMPARE(report.pages.size(), 1);
    QCOMPARE(report.orientation, QPageLayout::Portrait);
    const ReportPage &page = report.pages.first();
    QCOMPARE(page.find(QStringLiteral("txtTitolo"))->text, title);
    QCOMPARE(page.find(QStringLiteral("txtCalce"))->text,
             QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 08:07:06"));
    for (int r = 1; r <= 20; ++r) // every row of every card is labelled
        QVERIFY(!page.find(CardReport::labelName(r))->text.trimmed().isEmpty());
    for (const Expected &e : rows) {
        QCOMPARE(page.find(CardReport::labelName(e.row))->text, e.label);
        QCOMPARE(page.find(CardReport::valueName(e.row))->text, e.value);
    }
    // What printing got is what the card still shows: nothing was saved or changed.
    QVERIFY(!QFile::exists(card.folder.file(card.kind.file())) ||
            QFileInfo(card.folder.file(card.kind.file())).size() == 0);
    // When the shots variable names a folder, page 0 is also rendered by ReportPainter and saved
    // there as a PNG named after the kind.
    if (!qEnvironmentVariableIsEmpty("QUADRIVO_SHOTS"))
        ReportPainter::pageImage(report, 0, 1240)
            .save(QDir(qEnvironmentVariable("QUADRIVO_SHOTS"))
                      .filePath(QStringLiteral("card-%1.png").arg(kind)));
}

// A record of 2023 kept in the 2024 file shows 2023 on the card: the print says the same.
void TestCardPrint::deadlineReadFromTheFilePrintsItsOwnYear()
{
    Card card(QStringLiteral("scadenzario"));
    // Builds the record from the kind's stored field values, overrides only the year, and writes
    // it as the archive's only record.
    Record r(card.kind.layout());
    for (const auto &[field, text] : card.kind.stored)
        r.setText(card.kind.layout().indexOf(field), text);
    r.setText(card.kind.layout().indexOf(QStringLiteral("Anno")), QStringLiteral("2023"));
    writeFile(card.folder.file(card.kind.file()), r.encode());
    // Loading record 1 puts the stored year on the card, which the label check confirms before
    // printing.
    click(card.window.get(), QStringLiteral("cmdPrimo"));
    QCOMPARE(find<QLabel>(card.window.get(), QStringLiteral("lblAnno"))->text(), QStringLiteral("2023"));

    click(card.window.get(), QStringLiteral("cmdStampa"));
    QCOMPARE(card.platform.reports.printed.size(), 1);
    const ReportPage &page = card.platform.reports.printed.first().pages.first();
    // The value joins the stored day and month with the record's own year, not the file's.
    QCOMPARE(page.find(CardReport::valueName(1))->text, QStringLiteral("10 Gennaio 2023"));
}

// A printer that cannot start is told, never taken for a print that went out.
void TestCardPrint::printerFailureIsShown()
{
    Card card(QStringLiteral("clienti"));
    fill(card.window.get(), {{"Cognome", "Rossi"}});
    // The fake makes printing fail with this text, and the card must show it as its single
    // warning.
    card.platform.reports.printFailure =
        QStringLiteral("Attenzione: non \u00E8 stato possibile avviare la stampa.");
    click(card.window.get(), QStringLiteral("cmdStampa"));
    QCOMPARE(card.platform.messages.shown.size(), 1);
    QCOMPARE(card.platform.messages.shown.first().kind, MessageKind::Warning);
    QCOMPARE(card.platform.messages.lastText(), card.platform.reports.printFailure);
}

void TestCardPrint::commandsOfEachCard_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("output"); // printed, previewed, pdf or none (no such button)
    QTest::addColumn<QString>("pdfFile");
    // Customer and supplier cards have all three commands; the PDF name depends on the kind.
    for (const char *kind : {"clienti", "fornitori"}) {
        const QString pdf =
            QLatin1StringView(kind) == QLatin1StringView("clienti") ? "Cliente.pdf" : "Fornitore.pdf";
        QTest::addRow("%s cmdStampa", kind) << kind << "cmdStampa"
                                            << "printed"
                                            << "";
        QTest::addRow("%s cmdAnteprima", kind) << kind << "cmdAnteprima"
                                               << "previewed"
                                               << "";
        QTest::addRow("%s cmdPDF", kind) << kind << "cmdPDF"
                                         << "pdf" << pdf;
    }
    QTest::newRow("magazzino cmdStampa") << "magazzino"
                                         << "cmdStampa"
                                         << "printed"
                                         << "";
    // For "none", the button must not exist at all, not merely be hidden.
    QTest::newRow("magazzino has no preview") << "magazzino"
                                              << "cmdAnteprima"
                                              << "none"
                                              << "";
    QTest::newRow("magazzino cmdPDF") << "magazzino"
                                      << "cmdPDF"
                                      << "pdf"
                                      << "Articolo.pdf";
    QTest::newRow("scadenzario cmdStampa") << "scadenzario"
                                           << "cmdStampa"
                                           << "printed"
                                           << "";
    // On this kind, cmdImporta is the button that opens the preview.
    QTest::newRow("scadenzario cmdImporta previews") << "scadenzario"
                                                     << "cmdImporta"
                                                     << "previewed"
                                                     << "";
    QTest::newRow("scadenzario has no PDF") << "scadenzario"
                                            << "cmdPDF"
                                            << "none"
                                            << "";
}

void TestCardPrint::commandsOfEachCard()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(QString, output);
    QFETCH(QString, pdfFile);
    Card card(kind);
    auto *button = card.window->findChild<QAbstractButton *>(command);
    if (output == QStringLiteral("none")) {
        QVERIFY(!button);
        return;
    }
    QVERIFY(button && button->isVisible() && button->isEnabled());
    // A PDF export ends with a question; queueing No answers it without opening the file.
    if (output == QStringLiteral("pdf"))
        card.platform.messages.answerNext(false);
    button->click();
    RecordingReports &r = card.platform.reports;
    // Each command must reach exactly its one output and leave the others empty.
    QCOMPARE(r.printed.size(), output == QStringLiteral("printed") ? 1 : 0);
    QCOMPARE(r.previewed.size(), output == QStringLiteral("previewed") ? 1 : 0);
    QCOMPARE(r.pdfPaths, output == QStringLiteral("pdf") ? QStringList{programFile(pdfFile)} : QStringList());
    if (output == QStringLiteral("previewed")) { // the preview shows the pages printing sends
        // Printing after the preview lets the texts of both first pages be compared.
        click(card.window.get(), QStringLiteral("cmdStampa"));
        QCOMPARE(r.previewed.first().pages.first().texts(), r.printed.first().pages.first().texts());
    }
}

void TestCardPrint::pdfReadsBackInOrderAndIsReplaced()
{
    Card card(QStringLiteral("clienti"));
    card.platform.clock.value = QDateTime(QDate(2024, 3, 5), QTime(17, 45, 0));
    fill(card.window.get(), {{"Cognome", "Rossi"},
                             {"Nome", "Mario"},
                             {"CodFisc", "RSSMRA70E12B963X"},
                             {"Email", "mario.rossi@example.it"}});
    card.platform.messages.answerNext(false);
    click(card.window.get(), QStringLiteral("cmdPDF"));
    // No was answered, so the question was asked once and nothing was opened.
    QCOMPARE(card.platform.messages.questions,
             QStringList{
                 u("L'esportazione della scheda in PDF \u00E8 terminata con successo.\r\n\r\nSi vuole aprire "
                   "il file?")});
    QVERIFY(card.platform.shell.opened.isEmpty());
    const QStringList lines = PdfText::lines(card.pdf(QStringLiteral("Cliente.pdf")));
    const QStringList expected = {QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"),
                                  QStringLiteral("Cognome e nome: Rossi Mario"),
                                  QStringLiteral("Data di nascita:"),
                                  u("E-mail: mario.rossi@example.it"),
                                  QStringLiteral("Codice fiscale: RSSMRA70E12B963X"),
                                  QStringLiteral("Carta di credito: N. - Scadenza:"),
                                  QStringLiteral("Note:"),
                                  QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 17:45:00")};
    // Each expected line is searched for after the previous hit. Starting from at + 1, a line that
    // is missing, or present only before the last hit, gives -1, which is not greater than `at`
    // and fails.
    qsizetype at = -1;
    for (const QString &line : expected) { // in reading order
        const qsizetype found = lines.indexOf(line, at + 1);
        QVERIFY2(found > at, qPrintable(line + QStringLiteral(" in ") + lines.join(u'|')));
        at = found;
    }
    QCOMPARE(lines.size(), 26);

    // A second customer replaces the first, and Yes opens the file.
    click(card.window.get(), QStringLiteral("cmdNuovo"));
    fill(card.window.get(), {{"Cognome", "Bianchi"}, {"Nome", "Anna"}});
    card.platform.messages.answerNext(true);
    click(card.window.get(), QStringLiteral("cmdPDF"));
    const QString text = PdfText::text(card.pdf(QStringLiteral("Cliente.pdf")));
    QVERIFY(text.contains(QStringLiteral("Bianchi Anna")));
    QVERIFY(!text.contains(QStringLiteral("Rossi")));
    QCOMPARE(card.platform.shell.opened,
             QStringList{u'"' + programFile(QStringLiteral("Cliente.pdf")) + u'"'});
    // Only one PDF may remain, so the second export replaced the first rather than adding another
    // file.
    QCOMPARE(QDir(card.folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
             QStringList{QStringLiteral("Cliente.pdf")});
}

void TestCardPrint::pdfThatCannotBeWrittenIsNeverASuccess_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    // In the first case a good PDF is written first and the cap below must leave it intact; in the
    // second, a folder takes the file's name.
    QTest::newRow("the disk fills up: the earlier PDF stays") << false;
    QTest::newRow("a folder of that name") << true;
}

void TestCardPrint::pdfThatCannotBeWrittenIsNeverASuccess()
{
    QFETCH(bool, folderInItsPlace);
    Card card(QStringLiteral("fornitori"));
    const QString path = card.pdf(QStringLiteral("Fornitore.pdf"));
    QByteArray before;
    if (folderInItsPlace) {
        QVERIFY(QDir(card.folder.path()).mkdir(QStringLiteral("Fornitore.pdf")));
    } else {
        fill(card.window.get(), {{"Ditta", "Prima Srl"}});
        card.platform.messages.answerNext(false);
        click(card.window.get(), QStringLiteral("cmdPDF"));
        before = readAll(path);
        // The earlier PDF must exceed the 4096-byte cap, so a write that starts over it would be
        // cut short and show.
        QVERIFY(before.size() > 4096);
        card.platform.messages.clear();
    }
    fill(card.window.get(), {{"Ditta", "Seconda Srl"}});

    // Caps every file the process writes at 4096 bytes. SIGXFSZ is ignored first because, under
    // POSIX, going past the cap otherwise ends the process; with the signal ignored, the write
    // fails instead.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    click(card.window.get(), QStringLiteral("cmdPDF")); // no answer scripted: a question would abort
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(card.platform.messages.shown.size(), 1);
    QCOMPARE(card.platform.messages.shown.first().kind, MessageKind::Warning);
    QCOMPARE(card.platform.messages.lastText(), CardPrint::pdfFailureWarning());
    QVERIFY(card.platform.messages.lastText().startsWith(
        QStringLiteral("Attenzione: il sistema non permette di creare il file PDF.\n\r\n\rAccertarsi")));
    // No success question and nothing opened: the failure never passes for a finished export.
    QVERIFY(card.platform.messages.questions.isEmpty());
    QVERIFY(card.platform.shell.opened.isEmpty());
    // Byte-for-byte equality shows the earlier PDF was not replaced by a cut-short file.
    QCOMPARE(readAll(path), before); // byte for byte
    // Hidden files are listed too, so a leftover temporary file with the name in it would fail. A
    // folder is not a file, so that case expects no entry.
    QCOMPARE(
        QDir(card.folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Fornitore")),
        folderInItsPlace ? QStringList() : QStringList{QStringLiteral("Fornitore.pdf")});
}

QTEST_MAIN(TestCardPrint)
#include "tst_cardprint.moc"
