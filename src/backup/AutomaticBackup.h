#pragma once

#include "Backup.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The snapshots the program takes by itself: at the first start of each day and at closing, each
// only when something changed since the last one. A failure is kept (for the user, outside the
// program folder, which may be the very thing that failed) until it has been told once.
namespace Backup {

enum class Moment { Start, Close };

// At start: whether no snapshot was taken yet today.
bool startSnapshotDue(const QString &programFolder, const QDate &today);

// Takes the automatic snapshot of that moment (if due and something changed) and keeps its failure.
SnapshotOutcome automaticSnapshot(const QString &programFolder, Moment moment);

struct Failure
{
    QDateTime time;
    QString text;
    bool told = false; // already shown to the user
};

std::optional<Failure> lastFailure(const QString &programFolder);
void recordFailure(const QString &programFolder, const QString &text);
void markFailureTold(const QString &programFolder);
void clearFailure(const QString &programFolder);

} // namespace Backup
