#include "ResultsPanel.h"

#include "ResultListModel.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

QString ResultsPanel::emptyListMessage()
{
    return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
}

QListView *ResultsPanel::fixedPitchList(ResultListModel *model, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setObjectName(QStringLiteral("lstRecords"));
    model->showIn(list);
    list->setWordWrap(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(12);
    list->setFont(mono);
    return list;
}

bool ResultsPanel::jumpToNext(QListView *list, const ResultListModel &model, KeywordJump &jump,
                              const QString &keyword)
{
    const QModelIndex current = list->currentIndex();
    const int selected =
        current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
    const auto result =
        jump.next(model.rowCount(), selected, keyword, [&model](int row) { return model.lines().text(row); });
    if (result.outcome == KeywordJump::Outcome::EmptyList)
        return false;
    const QModelIndex index = model.index(result.row);
    list->setCurrentIndex(index);
    list->scrollTo(index);
    return true;
}

ResultsPanel::ResultsPanel(QWidget *parent) : QWidget(parent), m_model(new ResultListModel(this))
{
    setObjectName(QStringLiteral("panContainer"));

    lstRecords = fixedPitchList(m_model, this);
    QPalette palette = lstRecords->palette();
    palette.setColor(QPalette::Text, Qt::black);
    lstRecords->setPalette(palette);
    connect(lstRecords, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT lineActivated(m_model->line(index.row()));
    });

    lblTrovate = new QLabel(this);
    lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    QFont bold = lblTrovate->font();
    bold.setBold(true);
    lblTrovate->setFont(bold);

    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setMinimumWidth(320);
    btnTrova = DialogParts::button(QStringLiteral("btnTrova"), QStringLiteral("edit-find"),
                                   QStringLiteral("Trova"), this);
    connect(btnTrova, &QPushButton::clicked, this, &ResultsPanel::btnTrovaClick);
    DialogParts::enterMovesTo(txtTrova, btnTrova);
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
        QStringLiteral(
            "Immettere una o pi\u00F9 parole consecutive presenti nella scheda in elenco da cercare "
            "e premere il pulsante Trova.\n"
            "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
            "nuovo clic su Trova.\n"
            "Per richiamare i dati di una scheda, selezionarla con un doppio clic."),
        this, &m_instructions));

    m_extra = new QVBoxLayout;
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addLayout(instructions);
    root->addLayout(findRow);
    root->addWidget(lstRecords, 1);
    root->addWidget(lblTrovate);
    root->addLayout(m_extra);
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnChiudi);
}

void ResultsPanel::showLines(ListText::Lines lines, const QString &countPrefix)
{
    m_model->setLines(std::move(lines));
    lblTrovate->setText(countPrefix + QString::number(m_model->rowCount()) + QStringLiteral(" schede."));
}

std::optional<ListText::Line> ResultsPanel::selectedLine() const
{
    const QModelIndex index = lstRecords->currentIndex();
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

void ResultsPanel::startKeywordSearch()
{
    txtTrova->clear();
    m_jump.reset();
    txtTrova->setFocus(Qt::OtherFocusReason);
}

void ResultsPanel::btnTrovaClick()
{
    if (!jumpToNext(lstRecords, *m_model, m_jump, txtTrova->text()))
        env().messages->show(window(), MessageKind::Plain, emptyListMessage());
}
