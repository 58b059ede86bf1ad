/*
 * Builds the widget that holds every result list: a fixed-pitch list, the keyword edit with Trova,
 * print and close buttons, instructions and a count line, laid out either as a list window or as a
 * full-screen report. The constructor creates the list first, lets the chosen layout create the
 * other widgets, then wires Trova and the tab order across them. Lines come in through setLines or
 * showLines into the owned model. Trova walks the list through a KeywordJump kept between clicks,
 * and forgetKeyword restarts it. Double clicks are passed on as lineActivated for the owning
 * window to handle.
 */
#include "ResultsPanel.h"

#include "ResultListModel.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

// Shown by the owner when Trova finds the list empty, so every list window words it the same way.
QString ResultsPanel::emptyListMessage()
{
    return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
}

QListView *ResultsPanel::fixedPitchList(ResultListModel *model, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setObjectName(QStringLiteral("lstRecords"));
    // The model is installed before the other settings; showIn also gives the view its widest-line
    // delegate, parented to the view.
    model->showIn(list);
    list->setWordWrap(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines are never elided or wrapped, so a long line is reached only by the horizontal bar,
    // which is kept on and scrolls by pixel.
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont mono(QStringLiteral("Liberation Mono"));
    // The monospace style hint lets font matching still pick a fixed-pitch face when the named
    // family is missing, so the columns of the lines stay aligned.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(12);
    list->setFont(mono);
    return list;
}

bool ResultsPanel::jumpToNext(QListView *list, const ResultListModel &model, KeywordJump &jump,
                              const QString &keyword)
{
    const QModelIndex current = list->currentIndex();
    // A current row that is not selected counts as no selection and is passed as -1.
    const int selected =
        current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
    const auto result =
        jump.next(model.rowCount(), selected, keyword, [&model](int row) { return model.lines().text(row); });
    // Only an empty list leaves the view alone; any other outcome makes result.row current and
    // scrolls to it.
    if (result.outcome == KeywordJump::Outcome::EmptyList)
        return false;
    const QModelIndex index = model.index(result.row);
    list->setCurrentIndex(index);
    list->scrollTo(index);
    return true;
}

namespace {

const QString kInstructions =
    QStringLiteral("Immettere una o pi\u00F9 parole consecutive presenti nella scheda in elenco da cercare "
                   "e premere il pulsante Trova.\n"
                   "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
                   "nuovo clic su Trova.");

QFont boldOf(const QWidget *widget)
{
    QFont bold = widget->font();
    bold.setBold(true);
    return bold;
}

} // namespace

// The model is parented to the panel, so the panel owns it. lstRecords is built before either
// layout because both place it.
ResultsPanel::ResultsPanel(QWidget *parent, Shape shape) : QWidget(parent), m_model(new ResultListModel(this))
{
    setObjectName(QStringLiteral("panContainer"));

    lstRecords = fixedPitchList(m_model, this);
    QPalette palette = lstRecords->palette();
    palette.setColor(QPalette::Text, Qt::black);
    lstRecords->setPalette(palette);
    // Only the line is emitted; what a double click does is left to the owning window.
    connect(lstRecords, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT lineActivated(m_model->line(index.row()));
    });

    if (shape == Shape::Window)
        layOutWindow();
    else
        layOutReport();
    // These connections and the tab order need txtTrova, btnTrova, btnStampa and btnChiudi, which
    // exist only after the layout call above.
    connect(btnTrova, &QPushButton::clicked, this, &ResultsPanel::btnTrovaClick);
    DialogParts::enterMovesTo(txtTrova, btnTrova);
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnChiudi);
}

// Window shape: instructions that add the double-click sentence, then the keyword row with print
// and close at its right, the list taking all spare height, the bold count line, and finally
// m_extra.
void ResultsPanel::layOutWindow()
{
    lblTrovate = new QLabel(this);
    lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    lblTrovate->setFont(boldOf(lblTrovate));

    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setMinimumWidth(320);
    btnTrova = DialogParts::button(QStringLiteral("btnTrova"), QStringLiteral("edit-find"),
                                   QStringLiteral("Trova"), this);
    btnStampa = DialogParts::button(QStringLiteral("btnStampa"), QStringLiteral("document-print"),
                                    QStringLiteral("Stampa"), this);
    btnChiudi = DialogParts::button(QStringLiteral("btnChiudi"), QStringLiteral("window-close"),
                                    QStringLiteral("Chiudi"), this);

    auto *findRow = new QHBoxLayout;
    findRow->addWidget(txtTrova);
    findRow->addWidget(btnTrova);
    findRow->addStretch();
    findRow->addWidget(btnStampa);
    findRow->addWidget(btnChiudi);

    auto *instructions = new QVBoxLayout;
    instructions->setSpacing(2);
    instructions->addLayout(DialogParts::instructionRow(
        kInstructions +
            QStringLiteral("\nPer richiamare i dati di una scheda, selezionarla con un doppio clic."),
        this, &m_instructions));

    // Left empty here; rows that an owner adds land under the count line. Only this shape creates
    // it, so extraArea() is null in a report.
    m_extra = new QVBoxLayout;
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addLayout(instructions);
    root->addLayout(findRow);
    root->addWidget(lstRecords, 1);
    root->addWidget(lblTrovate);
    root->addLayout(m_extra);
}

// Report shape: instructions, the keyword row in bold, the list, then a row holding the owner's
// summary, Guida, print and exit, with a framed information line under it.
void ResultsPanel::layOutReport()
{
    auto *findRow = new QWidget(this);
    txtTrova = new QLineEdit(findRow);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setMinimumWidth(360);
    txtTrova->setFont(boldOf(txtTrova));
    btnTrova = DialogParts::button(QStringLiteral("btnTrova"), QStringLiteral("edit-find"),
                                   QStringLiteral("Trova"), findRow);
    auto *find = new QHBoxLayout(findRow);
    find->setContentsMargins(0, 0, 0, 0);
    find->addWidget(txtTrova);
    find->addWidget(btnTrova);
    find->addStretch();

    auto *bottom = new QWidget(this);
    btnStampa = DialogParts::button(QStringLiteral("btnStampa"), QStringLiteral("document-print"),
                                    QStringLiteral("Stampa"), bottom);
    // The exit button is named btnEsci and reads Esci, but it is still kept in btnChiudi, so
    // closeButton() returns it in both shapes.
    btnChiudi = DialogParts::button(QStringLiteral("btnEsci"), QStringLiteral("application-exit"),
                                    QStringLiteral("Esci"), bottom);
    imgGuida = new QToolButton(bottom);
    imgGuida->setObjectName(QStringLiteral("imgGuida"));
    imgGuida->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
    imgGuida->setText(QStringLiteral("Guida"));
    imgGuida->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    imgGuida->setAutoRaise(true);
    lblTrovate = new QLabel(bottom);
    // Named panInfo, but it is kept in lblTrovate so that countLabel() and showLines work as they
    // do in a window.
    lblTrovate->setObjectName(QStringLiteral("panInfo"));
    lblTrovate->setFrameShape(QFrame::StyledPanel);
    lblTrovate->setMargin(4);

    m_summary = new QHBoxLayout;
    m_summary->setSpacing(10);
    auto *summaryRow = new QHBoxLayout;
    summaryRow->setSpacing(10);
    summaryRow->addLayout(m_summary);
    summaryRow->addStretch();
    summaryRow->addWidget(imgGuida);
    summaryRow->addWidget(btnStampa);
    summaryRow->addWidget(btnChiudi);
    auto *bottomRows = new QVBoxLayout(bottom);
    bottomRows->setContentsMargins(0, 0, 0, 0);
    bottomRows->setSpacing(8);
    bottomRows->addLayout(summaryRow);
    bottomRows->addWidget(lblTrovate);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(10);
    root->addLayout(DialogParts::instructionRow(kInstructions, this, &m_instructions));
    root->addWidget(findRow);
    root->addWidget(lstRecords, 1);
    root->addWidget(bottom);
}

void ResultsPanel::setLines(ListText::Lines lines)
{
    m_model->setLines(std::move(lines));
}

void ResultsPanel::showLines(ListText::Lines lines, const QString &countPrefix)
{
    setLines(std::move(lines));
    // The number is the row count after the replacement: an empty prefix and 42 lines read "42
    // schede.".
    lblTrovate->setText(countPrefix + QString::number(m_model->rowCount()) + QStringLiteral(" schede."));
}

std::optional<ListText::Line> ResultsPanel::selectedLine() const
{
    const QModelIndex index = lstRecords->currentIndex();
    // As in jumpToNext, a current row without a selection gives nothing.
    if (!index.isValid() || !lstRecords->selectionModel()->isSelected(index))
        return std::nullopt;
    return m_model->line(index.row());
}

QStringList ResultsPanel::texts() const
{
    return m_model->texts();
}

int ResultsPanel::lineCount() const
{
    return m_model->rowCount();
}

void ResultsPanel::setInstructions(const QString &text)
{
    m_instructions->setText(text);
}

void ResultsPanel::forgetKeyword()
{
    txtTrova->clear();
    // Resetting the jump makes the next Trova start over instead of going on from the last match.
    m_jump.reset();
}

void ResultsPanel::startKeywordSearch()
{
    forgetKeyword();
    txtTrova->setFocus(Qt::OtherFocusReason);
}

void ResultsPanel::btnTrovaClick()
{
    // The message is parented to the top-level window and uses the kind from setEmptyListKind,
    // Plain by default.
    if (!jumpToNext(lstRecords, *m_model, m_jump, txtTrova->text()))
        env().messages->show(window(), m_emptyListKind, emptyListMessage());
}
