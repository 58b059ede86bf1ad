/*
 * Builds the supplier card. The constructor hands ContactCardOf the suppliers' kind configuration,
 * the record's handles for the shared contact fields and the attachment mode. It then adds the
 * commands, the sections, the hidden attachment fields and the mandatory Ditta rule, in that
 * order, ending with finishCard. The sections sit on a two-column content grid.
 */
#include "TfrmFornitori.h"

#include "FornitoriRecord.h"
#include "services/KindCard.h"
#include "shell/card/CardSection.h"

#include <QGridLayout>

using namespace Fornitori;

namespace {

// Codes such as the tax code and IBAN accept any storable character and are trimmed and
// upper-cased.
const FieldOptions kCode{KeyRule::Free, TextRuleSets::TrimUpper};

} // namespace

AreaWindow *createTfrmFornitori(QWidget *parent)
{
    return new TfrmFornitori(parent);
}

TfrmFornitori::TfrmFornitori(QWidget *parent)
    : ContactCardOf(kindCardConfig(suppliersKind()),
                    {Email, CodFisc, Carta, ScadeCarta, PartitaIva, Iban, File01, Desc03},
                    QStringLiteral("fornitori"), parent)
{
    setObjectName(QStringLiteral("TfrmFornitori"));
    // Gives ContactCard the kind that validateSave reads, so it must come before any save.
    addCommands(suppliersKind(), QStringLiteral("Visualizza l'elenco dei fornitori da ricontattare."));
    addSections();
    addAttachmentFields();
    addMandatory(Ditta, QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare la "
                                       "denominazione della Ditta fornitrice."));
    finishCard();
}

void TfrmFornitori::addSections()
{
    // Equal stretch keeps the two section columns the same width.
    contentGrid()->setColumnStretch(0, 1);
    contentGrid()->setColumnStretch(1, 1);

    addSection(QStringLiteral("Ditta, indirizzo e pagamento"), 0, 0)
        ->row()
        .edit(Ditta, QStringLiteral("Denominazione Ditta:"))
        .row()
        .edit(Titolare, QStringLiteral("Titolare o responsabile:"))
        .row()
        .edit(Recapito, QStringLiteral("Telefono preferenziale:"))
        .row()
        .edit(IndirizzoRes, QStringLiteral("Via / Piazza e numero civico:"))
        .row()
        .province(ProvRes, QStringLiteral("Prov."), {KeyRule::Free, TextRuleSets::TrimUpperAlsoOnLeave})
        .edit(ComuneRes, QStringLiteral("Citt\u00E0:"))
        .edit(CapRes, QStringLiteral("CAP:"))
        .row()
        .edit(Pagamento, QStringLiteral("Modalit\u00E0 di pagamento:"));

    auto *phones = addSection(QStringLiteral("Telefoni, fax ed e-mail"), 1, 0);
    // The trailing row() opens the line that addEmail fills with the e-mail edit and its button.
    phones->row()
        .edit(TelCasa, QStringLiteral("Tel. casa:"))
        .edit(TelUff, QStringLiteral("Tel. ufficio:"))
        .row()
        .edit(TelCel, QStringLiteral("Tel. cellulare:"))
        .edit(Fax, QStringLiteral("Fax:"))
        .row();
    addEmail(phones);

    // The tax code and IBAN take kCode; the card number and VAT number edits are limited to
    // digits.
    addFiscalRows(addSection(QStringLiteral("Dati fiscali e di pagamento"), 0, 1), kCode);

    addSection(QStringLiteral("Articoli, offerte e ordini"), 1, 1)
        ->row()
        .edit(Articoli, QStringLiteral("Articoli forniti:"))
        .row()
        .edit(Offerte, QStringLiteral("Offerte e sconti:"))
        .row()
        .edit(Ordine, QStringLiteral("Modalit\u00E0 di ordine merce:"));

    // This section spans both columns of the third grid row.
    addSection(QStringLiteral("Questioni in sospeso e note"), 2, 0, 1, 2)
        ->row()
        .edit(Questioni, QStringLiteral("Questioni in sospeso:"))
        .check(Ricontatta, QStringLiteral("Da ricontattare"),
               QStringLiteral("Annota che il fornitore \u00E8 da ricontattare per questioni in sospeso."))
        .row()
        .edit(Note, QStringLiteral("Note:"));
}
