/*
 * Builds the customer card on the shared contact-card base for Clienti fields. The constructor
 * runs in a fixed order: it hands the base the customers kind's card configuration, a list of
 * fields and the name "clienti", then adds the commands, the sections, the attachment fields and
 * the surname and name requirements, and calls finishCard last, after everything else is in place.
 * addSections lays the sections out on the base's two-column content grid. Two option sets are
 * shared by several fields: kRestricted for key filtering only, and a local one that also trims
 * and upper-cases codes.
 */
#include "TfrmClienti.h"

#include "ClientiRecord.h"
#include "services/KindCard.h"
#include "shell/card/CardSection.h"

#include <QGridLayout>

using namespace Clienti;

namespace {

// Used by most free-text fields of the first section. It filters keys only and applies no text
// rule, unlike the options that also pass a TextRuleSets value.
const FieldOptions kRestricted(KeyRule::Restricted);

} // namespace

AreaWindow *createTfrmClienti(QWidget *parent)
{
    // The card is created with the given parent and handed back to the start-up code as an
    // AreaWindow.
    return new TfrmClienti(parent);
}

TfrmClienti::TfrmClienti(QWidget *parent)
    : ContactCardOf(kindCardConfig(customersKind()),
                    {Email, CodFisc, Carta, ScadeCarta, PartitaIva, Iban, File01, Desc03},
                    QStringLiteral("clienti"), parent)
{
    setObjectName(QStringLiteral("TfrmClienti"));
    // The text offers the list of customers marked to be contacted again. The Ricontatta check box
    // added in addSections is what sets that mark.
    addCommands(customersKind(), QStringLiteral("Visualizza l'elenco dei Clienti da ricontattare."));
    addSections();
    addAttachmentFields();
    // Saving is refused until Cognome is filled, and this message is shown. Nome gets the same
    // rule just below.
    addMandatory(Cognome,
                 QStringLiteral(
                     "Attenzione: per salvare la scheda \u00E8 necessario indicare il cognome del cliente."));
    addMandatory(
        Nome,
        QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il nome del cliente."));
    finishCard();
}

void TfrmClienti::addSections()
{
    // Both columns get the same stretch, so the two columns of sections share the card's extra
    // width equally.
    contentGrid()->setColumnStretch(0, 1);
    contentGrid()->setColumnStretch(1, 1);

    addSection(QStringLiteral("Dati anagrafici e residenza"), 0, 0)
        ->row()
        .edit(Cognome, QStringLiteral("Cognome:"), kRestricted)
        .edit(Nome, QStringLiteral("Nome:"), kRestricted)
        .row()
        .edit(Ditta, QStringLiteral("Denominazione Ditta:"), KeyRule::RestrictedAmpersand)
        .edit(Sesso, QStringLiteral("Sesso:"), {KeyRule::Free, TextRuleSets::Upper})
        .row()
        .edit(Recapito, QStringLiteral("Telefono preferenziale:"), kRestricted)
        .row()
        .edit(IndirizzoRes, QStringLiteral("Residente in Via / Piazza e numero civico:"), kRestricted)
        .row()
        .province(ProvRes, QStringLiteral("Prov."), {KeyRule::Restricted, TextRuleSets::TrimUpperAlsoOnLeave})
        .edit(ComuneRes, QStringLiteral("Comune di residenza:"), kRestricted)
        .edit(CapRes, QStringLiteral("CAP:"), {KeyRule::Digits, TextRuleSets::TrimUpper})
        .row()
        .edit(DataNasc, QStringLiteral("Data di nascita:"))
        .edit(ComuneNasc, QStringLiteral("Comune di nascita:"))
        .province(ProvNasc, QStringLiteral("Prov."), {KeyRule::Free, TextRuleSets::TrimUpperAlsoOnLeave});

    // This section is kept in a variable because addEmail adds to it after the chain. The chain
    // ends by opening a new row for that.
    auto *phones = addSection(QStringLiteral("Telefoni ed e-mail"), 1, 0);
    phones->row()
        .edit(TelCasa, QStringLiteral("Tel. casa:"))
        .edit(TelUff, QStringLiteral("Tel. ufficio:"))
        .row()
        .edit(TelCel, QStringLiteral("Tel. cellulare:"))
        .row()
        .edit(Pec, QStringLiteral("Indirizzo PEC:"), {KeyRule::Restricted, TextRuleSets::Trim})
        .row();
    addEmail(phones);

    // Trims and upper-cases as well as restricting keys. It is passed to the fiscal rows and
    // reused for CodiceDest in the last section.
    const FieldOptions code{KeyRule::Restricted, TextRuleSets::TrimUpper};
    addFiscalRows(addSection(QStringLiteral("Dati fiscali e di pagamento"), 0, 1), code);

    addSection(QStringLiteral("Documento di riconoscimento e interessi"), 1, 1)
        ->row()
        .edit(TipoPat, QStringLiteral("Tipo documento:"))
        .edit(NumPat, QStringLiteral("Numero:"))
        .row()
        .edit(EnteRil, QStringLiteral("Ente di rilascio:"))
        .row()
        .edit(DataRil, QStringLiteral("Data di rilascio:"))
        .edit(DataSca, QStringLiteral("Data di scadenza:"))
        .row()
        .edit(Conducente, QStringLiteral("Prodotti e servizi di interesse:"));

    // This section takes two more numbers than the others. It holds the Ricontatta flag that the
    // card's command refers to.
    addSection(QStringLiteral("Questioni in sospeso e note"), 2, 0, 1, 2)
        ->row()
        .edit(Questioni, QStringLiteral("Questioni in sospeso:"))
        .check(Ricontatta, QStringLiteral("Da ricontattare"),
               QStringLiteral("Annota che il cliente \u00E8 da ricontattare per questioni in sospeso."))
        .row()
        .edit(Note, QStringLiteral("Note:"))
        .row()
        .edit(CodiceDest, QStringLiteral("Codice Destinatario (7 caratteri):"), code);
}
