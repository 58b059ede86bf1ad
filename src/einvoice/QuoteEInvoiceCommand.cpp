// The quote window's "Fattura elettronica": the invoice is made from the quote as stored, so a
// quote never saved, or changed since, is saved first.

#include "TfrmFatturaElettronica.h"
#include "platform/Platform.h"
#include "quotes/TfrmPreventivi.h"

void TfrmPreventivi::cmdFatturaElettronicaClick()
{
    MessageService *messages = env().messages;
    const bool stored = storedPosition().has_value();
    if (!stored || hasUnsavedChanges()) {
        const QString question =
            stored ? QStringLiteral("Il preventivo corrente \u00E8 stato modificato: per creare la fattura "
                                    "elettronica occorre prima salvarlo.\n\r\n\rSalvare il preventivo?")
                   : QStringLiteral(
                         "Il preventivo corrente non \u00E8 ancora stato salvato: per creare la fattura "
                         "elettronica occorre prima salvarlo.\n\r\n\rSalvare il preventivo?");
        if (!messages || !messages->ask(this, question))
            return;
        cmdSalvaClick();
        // A refused or failed save has already told the user why.
        if (!storedPosition() || hasUnsavedChanges())
            return;
    }
    TfrmFatturaElettronica::run(this, buffer());
}
