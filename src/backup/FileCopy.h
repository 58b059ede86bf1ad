#pragma once

#include "BackupManifest.h"
#include "core/SafeFile.h"

#include <QString>

// Copying one file into a snapshot or back out of it, reading in large blocks and hashing what
// passes, written through SafeFile (temporary name, synced, renamed).
class RecordFile;

namespace Backup {

struct CopyIn
{
    enum class Status { Copied, Missing, Failed } status = Status::Failed;
    QString error;
    FileEntry entry;
};

// Copies `source` to `target`. An archive (`archive`) is read under its shared lock, the one every
// read takes, so the copy holds the records as they stood at one moment; `recordSize` > 0 gives
// the record count. Missing when the source is gone. `held`: the archive, already open under a
// lock of this process, is read through it.
CopyIn copyIn(const QString &source, const QString &target, bool archive, int recordSize,
              RecordFile *held = nullptr);

// Copies a snapshot's file to `target` only when its bytes match `expected` (size and SHA-256);
// *damaged tells a mismatch (or a missing file) from a failure to write.
SafeFile::Result copyChecked(const QString &source, const QString &target, const FileEntry &expected,
                             bool *damaged);

// The size and SHA-256 of a file as it is now; false when it cannot be read.
bool hashFile(const QString &path, qint64 *size, QByteArray *sha256);

// What the modification time of a file is now (ns since the epoch); -1 when it is not a regular file.
qint64 modificationNs(const QString &path, qint64 *size = nullptr);

} // namespace Backup
