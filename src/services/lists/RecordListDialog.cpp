/*
 * A modal list window over one archive, optionally opening on a criteria panel with one line edit
 * per configured criterion. "Cerca" pairs each edit's text with its criterion's field, runs the
 * setup's search function and swaps the criteria panel for the ResultsPanel. When a record size is
 * set, activating a line rereads that record at the line's position into m_picked and closes the
 * window. Printing is refused with a warning while m_complete is false. Every way out goes through
 * closeWindow, which empties the panel and accepts.
 */
#include "RecordListDialog.h"

#include "ListPrint.h"
#include "ResultsPanel.h"
#include "core/ArchiveError.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"
#include "shell/ShellLook.h"
#include "shell/card/CardFocus.h"
#include "shell/card/CardMessages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// A report is a maximised top-level window with free size; any other setup is a fixed-size dialog.
RecordListDialog::RecordListDialog(Setup setup, QWidget *parent) : QDialog(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.window);
    setWindowTitle(m_setup.caption);
    // Modal with no frame buttons: only "Chiudi" or a choice ends it.
    setWindowFlags((m_setup.report ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);
    if (m_setup.report)
        setWindowState(Qt::WindowMaximized);

    if (m_setup.modeTag)
        lblMemory = DialogParts::memoryLabel(this, *m_setup.modeTag);
    // Both helpers must exist before buildCriteriaPanel, which registers each edit with them.
    if (m_setup.criteria) {
        m_highlighter = new FocusHighlighter(this);
        m_enterChain = new EnterChain(this);
        panAvvio = buildCriteriaPanel();
    }
    panContainer =
        new ResultsPanel(this, m_setup.report ? ResultsPanel::Shape::Report : ResultsPanel::Shape::Window);
    if (!m_setup.printCaption.isEmpty())
        panContainer->printButton()->setText(m_setup.printCaption);
    // With criteria, the results stay hidden until a search succeeds; without them they show at
    // once.
    if (panAvvio)
        panContainer->hide();
    // Activation is wired only when records have a size, since rereading one needs it.
    if (m_setup.recordSize > 0)
        connect(panContainer, &ResultsPanel::lineActivated, this, &RecordListDialog::lstRecordsDblClick);
    connect(panContainer->printButton(), &QPushButton::clicked, this, &RecordListDialog::btnStampaClick);
    connect(panContainer->closeButton(), &QPushButton::clicked, this, &RecordListDialog::closeWindow);

    m_root = new QVBoxLayout(this);
    if (panAvvio)
        m_root->addWidget(panAvvio);
    m_root->addWidget(panContainer);
    if (m_setup.report) {
        m_root->setContentsMargins(18, 14, 18, 10);
        m_root->setSpacing(10);
    } else {
        m_root->setContentsMargins(16, 14, 16, 14);
        setFixedSize(m_setup.size);
    }
}

// Inserted at index 0, above the criteria and results, so it relies on m_root already built by the
// constructor.
void RecordListDialog::addHeading(QLayout *row)
{
    m_root->insertLayout(0, row);
}

QWidget *RecordListDialog::buildCriteriaPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panAvvio"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    QList<QWidget *> chain;
    int row = 0;
    // m_criteria keeps the setup's criterion order, and btnCercaClick pairs them by index.
    for (const auto &criterion : *m_setup.criteria) {
        auto *label = new QLabel(criterion.label, panel);
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(criterion.control);
        edit->setMinimumWidth(420);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0, Qt::AlignRight);
        grid->addWidget(edit, row, 1);
        m_highlighter->watch(edit);
        m_criteria << edit;
        chain << edit;
        ++row;
    }
    grid->setColumnStretch(2, 1);
    // Enter and Tab both move through the edits in criterion order.
    m_enterChain->setChain(chain);
    DialogParts::setTabChain(chain);

    btnCerca = DialogParts::button(QStringLiteral("btnCerca"), QStringLiteral("edit-find"),
                                   QStringLiteral("Cerca"), panel);
    btnAnnulla = DialogParts::button(QStringLiteral("btnAnnulla"), QStringLiteral("window-close"),
                                     QStringLiteral("Chiudi"), panel);
    // The waiting line shows from the moment the mouse goes down on "Cerca".
    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, &RecordListDialog::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &RecordListDialog::closeWindow);
    // Stays hidden until the mouse goes down on "Cerca".
    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panel);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    QFont bold = lblAttendere->font();
    bold.setBold(true);
    lblAttendere->setFont(bold);
    lblAttendere->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblAttendere);
    buttons->addStretch();
    buttons->addWidget(btnCerca);
    buttons->addWidget(btnAnnulla);

    auto *root = new QVBoxLayout(panel);
    root->setContentsMargins(0, 0, 0, 0);
    root->addLayout(DialogParts::instructionRow(
        QStringLiteral(
            "Immettere nei campi prescelti una o pi\u00F9 parole consecutive presenti nelle schede da "
            "trovare e premere il pulsante Cerca.\n"
            "Lasciare in bianco tutti gli altri campi.\n"
            "Per ogni ricerca \u00E8 possibile utilizzare uno o pi\u00F9 campi contemporaneamente."),
        panel));
    root->addSpacing(14);
    root->addLayout(grid);
    root->addStretch();
    root->addLayout(buttons);
    return panel;
}

QString RecordListDialog::modeTag() const
{
    return lblMemory ? lblMemory->text() : QString();
}

// Spontaneous shows, such as a restore by the window system, are skipped, so positioning,
// opening() and the first focus happen only when the application shows the window.
void RecordListDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_setup.report)
        ShellLook::fillScreen(this);
    else
        ShellLook::centreOnScreen(this);
    opening();
    if (panAvvio && panAvvio->isVisible() && !m_criteria.isEmpty())
        m_criteria.first()->setFocus(Qt::OtherFocusReason);
}

// repaint() paints the label immediately, because the search that follows the click runs on this
// thread before the event loop could paint it.
bool RecordListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress) {
        lblAttendere->show();
        lblAttendere->repaint();
    }
    return QDialog::eventFilter(watched, event);
}

void RecordListDialog::btnCercaClick()
{
    if (!m_setup.criteria)
        return;
    std::vector<ListService::Criterion> criteria;
    // The text is passed untrimmed; blank criteria are dropped by the search itself.
    for (int i = 0; i < m_criteria.size(); ++i)
        criteria.push_back({(*m_setup.criteria)[size_t(i)].field, m_criteria[i]->text()});
    ListText::Lines lines;
    try {
        // The busy cursor lives only inside the try block, so it is restored before any error
        // message appears.
        const DialogParts::BusyCursor busy;
        lines = m_setup.search(criteria);
    } catch (const ArchiveError &) {
        lblAttendere->hide();
        env().messages->show(this, MessageKind::Plain, CardMessages::archiveAccess());
        return;
    }
    // Lines are shown before the panels swap, so the results appear already filled.
    panContainer->showLines(std::move(lines), m_setup.countPrefix);
    lblAttendere->hide();
    panAvvio->hide();
    panContainer->show();
    panContainer->startKeywordSearch();
}

void RecordListDialog::btnStampaClick()
{
    if (!m_complete) {
        env().messages->show(this, MessageKind::Warning, CardMessages::incompleteList());
        return;
    }
    print();
}

void RecordListDialog::print()
{
    printList(this, m_setup.printTitle, panContainer->texts());
}

// Returns nothing after warning the user when the record cannot be read; the caller closes either
// way.
std::optional<Archive::Loaded> RecordListDialog::reread(const QString &archivePath, int recordSize,
                                                        qint64 position, QWidget *parent)
{
    try {
        return Archive(archivePath, recordSize).readAt(position);
    } catch (const ArchiveError &) {
        // Closing on nothing would look like a record that is not there.
        env().messages->show(parent, MessageKind::Warning, CardMessages::archiveAccess());
        return std::nullopt;
    }
}

void RecordListDialog::lstRecordsDblClick(const ListText::Line &line)
{
    // m_picked stays empty when rereading failed, which the caller can tell apart from a picked
    // record.
    m_picked = reread(m_setup.archivePath, m_setup.recordSize, line.position, this);
    closeWindow();
}

void RecordListDialog::closeWindow()
{
    // lblAttendere exists only when the criteria panel was built.
    if (lblAttendere)
        lblAttendere->hide();
    if (m_setup.report)
        panContainer->setLines({}); // the owner writes a report's information line
    else
        panContainer->showLines({}, m_setup.countPrefix);
    accept();
}
