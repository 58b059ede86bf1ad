/*
 * Builds the two Italian warnings about the issuer data in Taccuino.ini and writes that data,
 * warning the user when the write fails; save() is the only function that acts.
 */
#include "IssuerSettings.h"

#include "platform/Platform.h"

namespace IssuerSettings {

QString saveFailedMessage()
{
    return QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente nel file "
                          "Taccuino.ini.\n\r\n\rVerificare che la cartella del programma sia accessibile in "
                          "scrittura: i dati non salvati andranno reinseriti alla prossima apertura.");
}

QString readFailedMessage(const QString &why)
{
    // The reason is put in place of %1 inside the parentheses, so it should read as a short phrase
    // within the sentence.
    return QStringLiteral("Attenzione: non è stato possibile leggere i dati della Ditta emittente dal file "
                          "Taccuino.ini (%1).\n\r\n\rI campi della Ditta emittente restano vuoti e il file "
                          "non viene toccato: alla chiusura vengono salvati soltanto i dati inseriti ora.")
        .arg(why);
}

bool save(QWidget *parent, const Taccuino::IssuerTexts &texts, Taccuino::IssuerKeys keys)
{
    // The file is resolved in the program folder; only the result of writeIssuer decides between
    // silence and the warning.
    if (Taccuino::writeIssuer(programFile(Taccuino::fileName()), texts, keys))
        return true;
    // The warning is only shown and the caller still gets false, so a closing window can go on
    // closing.
    env().messages->show(parent, MessageKind::Warning, saveFailedMessage());
    return false;
}

} // namespace IssuerSettings
