/*
 * Prints a summary list or an inventory of an archive as JSON lines through printLines. The list
 * command resolves NAME with SummaryLists::byName and reads FILE with that member's kind layout.
 * The inventory command takes FILE and an optional TYPE, and adds a closing JSON line with the
 * selected type, total, line count and unreadable record positions. Both refuse a folder, turn an
 * ArchiveError into exit 2, and exit 2 when flushing standard output fails.
 */
#include "ToolCommands.h"
#include "core/ArchiveError.h"
#include "services/lists/SummaryLists.h"
#include "warehouse/Inventory.h"
#include "warehouse/MagazzinoRecord.h"

#include <QFileInfo>
#include <cstdio>

using namespace ToolOutput;

namespace {

// Gives the list names in SummaryLists::all order, joined for the usage and unknown-name messages.
QString listNames()
{
    QStringList names;
    for (const SummaryLists::Member &m : SummaryLists::all())
        names << m.list->name;
    return names.join(QStringLiteral(", "));
}

// A folder or an unreadable file gives the reason; a missing archive is an empty list.
bool readable(const QString &file)
{
    if (QFileInfo(file).isDir()) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1 is a folder").arg(file));
        return false;
    }
    return true;
}

} // namespace

int runList(const QStringList &args)
{
    if (args.size() != 2) {
        err(QStringLiteral("usage: quadrivo-tool list NAME FILE (NAME one of %1)").arg(listNames()));
        return 2;
    }
    const SummaryLists::Member member = SummaryLists::byName(args[0]);
    if (!member.list) {
        err(QStringLiteral("quadrivo-tool: unknown list '%1' (one of %2)").arg(args[0], listNames()));
        return 2;
    }
    if (!readable(args[1]))
        return 2;
    ListText::Lines lines;
    try {
        lines = SummaryLists::collect(*member.list, *member.kind->layout, args[1]);
    } catch (const ArchiveError &e) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1").arg(e.detail()));
        return 2;
    }
    printLines(lines);
    return std::fflush(stdout) == 0 ? 0 : 2;
}

int runInventory(const QStringList &args)
{
    // One or two arguments: FILE alone, or FILE and TYPE.
    if (args.size() < 1 || args.size() > 2) {
        err(QStringLiteral("usage: quadrivo-tool inventory FILE [TYPE]"));
        return 2;
    }
    if (!readable(args[0]))
        return 2;
    Inventory::Result result;
    try {
        // args.value(1) gives an empty text when no TYPE was passed.
        result = Inventory::build(args[0], args.value(1));
    } catch (const ArchiveError &e) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1").arg(e.detail()));
        return 2;
    }
    printLines(result.lines);
    QStringList unreadable;
    for (qint64 position : result.unreadable)
        unreadable << QString::number(position);
    out(QStringLiteral("{\"type\": %1, \"total\": %2, \"count\": %3, \"unreadable\": [%4]}")
            .arg(jsonString(result.selectedType), jsonString(result.total))
            .arg(result.lines.size())
            .arg(unreadable.join(QStringLiteral(", "))));
    return std::fflush(stdout) == 0 ? 0 : 2;
}
