#pragma once

#include "BackupManifest.h"
#include "SnapshotStore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Snapshots of the program folder and their restore: what the window "Copie di sicurezza", the
// start and close of the program and quadrivo-tool share.
namespace Backup {

QString storeFolder(const QString &programFolder); // programFolder/Backup
// The files a snapshot copies that are in the folder now: archives, Taccuino.ini, Logo.bmp and
// unins000.dll (regular files or links to them, not hidden; names in order). Empty with *error
// set when the folder cannot be listed whole.
QStringList sourceFiles(const QString &programFolder, QString *error);
bool isArchiveName(const QString &name);

struct SnapshotRequest
{
    Reason reason = Reason::Manual;
    bool onlyIfChanged = false;
    // The second destination: nullopt takes the one in Taccuino.ini, an empty text means none.
    std::optional<QString> secondFolder;
    QDateTime now; // the snapshot's time; invalid: the clock's
    int lockWaitMs = 0;
};

struct SnapshotOutcome
{
    enum class Status { Taken, Unchanged, Busy, Failed } status = Status::Failed;
    QString name;        // the snapshot made, when Taken
    QString error;       // why it failed
    QString secondError; // the second destination failed (the snapshot itself is made)
    bool failed() const { return status == Status::Failed || !secondError.isEmpty(); }
};

SnapshotOutcome takeSnapshot(const QString &programFolder, const SnapshotRequest &request);

// Whether some file differs (added, gone, or changed in size, time or content) from `last`. Called
// with the store's lock held: what it reads of a file is kept in the store for the next check.
bool changedSince(const QString &programFolder, const Snapshot &last);
// The same over the program folder's files `names`, already listed (the folder is not listed again).
bool changedSince(const QString &programFolder, const QStringList &names, const Snapshot &last);

// Reads every file of a snapshot back and compares it with its manifest: the problems found.
QStringList verify(const QString &snapshotPath);

struct RestoreOutcome
{
    enum class Status { Restored, Busy, Damaged, Failed } status = Status::Failed;
    QString error;
    QString beforeRestore; // the snapshot of the state before, when Restored
    QStringList restored;  // the files put back
};

// Puts back every file of a snapshot of storeFolder(programFolder), or only `onlyFile`.
RestoreOutcome restore(const QString &programFolder, const QString &snapshotName,
                       const std::optional<QString> &onlyFile = std::nullopt);

} // namespace Backup
