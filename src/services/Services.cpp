/*
 * Registers the services in one call: card printing, search, summary lists and quote output. It
 * then adds a cmdEsporta command to the cards of each archive kind that has an export member.
 * Kinds without an export member get no command here.
 */
#include "Services.h"

#include "ArchiveKinds.h"
#include "quotes/QuoteOutputDialog.h"
#include "services/cardprint/CardPrintCommands.h"
#include "services/export/ExportMembers.h"
#include "services/export/ExportWindow.h"
#include "services/lists/SummaryListServices.h"
#include "services/search/SearchServices.h"
#include "shell/card/CardServices.h"
#include "shell/card/CardWindow.h"

void registerServices()
{
    CardPrint::registerServices();
    registerSearchServices();
    registerSummaryListServices();
    QuoteOutput::registerServices();
    for (const ArchiveKind *kind : ArchiveKinds::all()) {
        if (const ExportMember *member = ExportMembers::forKind(kind->name))
            CardServices::add(kind->name, QStringLiteral("cmdEsporta"), [member](CardWindow &card) {
                ExportWindow::openForArchive(&card, *member, card.archivePath());
            });
    }
}
