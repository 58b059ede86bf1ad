// The parts of a card window around its fields: command bar, sections, bindings and their input
// rules, position label, arrows, hint line; and the finishing of tab order and Enter chain.
#include "CardFocus.h"
#include "CardSection.h"
#include "CardWindow.h"
#include "HintLine.h"
#include "KeyFilters.h"
#include "LeaveRule.h"
#include "TextRuleWatcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Maps each standard command to its object name, theme icon name, button word and hint text. The
// empty spec after the switch is reached only for a value that no case lists.
CommandSpec CardWindow::standardCommand(CardCommand command)
{
    switch (command) {
    case CardCommand::Nuovo:
        return {QStringLiteral("cmdNuovo"), QStringLiteral("document-new"), QStringLiteral("Nuovo"),
                QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")};
    case CardCommand::Duplica:
        return {QStringLiteral("cmdDuplica"), QStringLiteral("edit-copy"), QStringLiteral("Duplica"),
                QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda duplicando i "
                               "dati correnti.")};
    case CardCommand::Salva:
        return {QStringLiteral("cmdSalva"), QStringLiteral("document-save"), QStringLiteral("Salva"),
                QStringLiteral("Salva la scheda corrente in archivio.")};
    case CardCommand::Trova:
        return {QStringLiteral("cmdTrova"), QStringLiteral("edit-find"), QStringLiteral("Trova"),
                QStringLiteral("Trova una scheda in archivio.")};
    case CardCommand::Stampa:
        return {QStringLiteral("cmdStampa"), QStringLiteral("document-print"), QStringLiteral("Stampa"),
                QStringLiteral("Stampa la scheda corrente.")};
    case CardCommand::Anteprima:
        return {QStringLiteral("cmdAnteprima"), QStringLiteral("document-print-preview"),
                QStringLiteral("Anteprima"), QStringLiteral("Visualizza l'anteprima di stampa.")};
    case CardCommand::PDF:
        return {QStringLiteral("cmdPDF"), QStringLiteral("application-pdf"), QStringLiteral("Crea PDF"),
                QStringLiteral("Esporta la scheda in formato PDF.")};
    case CardCommand::Esporta:
        return {QStringLiteral("cmdEsporta"), QStringLiteral("x-office-spreadsheet"),
                QStringLiteral("Esporta archivio"),
                QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")};
    case CardCommand::File:
        return {QStringLiteral("cmdFile"), QStringLiteral("mail-attachment"), QStringLiteral("Allega file"),
                QStringLiteral("Allega file alla scheda corrente.")};
    case CardCommand::Guida:
        return {QStringLiteral("cmdGuida"), QStringLiteral("help-contents"), QStringLiteral("Guida"),
                QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")};
    case CardCommand::Esci:
        return {QStringLiteral("cmdEsci"), QStringLiteral("application-exit"), QStringLiteral("Esci"),
                QStringLiteral("Esci da questa schermata di lavoro.")};
    }
    return {};
}

namespace {

// Widest the sheet of sections grows, in pixels; any extra width of the page becomes two equal
// side margins.
constexpr int kSheetWidth = 1560;

// Keeps the sheet of sections at most kSheetWidth wide and centred: wide screens get margins
// instead of endless fields.
class SheetCentring : public QObject
{
public:
    // Parented to the page, so it is deleted with it; it watches the page for resizes.
    SheetCentring(QWidget *page, QHBoxLayout *layout) : QObject(page), m_layout(layout)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // Each side gets half of the width beyond kSheetWidth, never less than zero. For
            // example, a 1920-pixel page gives (1920 - 1560) / 2 = 180 pixels on each side, while
            // a 1200-pixel page gives 0.
            const int side = qMax(0, (static_cast<QWidget *>(watched)->width() - kSheetWidth) / 2);
            m_layout->setContentsMargins(side, 0, side, 0);
        }
        // Returns false so the resize still reaches the page and its layout.
        return false;
    }

private:
    QHBoxLayout *m_layout;
};

} // namespace

// The session gets a function rather than a path, so archivePath() is asked each time the session
// needs it. Both m_bindings and m_session dereference config.layout, so it must not be null.
CardWindow::CardWindow(const Config &config, QWidget *parent)
    : AreaWindow(parent), m_config(config), m_bindings(*config.layout),
      m_session(*config.layout, [this] { return archivePath(); })
{
    // The hooks tie the session to the controls on screen. gather copies the bound controls into a
    // record. shown loads the session's record into them, updates the position label and calls
    // afterLoad. saved updates the position and calls afterSave. leaving goes to leavingCard.
    m_session.setHooks({
        .gather = [this](Record &record) { m_bindings.fill(record); },
        .leaving = [this] { leavingCard(); },
        .shown =
            [this] {
                m_bindings.load(m_session.record());
                showPosition();
                afterLoad();
            },
        .saved =
            [this] {
                showPosition();
                afterSave();
            },
    });
    setWindowTitle(config.caption);
    setWindowState(Qt::WindowMaximized);
    // The highlighter and the Enter chain exist before buildChrome and before any field is bound,
    // since bindField and finishCard use them.
    m_highlighter = new FocusHighlighter(this);
    m_enterChain = new EnterChain(this);
    buildChrome();
}

CardWindow::~CardWindow() = default;

// Builds the fixed frame: a card panel holding the command bar, the scrolling sheet of sections
// and the navigation bar, with the hint line below it. The card panel and the scroll area take the
// stretch, so extra height goes to the fields.
void CardWindow::buildChrome()
{
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // Commands, fields and arrows form the card panel; the hint line runs below it.
    m_cardPanel = new QWidget;
    m_cardPanel->setObjectName(QStringLiteral("cardPanel"));
    auto *outer = new QVBoxLayout(m_cardPanel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_outer->addWidget(m_cardPanel, 1);

    auto *commandBar = new QFrame;
    commandBar->setObjectName(QStringLiteral("commandBar"));
    commandBar->setFrameShape(QFrame::StyledPanel);
    m_commandLayout = new QHBoxLayout(commandBar);
    m_commandLayout->setContentsMargins(8, 4, 8, 4);
    m_commandLayout->setSpacing(2);
    outer->addWidget(commandBar);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("cardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab and Enter go round the fields only
    // The sections sit on a sheet of readable width, centred on wide screens.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cardPage"));
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("cardContent"));
    pageLayout->addWidget(m_content);
    // Not kept in a member: the page owns the SheetCentring and it lives as long as the page.
    new SheetCentring(page, pageLayout);
    m_contentGrid = new QGridLayout(m_content);
    m_contentGrid->setContentsMargins(16, 14, 16, 10);
    m_contentGrid->setHorizontalSpacing(16);
    m_contentGrid->setVerticalSpacing(12);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    auto *navBar = new QFrame;
    navBar->setObjectName(QStringLiteral("navigationBar"));
    // Kept in m_navLayout because addArrow appends the arrows after the position label.
    auto *nav = m_navLayout = new QHBoxLayout(navBar);
    nav->setContentsMargins(14, 4, 14, 4);
    nav->setSpacing(4);
    // The leading stretch pushes the caption, the position label and the arrows to the right end
    // of the bar.
    nav->addStretch(1);
    auto *caption = new QLabel(QStringLiteral("Scheda n."));
    nav->addWidget(caption);
    m_position = new QLabel;
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    m_position->setFrameShape(QFrame::StyledPanel);
    m_position->setFrameShadow(QFrame::Sunken);
    m_position->setAlignment(Qt::AlignCenter);
    // Wide enough for seven digits plus 12 pixels.
    m_position->setMinimumWidth(m_position->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    QFont positionFont = m_position->font();
    positionFont.setBold(true);
    m_position->setFont(positionFont);
    nav->addWidget(m_position);
    nav->addSpacing(12);
    m_hint = new QLabel(CardMessages::ready());
    m_hint->setObjectName(QStringLiteral("panInfo"));
    // Created before the arrows, because addArrow, and later every addCommand, registers its hint
    // with the hint line.
    m_hintLine = new HintLine(this, m_hint);
    m_hintLine->addBlank(m_position);
    addArrow({QStringLiteral("cmdPrimo"), QStringLiteral("go-first"), QStringLiteral("Prima"),
              QStringLiteral("Visualizza la prima scheda in archivio.")},
             &CardWindow::cmdPrimoClick);
    addArrow({QStringLiteral("cmdIndietro"), QStringLiteral("go-previous"), QStringLiteral("Precedente"),
              QStringLiteral("Visualizza la scheda precedente in archivio.")},
             &CardWindow::cmdIndietroClick);
    addArrow({QStringLiteral("cmdAvanti"), QStringLiteral("go-next"), QStringLiteral("Successiva"),
              QStringLiteral("Visualizza la scheda successiva in archivio.")},
             &CardWindow::cmdAvantiClick);
    addArrow({QStringLiteral("cmdUltimo"), QStringLiteral("go-last"), QStringLiteral("Ultima"),
              QStringLiteral("Visualizza l'ultima scheda in archivio.")},
             &CardWindow::cmdUltimoClick);
    outer->addWidget(navBar);

    // The hint line: one line of text along the bottom, like a status bar.
    auto *hintFrame = new QFrame;
    hintFrame->setObjectName(QStringLiteral("hintBar"));
    hintFrame->setFrameShape(QFrame::StyledPanel);
    hintFrame->setFrameShadow(QFrame::Sunken);
    auto *hintLayout = new QHBoxLayout(hintFrame);
    hintLayout->setContentsMargins(10, 3, 10, 3);
    // At least one line of text high, so the bar keeps its height when the hint is empty.
    m_hint->setMinimumHeight(m_hint->fontMetrics().height() + 4);
    hintLayout->addWidget(m_hint, 1);
    m_outer->addWidget(hintFrame);
}

// Inserted just above the hint frame, which is the last item of m_outer, so the hint line stays at
// the bottom. With a stretch of 1, the panel shares extra height equally with the card panel.
void CardWindow::addPanel(QWidget *panel)
{
    m_outer->insertWidget(m_outer->count() - 1, panel, 1);
}

// Shared by command buttons and arrows; each caller sets where the text goes.
static QToolButton *makeCommandButton(const CommandSpec &spec)
{
    auto *b = new QToolButton;
    b->setObjectName(spec.name);
    b->setIcon(QIcon::fromTheme(spec.icon));
    b->setIconSize(QSize(24, 24));
    b->setText(spec.word);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus); // pictures: clicking one leaves the focus in its field
    return b;
}

// Arrows show their text beside the icon, call a member slot directly, and have their hint
// registered with the hint line.
QToolButton *CardWindow::addArrow(const CommandSpec &spec, void (CardWindow::*slot)())
{
    QToolButton *b = makeCommandButton(spec);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(b, &QToolButton::clicked, this, slot);
    m_hintLine->setHint(b, spec.hint);
    m_navLayout->addWidget(b);
    return b;
}

// Only Nuovo, Duplica, Salva, Guida and Esci have a built-in action here. Any other command
// reaches the three-argument overload with an empty action, and so stops the program.
QToolButton *CardWindow::addCommand(CardCommand command)
{
    const CommandSpec spec = standardCommand(command);
    switch (command) {
    case CardCommand::Nuovo:
        return addCommand(spec, [this] { cmdNuovoClick(); });
    case CardCommand::Duplica:
        return addCommand(spec, [this] { cmdDuplicaClick(); });
    case CardCommand::Salva:
        return addCommand(spec, [this] { cmdSalvaClick(); });
    case CardCommand::Guida:
        return addCommand(spec, [this] { cmdGuidaClick(); });
    case CardCommand::Esci:
        return addCommand(spec, [this] { cmdEsciClick(); });
    default:
        return addCommand(spec, {}); // stops: the card must give this command its action
    }
}

// For commands whose action the card supplies, such as those added by addArchiveCommands.
QToolButton *CardWindow::addCommand(CardCommand command, std::function<void()> action)
{
    return addCommand(standardCommand(command), std::move(action));
}

QToolButton *CardWindow::addCommand(const CommandSpec &spec, std::function<void()> action)
{
    // A button that would do nothing is a mistake in the card, found the first time it is built.
    if (!action)
        qFatal("CardWindow %s: the command %s needs its action", qPrintable(objectName()),
               qPrintable(spec.name));
    // Command bar buttons put the text under the icon and are at least 72 pixels wide, so short
    // words still give even buttons.
    QToolButton *b = makeCommandButton(spec);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumWidth(72);
    connect(b, &QToolButton::clicked, this, std::move(action));
    m_hintLine->setHint(b, spec.hint);
    m_commandLayout->addWidget(b);
    return b;
}

// A sunken vertical line with 4 pixels of space on each side, between groups of commands.
void CardWindow::addCommandSeparator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_commandLayout->addSpacing(4);
    m_commandLayout->addWidget(line);
    m_commandLayout->addSpacing(4);
}

// The order of the calls is the order on the bar.
void CardWindow::addEditingCommands()
{
    addCommand(CardCommand::Nuovo);
    addCommand(CardCommand::Duplica);
    addCommand(CardCommand::Salva);
    addCommandSeparator();
}

// Each action passed on must be set, or addCommand stops the program; actions.preview is needed
// only when preview is PreviewCommand::With.
void CardWindow::addArchiveCommands(PreviewCommand preview, const ArchiveActions &actions)
{
    addCommand(CardCommand::Trova, actions.find);
    addCommand(CardCommand::Stampa, actions.print);
    if (preview == PreviewCommand::With)
        addCommand(CardCommand::Anteprima, actions.preview);
    addCommand(CardCommand::PDF, actions.pdf);
    addCommand(CardCommand::Esporta, actions.exportArchive);
    addCommandSeparator();
}

// The separator comes first, so the closing group stands apart from the commands added before it.
void CardWindow::addClosingCommands()
{
    addCommandSeparator();
    addCommand(CardCommand::Guida);
    addCommand(CardCommand::Esci);
}

// The card places each section in the content grid; finishCard later adds a stretching row beneath
// the last one.
void CardWindow::placeSection(CardSection *section, int row, int column, int rowSpan, int columnSpan)
{
    m_contentGrid->addWidget(section, row, column, rowSpan, columnSpan);
}

// Registers the binding first, then sets up the control by its type. A line edit, or the edit
// inside an editable combo, is limited to the field's capacity in the record layout. Only line
// edits and combos get the key filter, text rule, leave rule, focus highlight and the first-field
// slot; checkboxes and labels are only bound.
void CardWindow::bindField(int field, QWidget *control, const FieldOptions &options)
{
    m_bindings.add(field, control, options);
    const int capacity = recordLayout().capacity(field);
    QLineEdit *edit = qobject_cast<QLineEdit *>(control);
    if (auto *combo = qobject_cast<QComboBox *>(control))
        edit = combo->lineEdit(); // nullptr for a list that is not editable
    if (edit)
        edit->setMaxLength(capacity);
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)) {
        // Keys reach the combo itself, not its line edit, so the filter goes on the control.
        if (KeyFilter *filter = KeyFilter::create(options.keys, control))
            control->installEventFilter(filter);
        // The text rule and the leave rule need a line edit, so a combo that is not editable gets
        // only the key filter and the highlight.
        if (edit && options.text)
            new TextRuleWatcher(edit, control, options.text, control);
        if (edit && options.onLeave)
            LeaveRule::install(edit, options.onLeave, control);
        m_highlighter->watch(control);
        // The first line edit or combo bound, in binding order, becomes the first field.
        if (!m_firstField)
            m_firstField = control;
    }
}

// With storedNamesAreControlNames, the layout's stored name is used as it is; otherwise the prefix
// goes in front. For example, prefix "txt" and stored name "Nome" give "txtNome".
QString CardWindow::controlName(int field, const QString &prefix) const
{
    const QString stored = recordLayout().name(field);
    return m_config.storedNamesAreControlNames ? stored : prefix + stored;
}

// A hidden label gives a field with no visible control a place in the bindings like any other
// field. An empty objectName gives a name built with the "lbl" prefix.
QLabel *CardWindow::addHiddenField(int field, const QString &objectName, const FieldOptions &options)
{
    auto *label = new QLabel(m_content);
    label->setObjectName(objectName.isEmpty() ? controlName(field, QStringLiteral("lbl")) : objectName);
    label->hide();
    bindField(field, label, options);
    return label;
}

// The field must already be bound, or the program stops. Calling this twice for one field adds two
// entries.
void CardWindow::addMandatory(int field, const QString &warning)
{
    if (!control(field))
        qFatal("addMandatory: field %s is not bound on the card", qPrintable(recordLayout().name(field)));
    m_mandatory.append({field, warning});
}

void CardWindow::setHint(QWidget *control, const QString &hint)
{
    m_hintLine->setHint(control, hint);
}

void CardWindow::setEnterTarget(QWidget *from, QWidget *to)
{
    m_enterChain->setTarget(from, to);
}

QWidget *CardWindow::firstField() const
{
    return m_firstField;
}

// Returns an empty string for a field with no bound control.
QString CardWindow::shownText(int field) const
{
    const QWidget *w = control(field);
    return w ? CardBindings::text(w) : QString();
}

// Runs after every field is bound. It builds the Enter chain from the line edits and combos marked
// inEnterChain, and the tab order through line edits, combos and checkboxes, all in binding order.
// Hidden labels and other widgets are left out of both.
void CardWindow::finishCard()
{
    QList<QWidget *> chain;
    QWidget *previous = nullptr;
    for (const CardBindings::Binding &b : m_bindings.all()) {
        const bool field = qobject_cast<QLineEdit *>(b.widget) || qobject_cast<QComboBox *>(b.widget);
        if (field && b.options.inEnterChain)
            chain.append(b.widget);
        if (field || qobject_cast<QCheckBox *>(b.widget)) {
            // Each control is linked after the previous one, so Tab follows the order of the
            // bindField calls, not the positions on screen.
            if (previous)
                setTabOrder(previous, b.widget);
            previous = b.widget;
        }
    }
    m_enterChain->setChain(chain);
    // Each section closes its last line, which otherwise would get no trailing stretch or row
    // stretch.
    for (CardSection *section : m_content->findChildren<CardSection *>())
        section->closeLine();
    m_contentGrid->setRowStretch(m_contentGrid->rowCount(), 1); // sections stay at the top
    m_hintLine->watchBackground();
    m_finished = true;
}
