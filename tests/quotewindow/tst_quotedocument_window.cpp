// The quote window's print, preview and PDF: the three dialogs, what the document is filled from,
// the logo, the PDF file and its failures, and the tool printing a stored quote the same way.
#include "../reports/PdfText.h"
#include "QuoteWindowKit.h"
#include "ToolRun.h"
#include "WindowShot.h"
#include "quotes/DefaultLogo.h"
#include "quotes/QuoteOutputDialog.h"
#include "services/cardprint/CardPrintCommands.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

using namespace QuoteWindowKit;
using namespace Preventivi;

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Returns the whole file, or an empty array when it cannot be opened. A missing PDF then compares
// unequal to earlier content instead of stopping the test at the open.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Looks only on the first page of the prepared report. A name not found there yields "<missing>",
// so a failing QCOMPARE shows that the item was absent rather than an empty text.
QString shownText(const PreparedReport &report, const QString &name)
{
    const ReportItem *item = report.pages.value(0).find(name);
    return item ? item->text : QStringLiteral("<missing>");
}

// Types the three lines of the PDF test into the window and calculates.
void typeThreeLines(Fixture &f)
{
    // Calcola works these out: 2 × 1,50 = 3,00, 1 × 40 less 10 % = 36,00 and 3 × 12,20 = 36,60
    // give an imponibile of 75,60. 22 % of that is 16,632, shown as 16,63, and the total is 92,23.
    // These are the figures the PDF test reads back.
    type(f.edit(QStringLiteral("txtCliente")), QStringLiteral("Rossi Mario"));
    type(f.edit(QStringLiteral("txtNumFatt")), QStringLiteral("12"));
    type(f.edit(QStringLiteral("txtData")), QStringLiteral("05/03/2024"));
    type(f.edit(QStringLiteral("txtPercIva")), QStringLiteral("22"));
    const struct
    {
        const char *quant, *codice, *desc, *prezzo, *sconto;
    } lines[] = {{"2", "ART-001", "Vite M6 zincata", "1,50", ""},
                 {"1", "SRV-10", "Montaggio in cantiere", "40", "10"},
                 {"3", "PZ-7", "Staffa angolare", "12,20", ""}};
    // Lines count from 1, and nn turns the number into the suffix of the control names, as in
    // txtQuant01.
    int line = 0;
    for (const auto &l : lines) {
        ++line;
        type(f.edit(QStringLiteral("txtQuant") + nn(line)), QString::fromUtf8(l.quant));
        type(f.edit(QStringLiteral("txtCodice") + nn(line)), QString::fromUtf8(l.codice));
        type(f.edit(QStringLiteral("txtDesc") + nn(line)), QString::fromUtf8(l.desc));
        type(f.edit(QStringLiteral("txtPrezzo") + nn(line)), QString::fromUtf8(l.prezzo));
        if (*l.sconto)
            type(f.edit(QStringLiteral("txtPercSconto") + nn(line)), QString::fromUtf8(l.sconto));
    }
    // Calcola is pressed last, after every line is typed, so the totals shown cover all three
    // lines.
    f.click(QStringLiteral("cmdCalcola"));
}

// Presses a command of the quote window and, in its dialog, `inside`.
void inDialogOf(Fixture &f, const QString &command, const std::function<void(QDialog *)> &inside)
{
    // The click opens a modal dialog, and withNextModal hands that dialog to `inside` so the test
    // can act on it while it is open.
    withNextModal([&] { f.click(command); }, inside);
}

// Buttons are found by object name: btnStampa is the action whatever its caption, and btnAnnulla
// cancels.
void press(QDialog *dialog, const QString &button)
{
    WindowTestKit::find<QPushButton>(dialog, button)->click();
}

// A printer that refuses the job.
class BrokenPrinter : public RecordingReports
{
public:
    // Print and preview throw different messages, so the failure test can check that the warning
    // carries the text of the operation that was pressed.
    void print(QWidget *, const PreparedReport &) override
    {
        throw std::runtime_error("La stampante predefinita non risponde.");
    }
    void preview(QWidget *, const PreparedReport &) override
    {
        throw std::runtime_error("Memoria insufficiente per l'anteprima.");
    }
};

} // namespace

class TestQuoteDocumentWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before any case builds a window.
    void initTestCase() { useProgramLook(); }
    void dialogsOfTheThreeCommands_data();
    void dialogsOfTheThreeCommands();
    void documentIsWhatTheWindowShowsNotRecalculated();
    void logoIsReadWhenTheDialogIsShown_data();
    void logoIsReadWhenTheDialogIsShown();
    void pdfReadsBackAndIsReplaced();
    void pdfThatCannotBeWrittenKeepsTheOldFile();
    void printOrPreviewFailureIsToldAndTheDialogStays_data();
    void printOrPreviewFailureIsToldAndTheDialogStays();
    void toolPrintsAStoredQuoteAsTheWindowDoes();
    void toolRefusesWithOneLine_data();
    void toolRefusesWithOneLine();
};

void TestQuoteDocumentWindow::dialogsOfTheThreeCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("annulla"); // leave with "Annulla" instead of the action
    // Six rows: each of the three commands, once finishing with its action and once with Annulla.
    for (const bool annulla : {false, true}) {
        const char *how = annulla ? "Annulla" : "action";
        // Captions begin with a blank, as the other window titles in these tests do.
        QTest::addRow("cmdStampa %s", how) << "cmdStampa"
                                           << "TfrmStampaPrev"
                                           << " Stampa preventivo"
                                           << "Stampa" << annulla;
        QTest::addRow("cmdAnteprima %s", how) << "cmdAnteprima"
                                              << "TfrmAnteprimaPrev"
                                              << " Anteprima di stampa"
                                              << "Mostra anteprima" << annulla;
        QTest::addRow("cmdPDF %s", how) << "cmdPDF"
                                        << "TfrmCrea_PDF_Prev"
                                        << " Esporta in PDF"
                                        << "Crea PDF" << annulla;
    }
}

void TestQuoteDocumentWindow::dialogsOfTheThreeCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QString, button);
    QFETCH(bool, annulla);
    Fixture f;
    // Each command is enabled on a freshly opened window, with nothing typed.
    QVERIFY(f.find<QAbstractButton>(command)->isEnabled());
    // After writing, the PDF action asks whether to open the file, and an unscripted question
    // would abort. Answering Yes here also lets the shell check below see the file opened.
    if (command == QStringLiteral("cmdPDF") && !annulla)
        f.messages().answerNext(true);
    // If the dialog never appeared, `inside` would not run and none of its checks could fail, so
    // this flag is checked after the click.
    bool seen = false;
    inDialogOf(f, command, [&](QDialog *d) {
        seen = true;
        QCOMPARE(d->objectName(), dialog);
        QCOMPARE(d->windowTitle(), caption);
        QCOMPARE(WindowTestKit::find<QPushButton>(d, QStringLiteral("btnStampa"))->text(), button);
        QCOMPARE(WindowTestKit::find<QPushButton>(d, QStringLiteral("btnAnnulla"))->text(),
                 QStringLiteral("Annulla"));
        QVERIFY(!WindowTestKit::find<QLabel>(d, QStringLiteral("lblTitolo"))->text().isEmpty());
        QVERIFY(!WindowTestKit::find<QLabel>(d, QStringLiteral("lblSpiegazione"))->text().isEmpty());
        // The screenshot is kept under the dialog's object name.
        WindowShot::keep(d, dialog);
        // Either button must close the dialog. For the PDF this happens only because Yes was
        // scripted above.
        press(d, annulla ? QStringLiteral("btnAnnulla") : QStringLiteral("btnStampa"));
        QVERIFY(!d->isVisible()); // every action closes it, the PDF's after Yes
    });
    QVERIFY(seen);
    const RecordingReports &r = f.platform.reports;
    // Exactly one report is recorded, for the action pressed, and none for the other two; Annulla
    // records nothing at all.
    QCOMPARE(r.printed.size(), !annulla && command == QStringLiteral("cmdStampa") ? 1 : 0);
    QCOMPARE(r.previewed.size(), !annulla && command == QStringLiteral("cmdAnteprima") ? 1 : 0);
    QCOMPARE(r.pdfs.size(), !annulla && command == QStringLiteral("cmdPDF") ? 1 : 0);
    // The shell receives the program folder's Preventivo.pdf with its path wrapped in double
    // quotes, and only when the PDF action ran.
    QCOMPARE(f.platform.shell.opened,
             !annulla && command == QStringLiteral("cmdPDF")
                 ? QStringList{u'"' + programFile(QStringLiteral("Preventivo.pdf")) + u'"'}
                 : QStringList());
}

void TestQuoteDocumentWindow::documentIsWhatTheWindowShowsNotRecalculated()
{
    Fixture f;
    typeThreeLines(f);
    // This is read right after Calcola; typeThreeLines shows how 75,60 comes about.
    const QString imponibile = f.text(QStringLiteral("txtTotImponibile"));
    QCOMPARE(imponibile, QStringLiteral("75,60"));
    // A price edited after "Calcola": its row prints the new text, the totals stay as calculated.
    f.edit(QStringLiteral("txtPrezzo01"))->setText(QStringLiteral("99,00"));
    // The price is set directly, without typing, after the calculation. The note has blanks on
    // both sides, and the report must show it trimmed and after the "Note: " prefix.
    type(f.edit(QStringLiteral("txtNote")), QStringLiteral("  Consegna in 10 giorni  "));
    inDialogOf(f, QStringLiteral("cmdStampa"), [](QDialog *d) { press(d, QStringLiteral("btnStampa")); });
    QCOMPARE(f.platform.reports.printed.size(), 1);
    const PreparedReport &report = f.platform.reports.printed.first();
    // The row shows the new text 99,00. Its amount and every total are what Calcola left, not a
    // result worked again from 2 × 99,00.
    QCOMPARE(shownText(report, QStringLiteral("txtPrezzo01")), QStringLiteral("99,00"));
    QCOMPARE(shownText(report, QStringLiteral("txtImporto01")), f.text(QStringLiteral("txtImporto01")));
    QCOMPARE(shownText(report, QStringLiteral("txtTotImponibile")), imponibile);
    for (const QString &total : kTotals)
        QCOMPARE(shownText(report, total), f.text(total));
    QCOMPARE(shownText(report, QStringLiteral("txtPercIva")), QStringLiteral("22"));
    QCOMPARE(shownText(report, QStringLiteral("txtNote")), QStringLiteral("Note: Consegna in 10 giorni"));
    QCOMPARE(shownText(report, QStringLiteral("txtCliente")), QStringLiteral("Rossi Mario"));
    // Printing saved nothing.
    QCOMPARE(f.records(), 0);
}

void TestQuoteDocumentWindow::logoIsReadWhenTheDialogIsShown_data()
{
    QTest::addColumn<QString>("logoFile"); // written as Logo.bmp: "picture", "garbage" or none
    // An empty logoFile writes nothing, so the folder holds no Logo.bmp.
    QTest::newRow("no Logo.bmp: the euro sign") << "";
    QTest::newRow("an unreadable Logo.bmp: the euro sign") << "garbage";
    QTest::newRow("the stored logo") << "picture";
}

void TestQuoteDocumentWindow::logoIsReadWhenTheDialogIsShown()
{
    QFETCH(QString, logoFile);
    Fixture f;
    // A solid 40 × 20 picture. Any pixel changed by the round trip through BMP makes the
    // comparison fail.
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(QColor(0x20, 0x90, 0x30));
    if (logoFile == QStringLiteral("picture"))
        QVERIFY(stored.save(f.folder.file(QStringLiteral("Logo.bmp")), "BMP"));
    else if (logoFile == QStringLiteral("garbage"))
        f.folder.write(QStringLiteral("Logo.bmp"), "not a bitmap");
    // A missing Logo.bmp and one that cannot be read both fall back to the default euro-sign
    // picture.
    const QImage expected = logoFile == QStringLiteral("picture") ? stored : DefaultLogo::image();
    // The logo is checked while the dialog is open and after the file was written. It must
    // therefore have been read when the dialog appeared.
    inDialogOf(f, QStringLiteral("cmdAnteprima"), [&](QDialog *d) {
        // Both sides are compared in the same pixel format, because a loaded BMP need not keep the
        // format the picture was made in.
        QCOMPARE(static_cast<QuoteOutputDialog *>(d)->logo().convertToFormat(QImage::Format_RGB32), expected);
        press(d, QStringLiteral("btnStampa"));
    });
    QCOMPARE(f.platform.reports.previewed.size(), 1);
    // The previewed report must carry the same picture under imgLogo on its first page.
    const ReportItem *logo =
        f.platform.reports.previewed.first().pages.first().find(QStringLiteral("imgLogo"));
    QVERIFY(logo);
    QCOMPARE(logo->picture.convertToFormat(QImage::Format_RGB32), expected);
}

void TestQuoteDocumentWindow::pdfReadsBackAndIsReplaced()
{
    Fixture f;
    typeThreeLines(f);
    const QString pdf = f.folder.file(QStringLiteral("Preventivo.pdf"));
    // Holds the number of questions asked so far after each press. After the loop it must be 2,
    // one for each successful export.
    int asked = 0;
    inDialogOf(f, QStringLiteral("cmdPDF"), [&](QDialog *d) {
        // No keeps the dialog open; pressing again rewrites the file and asks again.
        for (const bool yes : {false, true}) {
            // The answer is scripted before each press, because every successful export asks
            // whether to open the file.
            f.messages().answerNext(yes);
            press(d, QStringLiteral("btnStampa"));
            asked = int(f.messages().questions.size());
            // No leaves the dialog visible for another press; Yes closes it.
            QCOMPARE(d->isVisible(), !yes);
        }
    });
    QCOMPARE(asked, 2);
    QCOMPARE(f.messages().questions.first(), u("L'esportazione della scheda in PDF \u00E8 terminata con "
                                               "successo.\r\n\r\nSi vuole aprire il file?"));
    // The file is opened once, for the Yes press only.
    QCOMPARE(f.platform.shell.opened, QStringList{u'"' + pdf + u'"'});

    // Gives the PDF's text split into lines, in reading order.
    const QStringList lines = PdfText::lines(pdf);
    const QStringList expected = {
        QStringLiteral("Preventivo n. 12"),
        QStringLiteral("Data emissione: 05/03/2024"),
        QStringLiteral("Rossi Mario"),
        QStringLiteral("Quant. Codice art. Descrizione Prezzo % Sc. Imp. tot."),
        QStringLiteral("2 ART-001 Vite M6 zincata 1,50 3,00"),
        QStringLiteral("1 SRV-10 Montaggio in cantiere 40,00 10 36,00"),
        QStringLiteral("3 PZ-7 Staffa angolare 12,20 36,60"),
        QStringLiteral("TOT. IMPONIBILE % IVA TOT. IMPOSTA TOT. IVA INCLUSA TOT. ESENTE TOT. PREVENTIVO"),
        QStringLiteral("75,60 22 16,63 92,23 0,00 92,23"),
        QStringLiteral("Destinazione merce: Vettore:"),
        QStringLiteral("CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO."),
    };
    qsizetype at = -1;
    for (const QString &line : expected) { // in reading order, each on a line of its own
        const qsizetype found = lines.indexOf(line, at + 1);
        QVERIFY2(found > at, qPrintable(line + QStringLiteral("\n in \n") + lines.join(u'\n')));
        at = found;
    }
    // The amounts end at the right edge of their column: the same column in every row.
    QList<qsizetype> ends;
    // In the laid-out text, a row's right end is its leading blanks plus its trimmed length. Rows
    // whose amounts end in the same column give equal ends.
    for (const QString &line : PdfText::text(pdf).split(u'\n')) {
        if (line.contains(QStringLiteral("ART-001")) || line.contains(QStringLiteral("SRV-10")) ||
            line.contains(QStringLiteral("PZ-7")))
            ends << line.trimmed().size() + line.indexOf(line.trimmed());
    }
    // One row for each article code. A row that is missing, or that repeats a code, changes the
    // count.
    QCOMPARE(ends.size(), 3);
    QCOMPARE(ends.at(1), ends.at(0));
    QCOMPARE(ends.at(2), ends.at(0));
    const QString info = PdfText::info(pdf);
    // The title is matched up to the line end, so Fattura must be the whole title.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Fattura\\n"))), qPrintable(info));
    // The subject travels in the document's metadata stream.
    const QString meta = PdfText::run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    QVERIFY2(meta.contains(QStringLiteral("<pdf:Subject>Fattura</pdf:Subject>")), qPrintable(meta));
    // When QUADRIVO_SHOTS names a folder, a copy of the PDF is left there for inspection. No check
    // depends on it.
    if (!qEnvironmentVariableIsEmpty("QUADRIVO_SHOTS"))
        QFile::copy(pdf,
                    QDir(qEnvironmentVariable("QUADRIVO_SHOTS")).filePath(QStringLiteral("Preventivo.pdf")));

    // A second quote replaces the first.
    f.click(QStringLiteral("cmdNuovo"));
    // Only the customer is typed after Nuovo. The export that follows must contain it and nothing
    // of the first quote.
    type(f.edit(QStringLiteral("txtCliente")), QStringLiteral("Bianchi Anna"));
    inDialogOf(f, QStringLiteral("cmdPDF"), [&](QDialog *d) {
        // No is answered, so the dialog is left open once the file is written.
        f.messages().answerNext(false);
        press(d, QStringLiteral("btnStampa"));
    });
    const QString text = PdfText::text(pdf);
    QVERIFY(text.contains(QStringLiteral("Bianchi Anna")));
    QVERIFY(!text.contains(QStringLiteral("Rossi")));
    // The second export writes over the same file, so exactly one PDF is in the folder.
    QCOMPARE(QDir(f.folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
             QStringList{QStringLiteral("Preventivo.pdf")});
}

void TestQuoteDocumentWindow::pdfThatCannotBeWrittenKeepsTheOldFile()
{
    Fixture f;
    type(f.edit(QStringLiteral("txtCliente")), QStringLiteral("Prima Srl"));
    const QString pdf = f.folder.file(QStringLiteral("Preventivo.pdf"));
    inDialogOf(f, QStringLiteral("cmdPDF"), [&](QDialog *d) {
        f.messages().answerNext(false);
        press(d, QStringLiteral("btnStampa"));
    });
    // The first export is larger than 4096 bytes, so the same export cannot fit under the size
    // limit set below.
    const QByteArray before = readAll(pdf);
    QVERIFY(before.size() > 4096);
    // The messages of the first export are cleared, so the counts below see only the failed
    // export.
    f.messages().clear();
    f.edit(QStringLiteral("txtCliente"))->setText(QStringLiteral("Seconda Srl"));

    bool open = false;
    inDialogOf(f, QStringLiteral("cmdPDF"), [&](QDialog *d) {
        // The file-size limit is lowered only around the press and is put back right after it. No
        // later write of the process stays capped, even when a check fails.
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        limited.rlim_cur = 4096; // the disk fills up
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        // Only the press runs under the limit; the old handler and limit are restored before the
        // dialog's state is read.
        press(d, QStringLiteral("btnStampa")); // no answer scripted: a question would abort
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        open = d->isVisible();
    });
    // A failed export leaves the dialog open for another try.
    QVERIFY(open);
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown.first().kind, MessageKind::Warning);
    // Exactly one warning, with the program's fixed text for a failed PDF, and no question about
    // opening a file.
    QCOMPARE(f.messages().lastText(), CardPrint::pdfFailureWarning());
    QVERIFY(f.messages().questions.isEmpty());
    // The earlier file stays byte for byte as it was.
    QCOMPARE(readAll(pdf), before);
    // Hidden files are listed too. Any partial or temporary file with Preventivo in its name left
    // beside the PDF would show up here.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Preventivo")),
             QStringList{QStringLiteral("Preventivo.pdf")});
}

void TestQuoteDocumentWindow::printOrPreviewFailureIsToldAndTheDialogStays_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reason");
    QTest::newRow("print") << "cmdStampa"
                           << "La stampante predefinita non risponde.";
    QTest::newRow("preview") << "cmdAnteprima"
                             << "Memoria insufficiente per l'anteprima.";
}

void TestQuoteDocumentWindow::printOrPreviewFailureIsToldAndTheDialogStays()
{
    QFETCH(QString, command);
    QFETCH(QString, reason);
    Fixture f;
    // The fixture is built first. Its environment is then copied with only the reports swapped for
    // the printer that throws.
    BrokenPrinter broken;
    Environment e = Environment::current();
    e.reports = &broken;
    Environment::install(e);
    bool open = false;
    inDialogOf(f, command, [&](QDialog *d) {
        press(d, QStringLiteral("btnStampa"));
        open = d->isVisible();
    });
    // The environment is restored before any check. A failing check returns at once, and the
    // environment would otherwise keep pointing at `broken` after it is destroyed at the end of
    // this function.
    e.reports = &f.platform.reports;
    Environment::install(e);
    QVERIFY(open);
    // One warning, whose text is the message of the exception.
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown.first().kind, MessageKind::Warning);
    QCOMPARE(f.messages().lastText(), reason);
}

void TestQuoteDocumentWindow::toolPrintsAStoredQuoteAsTheWindowDoes()
{
    // Stored totals that no calculation of these lines gives: both must print them as stored.
    Texts texts = {{txtNumFatt, "8"},   {txtData, "10/02/2024"},    {txtCliente, "Verdi Srl"},
                   {txtIvaCliente, ""}, {txtPagamento, "Contanti"}, {memMarca, "Vettore Rapido"},
                   {memTarga, "4"}};
    // The two lines come to 20,00 and 5,00. Stored totals such as 99,99 cannot come from any
    // calculation of them, so output that recalculated would differ.
    texts << storedLine(1, "2", "10,00", "20,00") << storedLine(2, "1", "5,00", "5,00", "", u("S\u00EC"))
          << storedTotals("22", {"99,99", "1,11", "101,10", "5,00", "106,10"});
    Record stored = quote(texts);
    stored.setText(lineField(Column::Desc, 1), QStringLiteral("Tubo rame 12 mm"));
    Record other = quote({{txtNumFatt, "7"}, {txtCliente, "Primo Cliente"}});
    // The archive holds two records with `other` first. The stored quote is therefore position 2,
    // which is both the position given to the tool and the record cmdUltimo shows.
    Fixture f({}, other.encode() + stored.encode());
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(QColor(0xC0, 0x20, 0x20));
    QVERIFY(logo.save(f.folder.file(QStringLiteral("Logo.bmp")), "BMP"));

    f.click(QStringLiteral("cmdUltimo"));
    QCOMPARE(f.text(QStringLiteral("txtCliente")), QStringLiteral("Verdi Srl"));
    inDialogOf(f, QStringLiteral("cmdPDF"), [&](QDialog *d) {
        f.messages().answerNext(false);
        press(d, QStringLiteral("btnStampa"));
    });
    const QString fromWindow = f.folder.file(QStringLiteral("Preventivo.pdf"));
    const QString fromTool = f.folder.file(QStringLiteral("tool.pdf"));
    // Arguments: the pdf command, the archive kind, the year file, the record position and the
    // output path.
    const ToolRun run = runTool(
        {QStringLiteral("pdf"), QStringLiteral("quotes"), f.yearPath(), QStringLiteral("2"), fromTool});
    // Success means status 0 and nothing in err.
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // Both files must give the same extracted text, including the stored totals.
    QCOMPARE(PdfText::text(fromTool), PdfText::text(fromWindow));
    QVERIFY(PdfText::text(fromTool).contains(QStringLiteral("99,99")));
    // The same pages, logo included: the pictures of both files are alike.
    const PreparedReport &report = f.platform.reports.pdfs.first();
    QCOMPARE(
        report.pages.first().find(QStringLiteral("imgLogo"))->picture.convertToFormat(QImage::Format_RGB32),
        logo);
}

void TestQuoteDocumentWindow::toolRefusesWithOneLine_data()
{
    QTest::addColumn<QStringList>("args"); // YEAR stands for the year file, OUT for the PDF
    QTest::addColumn<QString>("reason");
    // The archive holds two quotes, so position 3 does not exist.
    QTest::newRow("no such position")
        << QStringList{"quotes", "YEAR", "3", "OUT"} << "no record at position 3";
    // Only the start of the message is matched.
    QTest::newRow("position zero") << QStringList{"quotes", "YEAR", "0", "OUT"} << "POS must be";
    QTest::newRow("a customer archive")
        << QStringList{"quotes", "Clienti.pro", "1", "OUT"} << "is not an archive of quotes";
    // 1999.pre is placed in the test folder, where no such file exists.
    QTest::newRow("missing year") << QStringList{"quotes", "1999.pre", "1", "OUT"} << "no such file";
    // The year file itself is given as the logo: a file that exists but holds no picture.
    QTest::newRow("unreadable logo") << QStringList{"quotes", "YEAR", "1", "OUT", "--logo", "YEAR"}
                                     << "cannot read the logo";
    // --logo is the last argument, with no path after it.
    QTest::newRow("logo without file")
        << QStringList{"quotes", "YEAR", "1", "OUT", "--logo"} << "--logo needs";
    // --logo is refused for the customer archive.
    QTest::newRow("logo for a card") << QStringList{"customers", "Clienti.pro", "1", "OUT", "--logo", "x.bmp"}
                                     << "quotes only";
}

void TestQuoteDocumentWindow::toolRefusesWithOneLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    TestFolder folder;
    // Two quotes, so positions 1 and 2 exist and 3 does not.
    folder.write(QStringLiteral("2024.pre"),
                 quote({{txtCliente, "Uno"}}).encode() + quote({{txtCliente, "Due"}}).encode());
    QStringList full{QStringLiteral("pdf")};
    // YEAR and OUT become paths in the folder. Names ending in .pre or .pro are also placed there
    // even when no such file exists. Every other word passes through as written.
    for (const QString &a : args) {
        if (a == QStringLiteral("YEAR"))
            full << folder.file(QStringLiteral("2024.pre"));
        else if (a == QStringLiteral("OUT"))
            full << folder.file(QStringLiteral("out.pdf"));
        else if (a.endsWith(QStringLiteral(".pre")) || a.endsWith(QStringLiteral(".pro")))
            full << folder.file(a);
        else
            full << a;
    }
    const ToolRun run = runTool(full);
    // Every refusal exits with status 2.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(reason.toUtf8()), run.err.constData());
    // The error is exactly one line.
    QCOMPARE(run.err.count('\n'), 1);
    // A refused run leaves no output file behind.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("out.pdf"))));
}

QTEST_MAIN(TestQuoteDocumentWindow)
#include "tst_quotedocument_window.moc"
