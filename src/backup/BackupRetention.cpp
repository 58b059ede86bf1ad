/*
 * Picks the snapshots to remove. Before-restore snapshots are never counted. The others are
 * ordered newest first, with names breaking ties. Each one past the first keepLast is removed
 * unless it is the newest one of a month within the last keepMonths calendar months.
 */
#include "BackupRetention.h"

#include <QSet>
#include <algorithm>

namespace Backup {

QStringList toRemove(const QList<Kept> &snapshots, int keepLast, int keepMonths, const QDate &today)
{
    QList<Kept> regular;
    for (const Kept &k : snapshots)
        if (!k.beforeRestore)
            regular.append(k);
    std::sort(regular.begin(), regular.end(), [](const Kept &a, const Kept &b) {
        return a.time != b.time ? a.time > b.time : a.name > b.name;
    });
    const int thisMonth = today.year() * 12 + today.month() - 1;
    QSet<int> monthsSeen;
    QStringList remove;
    for (qsizetype i = 0; i < regular.size(); ++i) {
        const QDate d = regular[i].time.toLocalTime().date();
        const int month = d.year() * 12 + d.month() - 1;
        // With keepMonths 3 in March, only January, February and March count; any later month is
        // left out.
        const bool inMonths = month <= thisMonth && month > thisMonth - keepMonths;
        // Newest first, so the first one met in a month is that month's newest.
        const bool newestOfMonth = inMonths && !monthsSeen.contains(month);
        if (inMonths)
            monthsSeen.insert(month);
        if (i >= keepLast && !newestOfMonth)
            remove.append(regular[i].name);
    }
    return remove;
}

} // namespace Backup
