/*
 * Drives the report preview window and the printing helpers against a prepared list report of
 * numbered rows. The preview tests press the window's named actions and its thumbnail list, then
 * read back the page label and the current page. The printing tests point a QPrinter at a PDF file
 * in a temporary folder, let ReportPrinting set it up and print, and read the file back through
 * PdfText. ReportPrinting::setUp is called before each print and before the document name is read,
 * and the one page range is set on the printer after it.
 */
#include "PdfText.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "reports/CardReport.h"
#include "reports/ListReport.h"
#include "reports/QtReportOutput.h"
#include "reports/ReportPreview.h"
#include "shell/ShellLook.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QtTest>

namespace {

// Builds a list report of `count` rows, each numbered with three zero-padded digits (7 gives
// "007") so rows read back in order. The fixed date keeps the prepared pages the same on every
// run.
PreparedReport listOf(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral(
                     "%1  Rossi Mario                     Tel. 0811234567        C.F. RSSMRA70E12B963X")
                     .arg(i, 3, 10, QLatin1Char('0'));
    return ListReport::prepare(QStringLiteral("Riepilogo clienti"), lines, {}, QDate(2024, 3, 5));
}

// Finds an action by object name anywhere under the window and fires it; the name is also the
// failure text when no such action exists.
void trigger(QWidget *window, const char *action)
{
    auto *a = window->findChild<QAction *>(QLatin1StringView(action));
    QVERIFY2(a, action);
    a->trigger();
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ShellLook::applyProgramLook(); }
    void showsEveryPageWithThumbnails();
    void cardShowsWholeAtFullSize();
    void printerGetsThePagesOfItsRange_data();
    void printerGetsThePagesOfItsRange();
    void printerThatCannotStartIsReported();
    void suggestedFileName_data();
    void suggestedFileName();
};

void TestReportPreview::showsEveryPageWithThumbnails()
{
    // 200 rows make four pages, as the page label checks below confirm, and there is one thumbnail
    // per page.
    const PreparedReport report = listOf(200);
    ReportPreview preview(report);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.pageCount(), int(report.pages.size()));
    QCOMPARE(preview.findChild<QListWidget *>(QStringLiteral("lstMiniature"))->count(), preview.pageCount());
    auto *label = preview.findChild<QLabel *>(QStringLiteral("lblPagina"));
    QCOMPARE(label->text(), QStringLiteral("Pagina 1 di 4"));
    trigger(&preview, "actSuccessiva");
    QCOMPARE(preview.currentPage(), 2);
    trigger(&preview, "actUltima");
    QCOMPARE(label->text(), QStringLiteral("Pagina 4 di 4"));
    trigger(&preview, "actSuccessiva"); // stays on the last
    QCOMPARE(preview.currentPage(), 4);
    // Thumbnail rows count from zero, so row 2 selects page 3.
    preview.findChild<QListWidget *>(QStringLiteral("lstMiniature"))->setCurrentRow(2);
    QCOMPARE(preview.currentPage(), 3);
    trigger(&preview, "actPrima");
    QCOMPARE(preview.currentPage(), 1);
    // 100 % zoom sets the preview widget's factor to exactly 1.0; the two pictures then compare
    // real size with whole-page fit.
    trigger(&preview, "actZoom100");
    QCOMPARE(preview.previewWidget()->zoomFactor(), 1.0);
    WindowShot::keep(&preview, QStringLiteral("report-preview-100"), QSize(1366, 768));
    trigger(&preview, "actPaginaIntera");
    WindowShot::keep(&preview, QStringLiteral("report-preview-fit"), QSize(1366, 768));
    // Closing must leave the stack-owned window hidden; only its visibility is checked.
    trigger(&preview, "actChiudi");
    QVERIFY(!preview.isVisible());
}

void TestReportPreview::cardShowsWholeAtFullSize()
{
    ReportDesign design = CardReport::design();
    CardReport::fill(design, QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"),
                     {{QStringLiteral("Cognome e nome:"), QStringLiteral("Rossi Mario")},
                      {QStringLiteral("Data di nascita:"), QStringLiteral("12/05/1970")}},
                     QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    ReportPreview preview(design.prepare(QDate(2024, 3, 5)));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // A single-card report stays on page 1 when asked for the next page.
    QCOMPARE(preview.pageCount(), 1);
    trigger(&preview, "actSuccessiva");
    QCOMPARE(preview.currentPage(), 1);
    trigger(&preview, "actZoom100");
    WindowShot::keep(&preview, QStringLiteral("card-preview-100"), QSize(1366, 768));
    trigger(&preview, "actPaginaIntera");
    WindowShot::keep(&preview, QStringLiteral("card-preview-fit"), QSize(1366, 768));
}

void TestReportPreview::printerGetsThePagesOfItsRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("firstLine");
    // A zero `from` leaves the printer's range alone, so all four pages print and the first line
    // is the report title. Range 2 to 3 gives two pages whose first line is row 54, so page 1
    // holds the title and rows 1 to 53.
    QTest::newRow("all pages") << 0 << 0 << 4 << QStringLiteral("Riepilogo clienti");
    QTest::newRow("pages 2 to 3") << 2 << 3 << 2 << QStringLiteral("054 Rossi Mario");
}

// The printer is a PDF printer here: what it receives is read back.
void TestReportPreview::printerGetsThePagesOfItsRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    QFETCH(QString, firstLine);
    TestFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("stampa.pdf")));
    const PreparedReport report = listOf(200);
    ReportPrinting::setUp(printer, report);
    // Only a non-zero `from` switches the printer to PageRange.
    if (from) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    ReportPrinting::printPages(printer, report);
    const QString info = PdfText::info(folder.file(QStringLiteral("stampa.pdf")));
    QVERIFY2(info.contains(QStringLiteral("Pages:           %1\n").arg(pages)), qPrintable(info));
    // 842 by 595 points is A4 turned on its side, so the list prints in landscape.
    QVERIFY(info.contains(QStringLiteral("842 x 595 pts (A4)")));
    const QStringList lines = PdfText::lines(folder.file(QStringLiteral("stampa.pdf")));
    QVERIFY2(lines.value(0).startsWith(firstLine), qPrintable(lines.value(0)));
}

// A printer that cannot begin (here a PDF printer aimed into a missing folder) is a failure the
// windows show, never a print that seems to have gone out.
void TestReportPreview::printerThatCannotStartIsReported()
{
    TestFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The subfolder is never created, so the PDF printer cannot open its output file.
    printer.setOutputFileName(folder.file(QStringLiteral("manca/stampa.pdf")));
    const PreparedReport report = listOf(3);
    ReportPrinting::setUp(printer, report);
    QString told;
    // If nothing is thrown, `told` stays empty and the comparison below fails.
    try {
        ReportPrinting::printOrThrow(printer, report);
    } catch (const std::runtime_error &e) {
        told = QString::fromUtf8(e.what());
    }
    // The thrown text must equal the message built for this printer's name, and no output file may
    // appear.
    QCOMPARE(told, ReportPrinting::failureMessage(printer.printerName()));
    QVERIFY(told.startsWith(QStringLiteral("Attenzione: non \u00E8 stato possibile avviare la stampa.")));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("manca/stampa.pdf"))));
}

void TestReportPreview::suggestedFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // Worked cases: the colon and the final full stop are dropped, a slash becomes a hyphen, and a
    // title made only of signs, or an empty one, falls back to a fixed program name.
    QTest::newRow("whole inventory") << "Inventario merce - Tipologia: Tutti gli articoli in magazzino."
                                     << "Inventario merce - Tipologia Tutti gli articoli in magazzino";
    QTest::newRow("a type with a slash") << "Inventario merce - Tipologia: Moto/Ricambi"
                                         << "Inventario merce - Tipologia Moto-Ricambi";
    QTest::newRow("plain") << "Riepilogo clienti"
                           << "Riepilogo clienti";
    QTest::newRow("only signs") << ": ?."
                                << "Quadrivo";
    QTest::newRow("none") << ""
                          << "Quadrivo";
}

// The print dialog offers "<document name>.pdf" for printing to a file.
void TestReportPreview::suggestedFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    PreparedReport report = listOf(1);
    // Only the title is changed, so the document name setUp gives the printer depends on it alone.
    report.title = title;
    QPrinter printer;
    ReportPrinting::setUp(printer, report);
    QCOMPARE(printer.docName(), name);
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
