/*
 * Shows a prepared report in a modal preview dialog. The dialog has a toolbar, a column of page
 * thumbnails and a QPrintPreviewWidget. That widget draws the pages through
 * ReportPrinting::printPages onto a high-resolution printer set up for the report. Navigation goes
 * through showPage, which clamps the page number and calls pageChanged. pageChanged keeps the page
 * label and the thumbnail selection in step with the widget, blocking the list's signals so the
 * two do not call each other back. Printing from the toolbar opens the print dialog and turns any
 * failure into a warning.
 */
#include "ReportPreview.h"

#include "QtReportOutput.h"
#include "ReportPainter.h"
#include "platform/Platform.h"

#include <QAction>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kThumbnailWidth = 110;

} // namespace

ReportPreview::ReportPreview(const PreparedReport &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(true);
    // The printer gets the report's paper and orientation before the preview widget is created on
    // it, so the preview lays pages out at that size.
    ReportPrinting::setUp(*m_printer, m_report);

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("prvPagine"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The widget asks for pages whenever it has to rebuild its preview, and each time the whole
    // report is painted again from m_report.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { ReportPrinting::printPages(*printer, m_report); });
    // previewChanged also fires when the widget changes on its own, as when the user scrolls to
    // another page; the label and thumbnails follow it.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::pageChanged);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildThumbnails());
    // The stretch gives all extra width to the preview; the thumbnail column has a fixed width.
    body->addWidget(m_preview, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildToolBar());
    outer->addLayout(body, 1);

    resize(1100, 820);
    // updatePreview makes the widget request the pages, and only after that do fitInView, the page
    // count and pageChanged have pages to work with.
    m_preview->updatePreview();
    m_preview->fitInView();
    pageChanged();
}

ReportPreview::~ReportPreview() = default;

QWidget *ReportPreview::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barComandi"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    // Each action gets a theme icon, a caption under it and an object name. slot may be a member
    // function or a lambda; both are connected with the dialog as context.
    const auto add = [this, bar](const char *name, const char *icon, const QString &word, auto slot) {
        QAction *action = bar->addAction(QIcon::fromTheme(QLatin1StringView(icon)), word);
        action->setObjectName(QLatin1StringView(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("actStampa", "document-print", QStringLiteral("Stampa"), &ReportPreview::printReport);
    bar->addSeparator();
    add("actZoomPiu", "zoom-in", QStringLiteral("Ingrandisci"), [this] { m_preview->zoomIn(1.25); });
    add("actZoomMeno", "zoom-out", QStringLiteral("Riduci"), [this] { m_preview->zoomOut(1.25); });
    // After the zoom change, the view is scrolled back to the current page's top-left corner.
    add("actZoom100", "zoom-original", QStringLiteral("100%"), [this] {
        m_preview->setZoomFactor(1.0);
        showTopOfPage();
    });
    add("actLarghezza", "zoom-fit-width", QStringLiteral("Larghezza pagina"),
        [this] { m_preview->fitToWidth(); });
    add("actPaginaIntera", "zoom-fit-best", QStringLiteral("Pagina intera"),
        [this] { m_preview->fitInView(); });
    add("actSchermoIntero", "view-fullscreen", QStringLiteral("Schermo intero"),
        &ReportPreview::toggleFullScreen);
    bar->addSeparator();
    add("actPrima", "go-first", QStringLiteral("Prima"), [this] { showPage(1); });
    // showPage clamps the number, so Previous on the first page stays on the first page.
    add("actPrecedente", "go-previous", QStringLiteral("Precedente"),
        [this] { showPage(currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
    m_pageLabel->setContentsMargins(10, 0, 10, 0);
    bar->addWidget(m_pageLabel);
    add("actSuccessiva", "go-next", QStringLiteral("Successiva"), [this] { showPage(currentPage() + 1); });
    add("actUltima", "go-last", QStringLiteral("Ultima"), [this] { showPage(pageCount()); });
    bar->addSeparator();
    // Close accepts the dialog, which ends its modal run.
    add("actChiudi", "window-close", QStringLiteral("Chiudi"), &QDialog::accept);
    return bar;
}

// Each page is rendered once at kThumbnailWidth pixels wide. The first page's image sets the icon
// size for the whole list.
QListWidget *ReportPreview::buildThumbnails()
{
    m_thumbnails = new QListWidget(this);
    m_thumbnails->setObjectName(QStringLiteral("lstMiniature"));
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    m_thumbnails->setWrapping(false);
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setSpacing(6);
    // The first page is rendered before the loop so its size can set the icon size; the loop then
    // reuses that image for the first item.
    const QImage first = ReportPainter::pageImage(m_report, 0, kThumbnailWidth);
    m_thumbnails->setIconSize(first.size());
    m_thumbnails->setFixedWidth(kThumbnailWidth + 44);
    for (int i = 0; i < m_report.pages.size(); ++i) {
        const QImage image = i == 0 ? first : ReportPainter::pageImage(m_report, i, kThumbnailWidth);
        auto *item =
            new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(i + 1), m_thumbnails);
        item->setTextAlignment(Qt::AlignHCenter);
    }
    // Rows count from 0 and pages from 1, so selecting row 2 shows page 3. Row -1, meaning no
    // selection, is ignored. The current-page check avoids asking again for the page already
    // shown.
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row + 1 != currentPage())
            showPage(row + 1);
    });
    return m_thumbnails;
}

int ReportPreview::pageCount() const
{
    return m_preview->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_preview->currentPage();
}

// Clamps the number to 1..pageCount, or 1..1 when there are no pages: page 0 becomes 1, and page 9
// of 7 becomes 7. Label and selection are then updated at once.
void ReportPreview::showPage(int page)
{
    m_preview->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    pageChanged();
}

// The blocker stops setCurrentRow from emitting currentRowChanged, which would call showPage
// again.
void ReportPreview::pageChanged()
{
    m_pageLabel->setText(QStringLiteral("Pagina %1 di %2").arg(currentPage()).arg(pageCount()));
    QSignalBlocker block(m_thumbnails);
    m_thumbnails->setCurrentRow(currentPage() - 1);
}

// At full size a page is taller than the window: show it from its top, where reading starts.
void ReportPreview::showTopOfPage()
{
    // The scroll bars belong to the QGraphicsView inside the preview widget, found among its
    // children. When there is no such view, only the page is shown again.
    if (auto *view = m_preview->findChild<QGraphicsView *>()) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    }
    showPage(currentPage());
}

// Failures of the dialog or of a printer that does not start become a warning over this dialog.
// Without a message service, the failure is dropped.
void ReportPreview::printReport()
{
    try {
        ReportPrinting::printWithDialog(this, m_report);
    } catch (const std::exception &e) {
        if (MessageService *messages = env().messages)
            messages->show(this, MessageKind::Warning, QString::fromUtf8(e.what()));
    }
}

void ReportPreview::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}
