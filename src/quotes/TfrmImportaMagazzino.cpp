/*
 * A dialog for picking an item from the warehouse archive and bringing it into a quote line,
 * either unloading a quantity from its stock or leaving the stock as it is. A keyword search fills
 * the results list. Each selection change reads the item at its archive position and shows its
 * details, keeping that position in a hidden label that hasChoice and both buttons read.
 * importInto runs the dialog modally and, once it closes, returns what imported() holds.
 */
#include "TfrmImportaMagazzino.h"

#include "core/ArchiveError.h"
#include "platform/Platform.h"
#include "services/ArchiveKinds.h"
#include "services/lists/ResultsPanel.h"
#include "shell/DialogParts.h"
#include "shell/card/CardFocus.h"
#include "shell/card/CardMessages.h"
#include "shell/card/KeyFilters.h"
#include "shell/card/LeaveRule.h"
#include "warehouse/StockUnload.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown when an import button is pressed with no line selected, or with no item yet loaded for the
// selection.
QString noChoiceWarning()
{
    return QStringLiteral(
        "Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");
}

// Shown when StockUnload reports that the quantity exceeds the stored stock.
QString aboveStockWarning()
{
    return QStringLiteral(
        "Attenzione: la quantit\u00E0 da scaricare non pu\u00F2 essere superiore alla giacenza in "
        "magazzino.\n\r\n\rIndicare una quantit\u00E0 inferiore oppure utilizzare il pulsante per importare "
        "l'articolo senza aggiornare la giacenza.");
}

QString notPositiveWarning()
{
    return QStringLiteral("Attenzione: la quantit\u00E0 da scaricare deve essere maggiore di zero.");
}

// A bold label that the user can select with the mouse, used for the code, description and stock
// shown to the user.
QLabel *detail(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Hidden labels hold values that are not displayed: cost, value and the chosen archive position.
QLabel *hiddenLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

const ArchiveKind &items()
{
    return ArchiveKinds::get(ArchiveKindId::Items);
}

} // namespace

TfrmImportaMagazzino::TfrmImportaMagazzino(const QString &archivePath, const QString &modeTag,
                                           const QString &quantity, QWidget *parent)
    : RecordListDialog({.window = QStringLiteral("TfrmImportaMagazzino"),
                        .caption = QStringLiteral(" Importa articoli da magazzino"),
                        .size = QSize(1120, 690),
                        .modeTag = modeTag,
                        .criteria = &items().search.criteria,
                        .search =
                            [archivePath](const std::vector<ListService::Criterion> &criteria) {
                                // The lambda captured the archive path by value, so every search
                                // runs on the archive this dialog was opened on.
                                return ItemImport::search(archivePath, criteria);
                            },
                        .countPrefix = items().search.countPrefix,
                        .printTitle = items().search.printTitle,
                        // An item is chosen by a single click and imported by its buttons.
                        .archivePath = {},
                        .recordSize = 0},
                       parent),
      m_path(archivePath)
{
    ResultsPanel *panContainer = resultsPanel();
    panContainer->setInstructions(
        QStringLiteral("Immettere una o pi\u00F9 parole consecutive presenti nella scheda in elenco da "
                       "cercare e premere il pulsante Trova.\n"
                       "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare "
                       "di nuovo clic su Trova.\n"
                       "Richiamare i dati di una scheda selezionandola con un clic."));
    // The import area is built here; this must happen before txtQuant is used below, because
    // buildImportArea creates it.
    panContainer->extraArea()->addWidget(buildImportArea());
    // The details follow the selection, whether a click, the keyboard or "Trova" moved it.
    connect(panContainer->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, panContainer] {
                if (const auto line = panContainer->selectedLine())
                    lineChosen(*line);
            });
    // A non-empty quantity replaces the "0" that buildImportArea put in the field.
    if (!quantity.isEmpty())
        txtQuant->setText(quantity);
}

QWidget *TfrmImportaMagazzino::buildImportArea()
{
    auto *group = new QGroupBox(QStringLiteral("Articolo da importare"), this);
    group->setObjectName(QStringLiteral("grpImporta"));

    lblCodice = detail(QStringLiteral("lblCodice"), group);
    lblDescrizione = detail(QStringLiteral("lblDescrizione"), group);
    lblDescrizione->setMinimumWidth(300);
    lblGiacenza = detail(QStringLiteral("lblGiacenza"), group);
    lblCosto = hiddenLabel(QStringLiteral("lblCosto"), group);
    lblValore = hiddenLabel(QStringLiteral("lblValore"), group);
    lblPosizione = hiddenLabel(QStringLiteral("lblPosizione"), group);

    txtQuant = new QLineEdit(QStringLiteral("0"), group);
    txtQuant->setObjectName(QStringLiteral("txtQuant"));
    // Six characters at most; the field's width is measured on seven zeros plus 18 pixels.
    txtQuant->setMaxLength(6);
    txtQuant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtQuant->setFixedWidth(QFontMetrics(txtQuant->font()).horizontalAdvance(QStringLiteral("0000000")) + 18);
    txtQuant->installEventFilter(KeyFilter::create(KeyRule::DigitsComma, txtQuant));
    LeaveRule::install(txtQuant, ItemImport::leaveQuantity);
    highlighter()->watch(txtQuant);
    auto *quantCaption = new QLabel(QStringLiteral("Quantit\u00E0 da scaricare:"), group);
    quantCaption->setBuddy(txtQuant);

    btnNonAggiornare =
        DialogParts::button(QStringLiteral("btnNonAggiornare"), QStringLiteral("document-import"),
                            QStringLiteral("Importa articolo senza aggiornare giacenza"), group);
    btnAggiorna = DialogParts::button(QStringLiteral("btnAggiorna"), QStringLiteral("document-import"),
                                      QStringLiteral("Importa articolo e aggiorna giacenza"), group);
    connect(btnNonAggiornare, &QPushButton::clicked, this, &TfrmImportaMagazzino::btnNonAggiornareClick);
    connect(btnAggiorna, &QPushButton::clicked, this, &TfrmImportaMagazzino::btnAggiornaClick);
    // In the dialog's enter chain, btnAggiorna becomes the target of txtQuant.
    enterChain()->setTarget(txtQuant, btnAggiorna);

    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const auto caption = [group](const char *text) { return new QLabel(QString::fromUtf8(text), group); };
    grid->addWidget(caption("Codice articolo:"), 0, 0, Qt::AlignRight);
    grid->addWidget(lblCodice, 0, 1);
    grid->addWidget(caption("Giacenza attuale:"), 0, 2, Qt::AlignRight);
    grid->addWidget(lblGiacenza, 0, 3);
    grid->addWidget(caption("Descrizione:"), 1, 0, Qt::AlignRight);
    grid->addWidget(lblDescrizione, 1, 1, 1, 3);
    grid->addWidget(quantCaption, 2, 0, Qt::AlignRight);
    grid->addWidget(txtQuant, 2, 1, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->setSpacing(10);
    buttons->addWidget(btnNonAggiornare);
    buttons->addWidget(btnAggiorna);
    // The buttons share row 2 with the quantity and span columns 2 and 3.
    grid->addLayout(buttons, 2, 2, 1, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    return group;
}

void TfrmImportaMagazzino::opening()
{
    // With the selection cleared, hasChoice stays false until the user picks a line again.
    resultsPanel()->list()->selectionModel()->clear();
    resultsPanel()->startKeywordSearch();
}

void TfrmImportaMagazzino::lineChosen(const ListText::Line &line)
{
    // The record of the chosen line itself, read at its own position: two items with equal
    // lines stay apart. One that cannot be read (or is gone) ends the import as the buttons' reads
    // do: the details of the line chosen before must not stay beside this one, where an update
    // would unload that other item.
    std::optional<QByteArray> item;
    try {
        item = ItemImport::read(m_path, line.position);
    } catch (const ArchiveError &) {
    }
    if (!item) {
        failAndClose();
        return;
    }
    const ItemImport::Details d = ItemImport::details(*item);
    lblCodice->setText(d.codice);
    lblDescrizione->setText(d.descrizione);
    lblGiacenza->setText(d.giacenza);
    lblCosto->setText(d.costo);
    lblValore->setText(d.valore);
    // The position is written last. Once it is set, the labels together describe the item read at
    // that position.
    lblPosizione->setText(QString::number(line.position));
}

bool TfrmImportaMagazzino::hasChoice() const
{
    // Both are needed: a line is selected, and an item has been loaded for a selection, so the
    // position label is not empty.
    return resultsPanel()->selectedLine() && !lblPosizione->text().isEmpty();
}

void TfrmImportaMagazzino::btnAggiornaClick()
{
    if (!hasChoice()) {
        env().messages->show(this, MessageKind::Warning, noChoiceWarning());
        return;
    }
    StockUnload::Result result;
    try {
        // The position comes from the hidden label and the quantity from the field as typed; an
        // archive error closes the dialog with a warning.
        result = StockUnload::unload(m_path, lblPosizione->text().toLongLong(), txtQuant->text());
    } catch (const ArchiveError &) {
        failAndClose();
        return;
    }
    switch (result.outcome) {
    case StockUnload::Outcome::AboveStock:
        // Shown with the stock stored now, which the comparison used.
        lblGiacenza->setText(ItemImport::details(result.item).giacenza);
        env().messages->show(this, MessageKind::Warning, aboveStockWarning());
        return;
    case StockUnload::Outcome::NotPositive:
        env().messages->show(this, MessageKind::Warning, notPositiveWarning());
        txtQuant->setFocus(Qt::OtherFocusReason);
        txtQuant->selectAll();
        return;
    // Unreadable closes the window without the archive warning that NoSuchRecord shows.
    case StockUnload::Outcome::Unreadable:
        closeWindow();
        return;
    case StockUnload::Outcome::NoSuchRecord:
        failAndClose();
        return;
    case StockUnload::Outcome::Done:
        break;
    }
    // After the unload, the labels show the new stock and value, and the copied line takes the
    // unloaded quantity and the item's position.
    const ItemImport::Details d = ItemImport::details(result.item);
    lblGiacenza->setText(d.giacenza);
    lblValore->setText(d.valore);
    m_imported = ItemImport::lineCopy(result.item);
    m_imported->quantita = result.quantita;
    m_imported->position = lblPosizione->text().toLongLong();
    closeWindow();
}

void TfrmImportaMagazzino::btnNonAggiornareClick()
{
    if (!hasChoice()) {
        env().messages->show(this, MessageKind::Warning, noChoiceWarning());
        return;
    }
    std::optional<QByteArray> item;
    try {
        // The item is read again at the stored position, so the line copies the record as it is
        // now rather than as it was when it was selected.
        item = ItemImport::read(m_path, lblPosizione->text().toLongLong());
    } catch (const ArchiveError &) {
        failAndClose();
        return;
    }
    if (!item) {
        failAndClose();
        return;
    }
    // Unlike btnAggiornaClick, this sets neither quantita nor position on the copy.
    m_imported = ItemImport::lineCopy(*item);
    closeWindow();
}

void TfrmImportaMagazzino::failAndClose()
{
    // Nothing goes into the quote line; a stock already written stays written.
    env().messages->show(this, MessageKind::Warning, CardMessages::archiveAccess());
    closeWindow();
}

std::optional<ItemImport::LineCopy> TfrmImportaMagazzino::importInto(const QString &archivePath,
                                                                     const QString &modeTag,
                                                                     const QString &quantity, QWidget *parent)
{
    // The window lives on the stack. exec blocks until a button or cancel closes it, and then
    // imported() is read.
    TfrmImportaMagazzino window(archivePath, modeTag, quantity, parent);
    window.exec();
    return window.imported();
}
