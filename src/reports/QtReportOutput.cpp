/*
 * Sends prepared reports to a printer, a preview window or a PDF file. printWithDialog sets up a
 * high-resolution printer for the report's layout and name and lets the user pick printer and page
 * range. printOrThrow then paints the chosen pages and turns a failure into a std::runtime_error
 * naming the printer. QtReportOutput's three entry points delegate to these helpers, ReportPreview
 * and PdfFile.
 */
#include "QtReportOutput.h"

#include "PdfFile.h"
#include "ReportPainter.h"
#include "ReportPreview.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

namespace ReportPrinting {

void setUp(QPrinter &printer, const PreparedReport &report)
{
    // The paper's corner is the origin: the designs place everything from it, margins included.
    printer.setFullPage(true);
    printer.setPageLayout(report.pageLayout());
    printer.setDocName(documentName(report.title));
}

// A slash becomes '-', reserved and control characters become spaces, whitespace is simplified,
// and trailing dots and spaces are dropped. For example, "Riepilogo 1/2: clienti." becomes
// "Riepilogo 1-2 clienti". An empty result falls back to a fixed name.
QString documentName(const QString &title)
{
    QString name;
    for (const QChar c : title) {
        if (c == u'/' || c == u'\\')
            name += u'-';
        else if (QStringView(u":*?\"<>|").contains(c) || c.unicode() < 32)
            name += u' ';
        else
            name += c;
    }
    name = name.simplified();
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Quadrivo") : name;
}

void printWithDialog(QWidget *parent, const PreparedReport &report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, report);
    QPrintDialog dialog(&printer, parent);
    // The dialog offers only pages 1 to the report's page count.
    dialog.setMinMax(1, int(report.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOrThrow(printer, report);
}

void printOrThrow(QPrinter &printer, const PreparedReport &report)
{
    if (!printPages(printer, report))
        throw std::runtime_error(failureMessage(printer.printerName()).toStdString());
}

// Without a printer name, only the first sentence is returned.
QString failureMessage(const QString &printerName)
{
    const QString text = QStringLiteral("Attenzione: non \u00E8 stato possibile avviare la stampa.");
    if (printerName.isEmpty())
        return text;
    return text + QStringLiteral("\n\r\n\rVerificare che la stampante \"%1\" sia accesa e collegata.")
                      .arg(printerName);
}

bool printPages(QPrinter &printer, const PreparedReport &report)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int count = int(report.pages.size());
    int from = 1, to = count;
    // A range is used only when the user chose one and its start is above 0. With 10 pages, 3 to 0
    // prints 3 to 10, and 8 to 15 prints 8 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    // Printer dots per inch converted to per millimetre; 1200 dpi gives about 47.2.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int page = from; page <= to; ++page) {
        // A new sheet starts before every page but the first.
        if (page > from)
            printer.newPage();
        ReportPainter::paintPage(painter, report.pages.at(page - 1), dotsPerMm);
    }
    // Whether the painter could finish the job.
    return painter.end();
}

} // namespace ReportPrinting

void QtReportOutput::print(QWidget *parent, const PreparedReport &report)
{
    ReportPrinting::printWithDialog(parent, report);
}

void QtReportOutput::preview(QWidget *parent, const PreparedReport &report)
{
    ReportPreview window(report, parent);
    window.exec();
}

bool QtReportOutput::writePdf(const PreparedReport &report, const QString &path)
{
    return PdfFile::write(report, path);
}
