/*
 * Prints a one-column summary report. The page is landscape, with a title strip, the given lines
 * in a fixed-pitch font, and a closing strip carrying the print date. prepare fills the title and
 * the data band, placing the closing lines after the body lines. print hands the result to the
 * environment's report output and shows any std::runtime_error as a warning.
 */
#include "ListReport.h"

#include "ReportDesign.h"
#include "platform/Platform.h"

#include <stdexcept>

namespace ListReport {

namespace {

const QColor kSlateGrey(0x70, 0x80, 0x90);
// A 297 mm landscape width minus two 10 mm margins gives 277 mm, the width of both strips.
constexpr double kWidthMm = 297 - 2 * 10;

// White bold centred text on a slate-grey background, used for the title and closing strips.
TextStyle strip(double points)
{
    TextStyle s;
    s.family = QStringLiteral("Verdana");
    s.points = points;
    s.bold = true;
    s.colour = Qt::white;
    s.background = kSlateGrey;
    s.alignment = Qt::AlignCenter;
    return s;
}

ReportDesign design()
{
    ReportDesign d(QPageLayout::Landscape, 10);
    d.addText(QStringLiteral("txtTitolo"), QRectF(0, 0, kWidthMm, 6.5), strip(9), QStringLiteral("Riepilogo"),
              ReportDesign::Band::Title);
    d.setBandHeight(ReportDesign::Band::Title, 9);

    TextStyle mono;
    mono.family = QStringLiteral("Courier New");
    mono.points = 8;
    d.addDataBand(QStringLiteral("txtRiepilogo"), mono, ReportUnits::fromUnits(12.822),
                  ReportUnits::fromUnits(10));

    // The text keeps the [DATE] marker; prepare is given today's date.
    d.addText(QStringLiteral("txtPagina"), QRectF(0, 1.5, kWidthMm, 6), strip(8),
              QStringLiteral("Stampa eseguita in data [DATE]"), ReportDesign::Band::Closing);
    d.setBandHeight(ReportDesign::Band::Closing, 7.5);
    return d;
}

} // namespace

PreparedReport prepare(const QString &title, const QStringList &lines, const QStringList &closingLines,
                       const QDate &today)
{
    ReportDesign d = design();
    d.setDocumentInfo(title, title);
    d.setText(QStringLiteral("txtTitolo"), title);
    // The closing lines follow the body in the same band, so 40 lines plus 2 closing lines give 42
    // rows.
    d.setLines(QStringLiteral("txtRiepilogo"), lines + closingLines);
    return d.prepare(today);
}

void print(QWidget *parent, const QString &title, const QStringList &lines, const QStringList &closingLines)
{
    try {
        env().reports->print(parent, prepare(title, lines, closingLines, env().clock->now().date()));
    } catch (const std::runtime_error &e) {
        env().messages->show(parent, MessageKind::Warning, QString::fromUtf8(e.what()));
    }
}

} // namespace ListReport
