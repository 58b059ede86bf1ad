#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Which snapshots to remove once a new one is complete: every one but the `keepLast` newest and
// the newest of each of the `keepMonths` calendar months up to this one. Snapshots taken before a
// restore are never removed and do not count.
namespace Backup {

struct Kept
{
    QString name;
    QDateTime time;
    bool beforeRestore = false;
};

QStringList toRemove(const QList<Kept> &snapshots, int keepLast, int keepMonths, const QDate &today);

} // namespace Backup
