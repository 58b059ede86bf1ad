// Warehouse items imported into the quote lines, and the stock those imports took, which goes
// back to the warehouse if the user leaves a quote that was never saved after them.
#include "TfrmPreventivi.h"
#include "core/ArchiveError.h"
#include "core/Numbers.h"
#include "core/TextField.h"
#include "platform/Platform.h"
#include "quotes/TfrmImportaMagazzino.h"
#include "services/ArchiveKinds.h"
#include "warehouse/StockUnload.h"

#include <QLineEdit>
#include <algorithm>
#include <utility>

using Preventivi::Column;
using Preventivi::lineField;

namespace {

QString itemsPath()
{
    return programFile(ArchiveKinds::get(ArchiveKindId::Items).fileName);
}

QString stockBackQuestion()
{
    return QStringLiteral(
        "Attenzione: il preventivo non \u00E8 stato salvato, ma l'importazione degli articoli ha scaricato "
        "merce dal magazzino.\n\r\n\rRimettere in giacenza le quantit\u00E0 scaricate?");
}

QString stockBackFailed(const QStringList &codes)
{
    return QStringLiteral(
               "Attenzione: non \u00E8 stato possibile rimettere in giacenza la merce dei seguenti "
               "articoli: %1.\n\r\n\rAggiornare la giacenza dalla scheda dell'articolo.")
        .arg(codes.join(QStringLiteral(", ")));
}

} // namespace

void TfrmPreventivi::importIntoLine(int line)
{
    const QString nn = QStringLiteral("%1").arg(line, 2, 10, QChar(u'0'));
    const QString quantity = TextField::trim(fieldText(lineField(Column::Quant, line)));
    const auto imported =
        TfrmImportaMagazzino::importInto(itemsPath(), QStringLiteral("pre_art_") + nn, quantity, this);
    if (!imported)
        return;
    setFieldText(lineField(Column::Codice, line), imported->codice);
    setFieldText(lineField(Column::Desc, line), imported->descrizione);
    setFieldText(lineField(Column::Prezzo, line), imported->prezzo);
    if (!imported->quantita.isEmpty()) {
        // The quote bills what left the warehouse.
        setFieldText(lineField(Column::Quant, line), imported->quantita);
        m_unloaded.append({imported->position, imported->codice, imported->quantita});
    }
    // Written into the line as if typed: no amount or total may disagree with the new figures.
    emptyLineAmount(line);
    emptyTotals();
}

void TfrmPreventivi::afterSave()
{
    m_unloaded.clear();
}

void TfrmPreventivi::leavingCard()
{
    if (m_unloaded.isEmpty())
        return;
    const QList<Unloaded> unloaded = std::exchange(m_unloaded, {});
    MessageService *messages = env().messages;
    if (!messages || !messages->ask(this, stockBackQuestion()))
        return;

    // One read and write per item, with everything the imports took from it.
    QList<Unloaded> perItem;
    for (const Unloaded &u : unloaded) {
        auto same = std::find_if(perItem.begin(), perItem.end(), [&](const Unloaded &p) {
            return p.position == u.position && p.codice == u.codice;
        });
        if (same == perItem.end()) {
            perItem.append(u);
            continue;
        }
        const std::optional<long double> sum = Numbers::parse(same->quantita);
        const std::optional<long double> more = Numbers::parse(u.quantita);
        if (sum && more)
            same->quantita = Numbers::numericForm(*sum + *more);
        else
            perItem.append(u);
    }
    QStringList failed;
    for (const Unloaded &item : std::as_const(perItem)) {
        bool done = false;
        try {
            done = StockUnload::putBack(itemsPath(), item.position, item.codice, item.quantita);
        } catch (const ArchiveError &) {
        }
        if (!done)
            failed << item.codice;
    }
    if (!failed.isEmpty())
        notify(MessageKind::Warning, stockBackFailed(failed));
}
