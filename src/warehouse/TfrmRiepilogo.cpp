/*
 * Builds and fills the inventory list dialog. The constructor adds a heading row for the selected
 * type and a bold total beside the results panel's summary. Each opening() resets the labels,
 * builds the inventory from the archive under a busy cursor and hands the lines to the panel. An
 * ArchiveError while building marks the list incomplete: the running total reached is shown with a
 * warning instead of the count, and keyword search is not started. print() reads the title and
 * total back from the labels, so it prints what the last opening put there, and done() empties the
 * panel before closing.
 */
#include "TfrmRiepilogo.h"

#include "Inventory.h"
#include "core/ArchiveError.h"
#include "platform/Platform.h"
#include "reports/ListReport.h"
#include "services/lists/ResultsPanel.h"
#include "shell/DialogParts.h"
#include "shell/Help.h"
#include "shell/ShellLook.h"
#include "shell/card/CardMessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Makes a label with the given object name and text, in the label's own font made bold; callers
// that want it larger scale that font afterwards.
QLabel *boldLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

TfrmRiepilogo::TfrmRiepilogo(const QString &archivePath, const QString &type, QWidget *parent)
    : RecordListDialog({.window = QStringLiteral("TfrmRiepilogo"),
                        .caption = QStringLiteral(" Quadrivo - Inventario Merce"),
                        .report = true,
                        .printCaption = QStringLiteral("Stampa inventario")},
                       parent),
      m_path(archivePath), m_type(type)
{
    buildTypeRow();
    buildTotal();
    resultsPanel()->setEmptyListKind(MessageKind::Information);
    connect(resultsPanel()->helpButton(), &QToolButton::clicked, this,
            [this] { Help::show(this, HelpPage::Inventario); });
}

void TfrmRiepilogo::buildTypeRow()
{
    lblTipologia = new QLabel(QStringLiteral("Tipologia selezionata:"), this);
    lblTipologia->setObjectName(QStringLiteral("lblTipologia"));
    titTipologia = boldLabel(QStringLiteral("titTipologia"), QString(), this);
    QFont big = titTipologia->font();
    // The selected type is drawn at 1.3 times the bold font's point size, so for a 10 pt base it
    // shows at 13 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    titTipologia->setFont(big);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(lblTipologia);
    typeRow->addWidget(titTipologia);
    typeRow->addStretch();
    addHeading(typeRow);
}

void TfrmRiepilogo::buildTotal()
{
    infValore = boldLabel(QStringLiteral("infValore"), QStringLiteral("Valore totale:"), this);
    lblTotale = boldLabel(QStringLiteral("lblTotale"), QString(), this);
    QFont big = lblTotale->font();
    // One enlarged font (1.4 times) is set on both the caption and the amount so they line up in
    // size; only the amount gets the alert colour below.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    lblTotale->setFont(big);
    infValore->setFont(big);
    ShellLook::setTextColour(lblTotale, ShellLook::Palette::alert);
    resultsPanel()->summaryArea()->addWidget(infValore);
    resultsPanel()->summaryArea()->addWidget(lblTotale);
}

QStringList TfrmRiepilogo::lines() const
{
    return resultsPanel()->texts();
}

void TfrmRiepilogo::opening()
{
    ResultsPanel *panel = resultsPanel();
    panel->forgetKeyword();
    // The total and count are reset before building, so the previous opening's figures never show
    // while the new list is read or after it fails.
    lblTotale->setText(QStringLiteral("0,00"));
    panel->countLabel()->clear();
    Inventory::Result result;
    bool complete = true;
    {
        // The busy cursor lives only for this block; the catch is inside it, so the cursor is
        // restored on a failed build as well.
        const DialogParts::BusyCursor busy;
        try {
            Inventory::buildInto(m_path, m_type, result);
        } catch (const ArchiveError &) {
            // The list stays as far as it got; the total and count stay unfinished.
            complete = false;
            // Only the partial list left by a failure is sorted here, so the lines read so far
            // still show in order.
            result.lines.sort();
        }
    }
    titTipologia->setText(result.selectedType);
    // The count is taken before the lines are moved into the panel, since result.lines is left
    // empty or unspecified after the move.
    const int count = int(result.lines.size());
    panel->setLines(std::move(result.lines));
    setComplete(complete);
    if (!complete) {
        lblTotale->setText(result.runningTotal);
        panel->countLabel()->setText(
            QStringLiteral("Inventario incompleto: l'archivio non \u00E8 stato letto per intero."));
        env().messages->show(this, MessageKind::Warning, CardMessages::incompleteList());
        return;
    }
    lblTotale->setText(result.total);
    panel->countLabel()->setText(QStringLiteral("Il presente inventario contiene %1 articoli.").arg(count));
    panel->startKeywordSearch();
    // The warning text comes from the number of unreadable entries; an empty text means there is
    // nothing to tell and no message is shown.
    const QString warning = Inventory::unreadableWarning(int(result.unreadable.size()));
    if (!warning.isEmpty())
        env().messages->show(this, MessageKind::Warning, warning);
}

void TfrmRiepilogo::print()
{
    ListReport::print(this, Inventory::printTitle(titTipologia->text()), lines(),
                      Inventory::closingLines(lblTotale->text()));
}

void TfrmRiepilogo::done(int result)
{
    // The panel's lines are dropped on closing, so the dialog keeps no list between showings; the
    // next opening() builds it again.
    resultsPanel()->setLines({});
    RecordListDialog::done(result);
}
