/*
 * Lists groups of repeated records found in a folder's archives for the duplicates command. Each
 * group is printed as one JSON line with its identifier, its text and each member's archive,
 * position and name. Exit 0 means no group was found and 1 means at least one group was printed.
 * Exit 2 means bad usage, an unreadable archive or a failed flush of standard output.
 */
#include "ToolCommands.h"
#include "core/ArchiveError.h"
#include "services/repeats/Repeats.h"

#include <QFileInfo>

using namespace ToolOutput;

int runDuplicates(const QStringList &args)
{
    if (args.size() != 1) {
        err(QStringLiteral("usage: quadrivo-tool duplicates FOLDER"));
        return 2;
    }
    if (!QFileInfo(args[0]).isDir()) {
        err(QStringLiteral("quadrivo-tool: %1 is not a folder").arg(args[0]));
        return 2;
    }
    std::vector<Repeats::Group> groups;
    try {
        groups = Repeats::groupsIn(args[0]);
    } catch (const ArchiveError &e) {
        err(QStringLiteral("quadrivo-tool: cannot read the archives: %1").arg(e.detail()));
        return 2;
    }
    for (const Repeats::Group &g : groups) {
        QStringList records;
        for (const Repeats::Member &m : g.members) {
            records << QStringLiteral("{\"archive\": %1, \"pos\": %2, \"name\": %3}")
                           .arg(jsonString(m.file), QString::number(m.position), jsonString(m.name));
        }
        out(QStringLiteral("{\"identifier\": %1, \"text\": %2, \"records\": [%3]}")
                .arg(jsonString(g.identifier), jsonString(g.text), records.join(QStringLiteral(", "))));
    }
    if (std::fflush(stdout) != 0)
        return 2;
    return groups.empty() ? 0 : 1;
}
