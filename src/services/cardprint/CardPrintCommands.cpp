/*
 * Runs a card's print, preview and PDF commands: each one prepares the card report anew from the
 * card's shown texts and the clock's current time, then hands it to the report service.
 */
#include "CardPrintCommands.h"

#include "CardPrintReport.h"
#include "shell/TMisc.h"
#include "shell/card/CardWindow.h"

#include <stdexcept>

namespace CardPrint {

namespace {

PreparedReport prepared(const CardWindow &card, const Layout &layout)
{
    return prepare(layout, shownCard(card), env().clock->now());
}

} // namespace

Record shownCard(const CardWindow &card)
{
    // A record in the card's own layout with each field set to its control's shown text, so
    // unsaved edits print too.
    Record record(card.recordLayout());
    for (int field = 0; field < record.layout().fieldCount(); ++field)
        record.setText(field, card.shownText(field));
    return record;
}

void print(CardWindow &card, const Layout &layout)
{
    // A print failure that arrives as std::runtime_error becomes a warning showing its text;
    // preview catches nothing here.
    try {
        env().reports->print(&card, prepared(card, layout));
    } catch (const std::runtime_error &e) {
        env().messages->show(&card, MessageKind::Warning, QString::fromUtf8(e.what()));
    }
}

void preview(CardWindow &card, const Layout &layout)
{
    env().reports->preview(&card, prepared(card, layout));
}

QString pdfSuccessQuestion()
{
    return QStringLiteral("L'esportazione della scheda in PDF \u00E8 terminata con successo.\r\n\r\n"
                          "Si vuole aprire il file?");
}

QString pdfFailureWarning()
{
    return QStringLiteral("Attenzione: il sistema non permette di creare il file PDF.\n\r\n\r"
                          "Accertarsi che il file non sia aperto in un altro programma e di possedere i "
                          "privilegi di scrittura nella cartella di installazione del programma.");
}

void exportPdf(CardWindow &card, const Layout &layout)
{
    const QString path = programFile(layout.pdfFile);
    // A file that could not be written is never announced as done; the earlier one stays whole.
    if (!env().reports->writePdf(prepared(card, layout), path)) {
        env().messages->show(&card, MessageKind::Warning, pdfFailureWarning());
        return;
    }
    // The file opens only when the user answers yes; the path is quoted as in the attachment
    // window.
    if (env().messages->ask(&card, pdfSuccessQuestion()))
        TMisc::Open(u'"' + path + u'"');
}

} // namespace CardPrint
