/*
 * A modal dialog that shows an ExportTable through ExportGridModel in a fixed-size window, with a
 * hint panel and three buttons. openForArchive reads the archive under a busy cursor through
 * readRows and opens the window only when the read gave no error. The export button asks first,
 * then writes the .xls and the .xlsx together through SpreadsheetFiles::saveBoth behind a progress
 * dialog, and offers to open the file. Once setIncomplete has marked the window, it refuses to
 * export and keeps its warning in the info panel across shows. m_member is held by reference, so
 * the member must outlive the window.
 */
#include "ExportWindow.h"

#include "ExportGridModel.h"
#include "SpreadsheetFiles.h"
#include "core/Archive.h"
#include "core/ArchiveError.h"
#include "core/RecordLayout.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"
#include "shell/Help.h"
#include "shell/PictureButton.h"
#include "shell/ShellLook.h"
#include "shell/card/CardMessages.h"
#include "shell/card/HintLine.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kOpenHint = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti "
    "in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                       "dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
                                       "aperto.");

using DialogParts::BusyCursor;

} // namespace

// Only a reference to the member is kept; callers pass members that outlive the dialog.
ExportWindow::ExportWindow(const ExportMember &member, ExportTable table, QWidget *parent)
    : QDialog(parent), m_member(member)
{
    setObjectName(member.objectName);
    setWindowTitle(member.caption);
    setModal(true);
    ShellLook::setFixedDialogFrame(this);

    // The table moves into the model, and the dialog as parent owns the model.
    m_model = new ExportGridModel(std::move(table), this);
    grdRecords = new QTableView;
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setModel(m_model);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed starts editing as soon as the user types, but only in cells the model flags as
    // editable.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    grdRecords->setWordWrap(false);
    // Fixed row heights: the view never measures 100,000 rows.
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 8 pixels of padding.
    grdRecords->verticalHeader()->setDefaultSectionSize(grdRecords->fontMetrics().height() + 8);
    grdRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sizeColumns();

    panInfo = new QLabel(kOpenHint);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFrameShape(QFrame::StyledPanel);
    panInfo->setFrameShadow(QFrame::Sunken);
    panInfo->setMinimumHeight(28);
    panInfo->setContentsMargins(6, 0, 6, 0);
    m_hints = new HintLine(this, panInfo);

    m_buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(m_buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    QToolButton *esporta = addButton(QStringLiteral("cmdEsporta"), QStringLiteral("x-office-spreadsheet"),
                                     QStringLiteral("Esporta"),
                                     QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    QToolButton *guida =
        addButton(QStringLiteral("cmdGuida"), QStringLiteral("help-contents"), QStringLiteral("Guida"),
                  QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    QToolButton *esci =
        addButton(QStringLiteral("cmdEsci"), QStringLiteral("application-exit"), QStringLiteral("Esci"),
                  QStringLiteral("Esci da questo ambiente di lavoro."));
    connect(esporta, &QToolButton::clicked, this, &ExportWindow::cmdEsportaClick);
    connect(guida, &QToolButton::clicked, this, &ExportWindow::cmdGuidaClick);
    connect(esci, &QToolButton::clicked, this, &ExportWindow::cmdEsciClick);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(panInfo, 1, Qt::AlignVCenter);
    bottom->addWidget(m_buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(grdRecords, 1);
    layout->addLayout(bottom);

    m_hints->addBlank(grdRecords);
    m_hints->addBlank(grdRecords->viewport());
    m_hints->watchBackground();
    // The size is fixed, so the window does not adapt to the columns' total width.
    setFixedSize(1180, 640);
}

ExportWindow::~ExportWindow() = default;

QToolButton *ExportWindow::addButton(const QString &name, const QString &icon, const QString &word,
                                     const QString &hint)
{
    auto *b = ShellLook::pictureButton(name, icon, word, Qt::ToolButtonTextUnderIcon, 32);
    b->setAutoRaise(true);
    // Keeps the caption under the icon from squeezing the button narrower than 72 pixels.
    b->setMinimumWidth(72);
    // Taking the focus on a click closes a cell still being edited, so its text is exported.
    b->setFocusPolicy(Qt::StrongFocus);
    m_hints->setHint(b, hint);
    m_buttons->layout()->addWidget(b);
    return b;
}

// On screen the columns are narrower than the widths written to the file, but never narrower
// than their header.
void ExportWindow::sizeColumns()
{
    const QFontMetrics metrics = grdRecords->horizontalHeader()->fontMetrics();
    // Column 0 holds the running number and keeps a fixed 60 pixels.
    grdRecords->setColumnWidth(0, 60);
    const auto &columns = m_model->table().columns();
    for (int c = 0; c < columns.size(); ++c) {
        // A file width of 200 gives 120 pixels on screen, unless the header's text plus 24 pixels
        // of margin is wider.
        const int header = metrics.horizontalAdvance(columns[c].gridHeader) + 24;
        grdRecords->setColumnWidth(c + 1, qMax(header, columns[c].width * 3 / 5));
    }
}

const ExportTable &ExportWindow::table() const
{
    return m_model->table();
}

QString ExportWindow::filePath() const
{
    return programFile(m_member.fileName);
}

void ExportWindow::setIncomplete()
{
    // Read by cmdEsportaClick to refuse the export and by showEvent to keep the warning.
    m_incomplete = true;
    panInfo->setText(QStringLiteral("Elenco incompleto: l'archivio non \u00E8 stato letto per intero."));
    panInfo->setStyleSheet(QStringLiteral("QLabel#panInfo { color: %1; font-weight: bold; }")
                               .arg(ShellLook::Palette::warningText.name()));
}

ExportTable ExportWindow::readRows(const ExportMember &member, const QString &archivePath, QString *error)
{
    ExportTable table(*member.layout, member.columns);
    try {
        const Archive archive(archivePath, member.layout->recordSize());
        // The row estimate is the file size divided by the record size: a 1,000,000-byte file of
        // 500-byte records reserves 2000 rows.
        table.reserve(QFileInfo(archivePath).size() / archive.recordSize());
        // The callback returns true for every record, so only an ArchiveError ends the scan early.
        archive.scan([&](qint64 index, const char *record) {
            table.append(index, record); // 1-based position
            return true;
        });
    } catch (const ArchiveError &e) {
        // What was read stays in the grid; the rest stays out.
        if (error)
            *error = e.detail();
    }
    // After a failure the table still holds the rows appended before it.
    return table;
}

void ExportWindow::openForArchive(QWidget *parent, const ExportMember &member, const QString &archivePath)
{
    QString error;
    // The lambda scopes the busy cursor, so it is restored before any message or window appears.
    ExportTable table = [&] {
        BusyCursor busy;
        return readRows(member, archivePath, &error);
    }();
    // Any read error discards the partial rows rather than showing them as if they were the whole
    // archive.
    if (!error.isEmpty()) {
        env().messages->show(parent, MessageKind::Plain, CardMessages::archiveAccess());
        return;
    }
    // exec blocks until the dialog closes, so the window can live on the stack.
    ExportWindow window(member, std::move(table), parent);
    window.exec();
}

void ExportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asked for resets the hint and recentres, not one the window system
    // sends, such as a restore.
    if (!event->spontaneous()) {
        if (!m_incomplete)
            panInfo->setText(kOpenHint);
        ShellLook::centreOnScreen(this);
    }
}

void ExportWindow::cmdEsportaClick()
{
    // An incomplete list is never written, so no file can pass for the whole archive.
    if (m_incomplete) {
        env().messages->show(this, MessageKind::Warning, CardMessages::incompleteList());
        return;
    }
    if (!env().messages->ask(this, kAskExport))
        return;
    // Nothing is asked about opening when the save failed; both previous files stay as they were.
    if (!exportFile()) {
        env().messages->show(this, MessageKind::Plain, kFailed);
        return;
    }
    if (env().messages->ask(this, kAskOpen))
        env().shell->open(u'"' + filePath() + u'"');
}

bool ExportWindow::exportFile()
{
    BusyCursor busy;
    const ExportTable &rows = m_model->table();
    // Two files: the .xls and the typed .xlsx beside it, both replaced or neither.
    QProgressDialog progress(QStringLiteral("Esportazione in corso..."), QString(), 0,
                             int(2 * rows.rowCount()), this);
    progress.setWindowModality(Qt::WindowModal);
    // A short export finishes before the dialog would appear, after 500 milliseconds.
    progress.setMinimumDuration(500);
    progress.setValue(0);
    return bool(SpreadsheetFiles::saveBoth(rows, m_member.sheetName, filePath(),
                                           [&](qint64 done) { progress.setValue(int(done)); }));
}

void ExportWindow::cmdGuidaClick()
{
    Help::show(this, m_member.helpPage);
}

void ExportWindow::cmdEsciClick()
{
    // Closing the modal dialog ends the exec call in openForArchive.
    close();
}
