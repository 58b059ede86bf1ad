/*
 * Builds a card's archive actions from its ArchiveKind. Search is always set. Export is set only
 * when the kind lists export columns. Print and preview are set only when it has card-print rows,
 * and PDF only when that layout also names a PDF file. The lambdas hold raw pointers to the card
 * and the description, so they must not run once the card is gone.
 */
#include "ArchiveCommands.h"

#include "ArchiveKind.h"
#include "services/cardprint/CardPrintCommands.h"
#include "services/export/ExportWindow.h"
#include "services/search/SearchServices.h"

ArchiveActions archiveActions(CardWindow &card, const ArchiveKind &kind)
{
    CardWindow *on = &card;
    const ArchiveKind *k = &kind; // the descriptions live as long as the program
    ArchiveActions actions;
    actions.find = [on, k] { Search::openSearch(*on, *k); };
    if (!kind.exports.columns.isEmpty())
        actions.exportArchive = [on, k] { ExportWindow::openForArchive(on, k->exports, on->archivePath()); };
    if (!kind.cardPrint.rows.isEmpty()) {
        const CardPrint::Layout *layout = &kind.cardPrint;
        actions.print = [on, layout] { CardPrint::print(*on, *layout); };
        actions.preview = [on, layout] { CardPrint::preview(*on, *layout); };
        if (!layout->pdfFile.isEmpty())
            actions.pdf = [on, layout] { CardPrint::exportPdf(*on, *layout); };
    }
    return actions;
}
