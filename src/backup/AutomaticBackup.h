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

struct Failure
{
    QDateTime time;
    QString text;
    bool told = false; // already shown to the user
};

// Takes the automatic snapshot of that moment (if due and something changed) and keeps its failure.
// `failureKept`, when given, says whether a failure could be kept (the disk that failed the
// snapshot may be the one the failure is kept on): one that could not must be told at once.
SnapshotOutcome automaticSnapshot(const QString &programFolder, Moment moment, bool *failureKept = nullptr);
// The failure an automatic snapshot's outcome keeps, as of now; nothing when it went through.
std::optional<Failure> failureOf(const SnapshotOutcome &outcome);

std::optional<Failure> lastFailure(const QString &programFolder);
// False when it could not be kept.
bool recordFailure(const QString &programFolder, const QString &text);
void markFailureTold(const QString &programFolder);
void clearFailure(const QString &programFolder);

} // namespace Backup
