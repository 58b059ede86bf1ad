/*
 * Lists the records of one archive that match FIELD=TEXT criteria for the search command. KIND
 * picks an ArchiveKind, and each extra argument is matched against the names of that kind's search
 * fields. The resulting criteria go to ListService::search, whose lines are printed as JSON
 * through printLines. With no criterion, the search runs with an empty list.
 */
#include "ToolCommands.h"
#include "core/ArchiveError.h"
#include "services/ArchiveKinds.h"
#include "services/lists/ListService.h"

#include <QFileInfo>

using namespace ToolOutput;

namespace {

const QString kUsage = QStringLiteral("usage: quadrivo-tool search KIND FILE [FIELD=TEXT]...");

// The criterion for FIELD=TEXT, or nullopt after printing why.
std::optional<ListService::Criterion> criterionOf(const ArchiveKind &kind, const QString &arg)
{
    // Only the first = splits the name from the text, so a=b=c gives field a and text b=c.
    const qsizetype eq = arg.indexOf(u'=');
    const QString name = eq < 0 ? arg : arg.left(eq);
    QStringList known;
    for (const SearchCriterion &c : kind.search.criteria) {
        const QString field = kind.layout->name(c.field);
        // eq > 0 rejects both a missing = and an empty name such as =x; these fall through to the
        // unknown-field message, which lists the known names.
        if (eq > 0 && field == name)
            return ListService::Criterion{c.field, arg.mid(eq + 1)};
        known << field;
    }
    err(QStringLiteral("quadrivo-tool: unknown search field '%1' for %2 (one of %3)")
            .arg(name, kind.name, known.join(QStringLiteral(", "))));
    return std::nullopt;
}

} // namespace

int runSearch(const QStringList &args)
{
    if (args.size() < 2) {
        err(kUsage);
        return 2;
    }
    const ArchiveKind *kind = ArchiveKinds::byName(args[0]);
    if (!kind) {
        err(QStringLiteral(
                "quadrivo-tool: unknown kind '%1' (customers, suppliers, items, deadlines or quotes)")
                .arg(args[0]));
        return 2;
    }
    const QString &file = args[1];
    std::vector<ListService::Criterion> criteria;
    for (const QString &arg : args.mid(2)) {
        const auto criterion = criterionOf(*kind, arg);
        if (!criterion)
            return 2;
        criteria.push_back(*criterion);
    }
    // Criteria are checked before the file, so a bad field is reported even when FILE is a folder.
    if (QFileInfo(file).isDir()) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1 is a folder").arg(file));
        return 2;
    }

    ListText::Lines lines;
    try {
        lines = ListService::search(*kind, file, criteria);
    } catch (const ArchiveError &e) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1").arg(e.detail()));
        return 2;
    }
    printLines(lines);
    return std::fflush(stdout) == 0 ? 0 : 2;
}
