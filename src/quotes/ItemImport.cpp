/*
 * Turns warehouse item records into the import window's list lines, detail texts and quote-line
 * copies, and reads one item by its position. search() walks the archive through ListService and
 * hands each matching record to lineOf(). details() and lineCopy() work on the raw bytes of a
 * single record, such as those read() returns.
 */
#include "ItemImport.h"

#include "core/Archive.h"
#include "core/Numbers.h"
#include "core/TextField.h"
#include "warehouse/MagazzinoRecord.h"

using namespace Magazzino;

namespace ItemImport {

QString lineOf(const RecordView &item)
{
    QString line = ListText::fix(item.text(Codice), 30);
    line += QStringLiteral("  ") + ListText::fix(item.text(Descrizione), 45);
    line += QStringLiteral("  Prezzo: ") + ListText::fix(item.text(Prezzo), 15);
    line += QStringLiteral("  Giacenza: ") + item.text(Giacenza);
    // Every trailing character with a code up to 32 is cut, so an empty Giacenza leaves the line
    // ending in "Giacenza:" without the space.
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).unicode() <= 32)
        --end;
    line.truncate(end);
    return line;
}

ListText::Lines search(const QString &path, const std::vector<ListService::Criterion> &criteria)
{
    return ListService::collect(path, Magazzino::layout(), ListService::matchAll(criteria),
                                [](const RecordView &view, qint64 position, ListText::Lines &lines) {
                                    lines.add(position, lineOf(view));
                                });
}

Details details(const QByteArray &item)
{
    return {fieldText(item, Codice), fieldText(item, Descrizione), fieldText(item, Giacenza),
            fieldText(item, Costo), fieldText(item, Valore)};
}

LineCopy lineCopy(const QByteArray &item)
{
    // The quantity and position stay blank and zero here; this copy takes nothing from stock.
    return {fieldText(item, Codice), fieldText(item, Descrizione), fieldText(item, Prezzo), {}, 0};
}

QString leaveQuantity(const QString &text)
{
    // The trim is used only for the test: blank text is returned untouched, spaces included.
    if (TextField::trim(text).isEmpty())
        return text;
    return Numbers::roundedForm(text, 4).value_or(QStringLiteral("0"));
}

std::optional<QByteArray> read(const QString &path, qint64 position)
{
    // The archive is opened with the layout's record size, so `position` is read in whole records.
    const auto loaded = Archive(path, Magazzino::layout().recordSize()).readAt(position);
    if (!loaded)
        return std::nullopt;
    return loaded->bytes;
}

} // namespace ItemImport
