#pragma once

#include "BackupManifest.h"

#include <QList>
#include <QString>

// A folder of snapshots (Backup/ in the program folder, or the second destination): each snapshot
// is a subfolder AAAA-MM-GG_hhmmss (with "-N" after it when two fall in one second) whose
// MANIFEST is complete. Other folders of that shape are snapshots left half-made.
namespace Backup {

struct Snapshot
{
    QString name;
    QString path;
    Manifest manifest;
};

class SnapshotStore
{
public:
    explicit SnapshotStore(QString folder) : m_folder(std::move(folder)) {}
    const QString &folder() const { return m_folder; }

    // The complete snapshots, oldest first. Reading a folder needs no lock: a snapshot is listed
    // only once its manifest is in place, and a removal takes the manifest away first.
    QList<Snapshot> list() const;
    // The same, and the folders that may be snapshots but whose manifest cannot be read now (no
    // right to, a failing disk): they are not listed, and not removed as half-made either.
    struct Listing
    {
        QList<Snapshot> snapshots;
        QStringList unreadable; // folder names
        QString error;          // why the store itself cannot be listed; empty when it can or is not there
    };
    Listing listAll() const;
    static std::optional<Snapshot> open(const QString &snapshotPath);

    // The rest need the store's lock (StoreLock).
    // Removes every half-made snapshot; the names of those it could not remove.
    QStringList removeIncomplete() const;
    // A new empty folder for a snapshot of `time`; empty with *error set on failure.
    QString makeFolder(const QDateTime &time, QString *error) const;
    // Removes a snapshot: its manifest first, so that an interrupted removal leaves a half-made
    // folder, never a snapshot with files missing.
    bool remove(const QString &name) const;

    static bool hasSnapshotName(const QString &name);

private:
    QString m_folder;
};

// One snapshot at a time per store, across processes and workstations: a lock on a file in the
// store. Not waited for: whoever finds it taken leaves the snapshot to its holder.
class StoreLock
{
public:
    StoreLock() = default;
    ~StoreLock() { release(); }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    enum class Outcome { Taken, Busy, Failed };
    // Waits up to waitMs for the lock (0: asks once); *error says why on Failed.
    Outcome take(const QString &folder, int waitMs, QString *error);
    void release();

private:
    int m_fd = -1;
};

inline constexpr char kLockFileName[] = ".copia-in-corso";

} // namespace Backup
