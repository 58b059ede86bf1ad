/*
 * Builds summary lists without any window. all pairs each archive kind with each of its lists, and
 * byName looks one up. collect scans an archive with the list's selection test and line builder,
 * then sorts when the list asks. flagIs and atMost build those selection tests.
 */
#include "SummaryLists.h"

#include "core/Numbers.h"
#include "core/RecordLayout.h"
#include "core/Win1252.h"
#include "services/ArchiveKinds.h"

namespace SummaryLists {

std::vector<Member> all()
{
    std::vector<Member> members;
    for (const ArchiveKind *kind : ArchiveKinds::all()) {
        for (const SummaryList &list : kind->lists)
            members.push_back({kind, &list});
    }
    return members;
}

Member byName(QStringView name)
{
    // The full vector is rebuilt on every call. The first list with the name wins, and a miss
    // returns a pair of nulls.
    for (const Member &m : all()) {
        if (m.list->name == name)
            return m;
    }
    return {nullptr, nullptr};
}

ListText::Lines collect(const SummaryList &list, const RecordLayout &layout, const QString &path)
{
    ListText::Lines lines;
    collectInto(list, layout, path, lines);
    if (list.sorted)
        lines.sort();
    return lines;
}

void collectInto(const SummaryList &list, const RecordLayout &layout, const QString &path,
                 ListText::Lines &lines)
{
    ListService::scanInto(path, layout, list.select, ListService::linesOf(list.line), lines);
}

std::function<bool(const RecordView &)> flagIs(int field, const QString &text)
{
    return
        [field, bytes = Win1252::encode(text)](const RecordView &view) { return view.raw(field) == bytes; };
}

std::function<bool(const RecordView &)> atMost(int field, int limit)
{
    // Both fields are parsed for each record: 3 against 5 passes, 5 against 3 fails, and either
    // one unreadable leaves the record out.
    return [field, limit](const RecordView &view) {
        const auto value = Numbers::parse(view.text(field));
        const auto most = Numbers::parse(view.text(limit));
        return value && most && *value <= *most;
    };
}

} // namespace SummaryLists
