#pragma once

#include "platform/Platform.h"

class QPrinter;

// The real report outputs: the system's print dialog and printers, the preview window, PDF files.
class QtReportOutput : public ReportOutput
{
public:
    void print(QWidget *parent, const PreparedReport &report) override;
    void preview(QWidget *parent, const PreparedReport &report) override;
    bool writePdf(const PreparedReport &report, const QString &path) override;
};

namespace ReportPrinting {

// A printer on the default printer, set for the report's paper and orientation.
void setUp(QPrinter &printer, const PreparedReport &report);
// The document name the print dialog also suggests as a file name ("….pdf"): the title without
// the characters a file name cannot hold and without a trailing dot.
QString documentName(const QString &title);
// The print dialog, then the pages; nothing when the user cancels. Throws std::runtime_error
// with failureMessage() when the printer cannot start.
void printWithDialog(QWidget *parent, const PreparedReport &report);
// The pages the printer's range asks for (all when none is set); false when the printer could
// not start.
bool printPages(QPrinter &printer, const PreparedReport &report);
// printPages, throwing std::runtime_error with failureMessage() when the printer cannot start.
void printOrThrow(QPrinter &printer, const PreparedReport &report);
QString failureMessage(const QString &printerName);

} // namespace ReportPrinting
