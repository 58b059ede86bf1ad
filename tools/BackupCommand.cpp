/*
 * Implements the backup, backups, restore and verify-backup tool commands. Each one checks its
 * argument count and that the given folder exists, then calls the Backup library and prints
 * results as one JSON object per line through out(), with errors going through err(). The exit
 * codes follow one scheme: 0 for success; 1 when the work ran but something needs attention
 * (another copy busy, unreadable manifests, verify problems); and 2 for usage errors or failures.
 */
#include "ToolCommands.h"
#include "backup/Backup.h"

#include <QDir>
#include <QFileInfo>

using namespace ToolOutput;

namespace {

// Reports a missing folder on stderr itself, so callers only need to return 2. A path that is a
// plain file counts as missing.
bool isFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    err(QStringLiteral("quadrivo-tool: no such folder: %1").arg(path));
    return false;
}

// Builds a JSON array literal from names quoted by jsonString, such as ["a", "b"]. An empty list
// gives [].
QString names(const QStringList &list)
{
    QStringList quoted;
    for (const QString &n : list)
        quoted.append(jsonString(n));
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

} // namespace

int runBackup(const QStringList &args)
{
    QStringList rest = args;
    Backup::SnapshotRequest request;
    request.reason = Backup::Reason::Manual;
    // Scans from the end down to index 1, so index 0, the FOLDER, is never taken as an option. For
    // F --to D --if-changed: at i=3 the flag is removed; at i=2, rest[1] is --to, so D becomes
    // secondFolder and both words are removed, leaving [F].
    for (qsizetype i = rest.size() - 1; i >= 1; --i) {
        if (rest[i] == QStringLiteral("--if-changed")) {
            request.onlyIfChanged = true;
            rest.removeAt(i);
        } else if (rest[i - 1] == QStringLiteral("--to")) {
            request.secondFolder = rest[i];
            rest.remove(i - 1, 2);
            // Together with the loop's own decrement, this moves i past the removed pair.
            --i;
        }
    }
    // Any leftover word ends here, such as an unknown option or a trailing --to with no value. For
    // F --to, rest[0] is not --to, so both words remain.
    if (rest.size() != 1) {
        err(QStringLiteral("usage: quadrivo-tool backup FOLDER [--to DIR] [--if-changed]"));
        return 2;
    }
    if (!isFolder(rest.first()))
        return 2;
    const Backup::SnapshotOutcome result = Backup::takeSnapshot(rest.first(), request);
    switch (result.status) {
    case Backup::SnapshotOutcome::Status::Unchanged:
        out(QStringLiteral("{\"unchanged\": true}"));
        return 0;
    case Backup::SnapshotOutcome::Status::Busy:
        err(QStringLiteral("quadrivo-tool: another copy of the program is taking a snapshot of this folder"));
        return 1;
    case Backup::SnapshotOutcome::Status::Failed:
        err(QStringLiteral("quadrivo-tool: the snapshot failed: %1").arg(result.error));
        return 2;
    case Backup::SnapshotOutcome::Status::Taken:
        break;
    }
    // The name is printed before the second copy is checked, because the main snapshot exists even
    // when that copy failed. The exit code is still 2 in that case.
    out(QStringLiteral("{\"snapshot\": %1}").arg(jsonString(result.name)));
    if (!result.secondError.isEmpty()) {
        err(QStringLiteral("quadrivo-tool: the copy to the second folder failed: %1")
                .arg(result.secondError));
        return 2;
    }
    return 0;
}

int runBackups(const QStringList &args)
{
    if (args.size() != 1) {
        err(QStringLiteral("usage: quadrivo-tool backups FOLDER"));
        return 2;
    }
    if (!isFolder(args.first()))
        return 2;
    const Backup::SnapshotStore::Listing listing =
        Backup::SnapshotStore(Backup::storeFolder(args.first())).listAll();
    if (!listing.error.isEmpty()) {
        err(QStringLiteral("%1: cannot be listed (%2)")
                .arg(Backup::storeFolder(args.first()), listing.error));
        return 2;
    }
    for (const Backup::Snapshot &s : listing.snapshots) {
        const Backup::Manifest &m = s.manifest;
        out(QStringLiteral("{\"name\": %1, \"time\": %2, \"reason\": %3, \"files\": %4, \"records\": %5, "
                           "\"size\": %6}")
                .arg(jsonString(s.name), jsonString(m.time.toString(Qt::ISODate)),
                     jsonString(Backup::reasonText(m.reason)))
                .arg(m.files.size())
                .arg(m.totalRecords())
                .arg(m.totalSize()));
    }
    // Readable snapshots have already been listed above. Unreadable ones are only reported and
    // raise the exit code to 1.
    for (const QString &name : listing.unreadable)
        err(QStringLiteral("%1: the snapshot's MANIFEST cannot be read; not listed").arg(name));
    return listing.unreadable.isEmpty() ? 0 : 1;
}

int runRestore(const QStringList &args)
{
    if (args.size() != 2 && args.size() != 3) {
        err(QStringLiteral("usage: quadrivo-tool restore FOLDER SNAPSHOT [FILE]"));
        return 2;
    }
    if (!isFolder(args.first()))
        return 2;
    // The snapshot by its name, or by the path of its folder inside FOLDER/Backup.
    const QString snapshot = QFileInfo(args[1]).fileName();
    // Holds nullopt when FILE is absent, otherwise the third argument as given.
    const std::optional<QString> only = args.size() == 3 ? std::optional<QString>(args[2]) : std::nullopt;
    const Backup::RestoreOutcome result = Backup::restore(args.first(), snapshot, only);
    if (result.status != Backup::RestoreOutcome::Status::Restored) {
        err(QStringLiteral("quadrivo-tool: %1").arg(result.error));
        return 2;
    }
    out(QStringLiteral("{\"restored\": %1, \"before_restore\": %2}")
            .arg(names(result.restored), jsonString(result.beforeRestore)));
    return 0;
}

int runVerifyBackup(const QStringList &args)
{
    if (args.size() != 1) {
        err(QStringLiteral("usage: quadrivo-tool verify-backup SNAPSHOT"));
        return 2;
    }
    // Here the single argument is the snapshot's own folder, not the data folder. Each problem
    // found becomes its own JSON line on stdout.
    if (!isFolder(args.first()))
        return 2;
    const QStringList problems = Backup::verify(args.first());
    for (const QString &p : problems)
        out(QStringLiteral("{\"problem\": %1}").arg(jsonString(p)));
    return problems.isEmpty() ? 0 : 1;
}
