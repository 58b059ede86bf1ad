/*
 * Lists, opens, creates and removes snapshot folders in the store folder, and takes the store's
 * lock. A folder counts as a snapshot only when its name has the date-and-time shape and its
 * manifest parses; examine sorts each such folder into whole, half-made, unreadable or not ours,
 * and open, listAll and removeIncomplete all go through it. The lock is an open-file-description
 * write lock on a file in the store folder, held until release.
 */
#include "SnapshotStore.h"

#include "core/FolderListing.h"
#include "core/InputFile.h"
#include "core/SafeFile.h"
#include "core/SysIo.h"
#include "core/SystemErrorText.h"
#include "core/WorkstationGate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Backup {
namespace {

QString systemError(int e)
{
    return systemErrorText(e);
}

// A snapshot's manifest, as stored.
InputFile::Content readManifest(const QString &snapshotPath)
{
    return InputFile::read(QDir(snapshotPath).filePath(QLatin1StringView(kManifestName)), 16 << 20);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool SnapshotStore::hasSnapshotName(const QString &name)
{
    // Four digits, two, two, an underscore and six digits, with an optional dash and number: the
    // shape makeFolder produces.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{6}(-\\d+)?$"));
    return shape.match(name).hasMatch();
}

namespace {

// What a folder of the store named like a snapshot holds.
enum class Found {
    Snapshot,   // a whole one
    HalfMade,   // its manifest is missing or, read whole, does not hold together
    Unreadable, // its manifest cannot be read now: it may be whole
    NotOurs,    // a link or a file under the name
};

Found examine(const QString &path, std::optional<Snapshot> *snapshot = nullptr)
{
    const QFileInfo info(path);
    // A link is never treated as a snapshot, even when it points to a folder, so removeIncomplete
    // never removes through one.
    if (!info.isDir() || info.isSymLink())
        return Found::NotOurs;
    const InputFile::Content content = readManifest(path);
    // A refused read leaves the snapshot possibly whole, so it is neither listed as one nor
    // removed as half-made.
    if (content.status == InputFile::Status::Refused)
        return Found::Unreadable;
    // Any other failed read, such as a missing manifest, and a manifest that does not parse both
    // count as half-made.
    auto manifest = content.ok() ? Manifest::parse(content.bytes) : std::nullopt;
    if (!manifest)
        return Found::HalfMade;
    if (snapshot)
        *snapshot = Snapshot{info.fileName(), info.absoluteFilePath(), *manifest};
    return Found::Snapshot;
}

} // namespace

std::optional<Snapshot> SnapshotStore::open(const QString &snapshotPath)
{
    std::optional<Snapshot> snapshot;
    examine(snapshotPath, &snapshot);
    return snapshot;
}

QList<Snapshot> SnapshotStore::list() const
{
    return listAll().snapshots;
}

SnapshotStore::Listing SnapshotStore::listAll() const
{
    Listing out;
    // A store that cannot be listed must not look like one without snapshots; one not made yet has none.
    const FolderListing listing = listFolder(m_folder, EntryKind::Any, &hasSnapshotName);
    // ENOENT means the store has not been made yet: an empty listing, not an error.
    if (listing.errorNumber != 0 && listing.errorNumber != ENOENT)
        out.error = systemError(listing.errorNumber);
    for (const QString &name : listing.names) {
        std::optional<Snapshot> snapshot;
        const Found found = examine(QDir(m_folder).filePath(name), &snapshot);
        if (found == Found::Snapshot)
            out.snapshots.append(*snapshot);
        else if (found == Found::Unreadable)
            out.unreadable.append(name);
    }
    // Names sort by time, except a "-N" of the same second.
    std::stable_sort(out.snapshots.begin(), out.snapshots.end(),
                     [](const Snapshot &a, const Snapshot &b) { return a.manifest.time < b.manifest.time; });
    return out;
}

QStringList SnapshotStore::removeIncomplete() const
{
    QStringList failed;
    const QStringList names = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = QDir(m_folder).filePath(name);
        // Only half-made folders are removed; an unreadable manifest or a link keeps the folder,
        // and names whose removal fails are returned.
        if (hasSnapshotName(name) && examine(path) == Found::HalfMade && !QDir(path).removeRecursively())
            failed.append(name);
    }
    return failed;
}

QString SnapshotStore::makeFolder(const QDateTime &time, QString *error) const
{
    const QString base = time.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    // A second snapshot in the same second gets -2, then -3, up to -999; since mkdir fails with
    // EEXIST on a taken name, two snapshots never share a folder.
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : base + u'-' + QString::number(n);
        const QString path = QDir(m_folder).filePath(name);
        if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
            return path;
        if (errno != EEXIST) {
            *error = QStringLiteral("impossibile creare la cartella %1: %2").arg(path, systemError(errno));
            return {};
        }
    }
    *error = QStringLiteral("impossibile creare una cartella per la copia in %1").arg(m_folder);
    return {};
}

bool SnapshotStore::remove(const QString &name) const
{
    if (!hasSnapshotName(name))
        return false;
    const QString path = QDir(m_folder).filePath(name);
    // The manifest goes first and the folder is synced: if removal stops midway, the folder no
    // longer parses and is later treated as half-made, not as a whole snapshot missing files.
    const QByteArray manifest = QFile::encodeName(QDir(path).filePath(QLatin1StringView(kManifestName)));
    if (::unlink(manifest.constData()) != 0 && errno != ENOENT)
        return false;
    syncFolder(path);
    return QDir(path).removeRecursively();
}

StoreLock::Outcome StoreLock::take(const QString &folder, int waitMs, QString *error)
{
    release();
    const QString path = QDir(folder).filePath(QLatin1StringView(kLockFileName));
    // The lock file's path is checked through SafeFile before opening, and O_NOFOLLOW also refuses
    // a link at that name.
    if (SafeFile::Result r = SafeFile::checkTarget(path); !r) {
        *error = r.error;
        return Outcome::Failed;
    }
    const int fd =
        SysIo::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = QStringLiteral("impossibile scrivere nella cartella %1: %2").arg(folder, systemError(errno));
        return Outcome::Failed;
    }
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = 0;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // F_OFD_SETLK ties the lock to this open descriptor rather than to the process, so a
        // second StoreLock in the same process also conflicts.
        if (SysIo::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
            m_fd = fd;
            return Outcome::Taken;
        }
        const int e = errno;
        // EACCES and EAGAIN mean another holder, and EIO is retried too; any other error ends at
        // once.
        if (e != EACCES && e != EAGAIN && e != EIO) {
            SysIo::close(fd);
            *error = QStringLiteral("impossibile bloccare la cartella %1: %2").arg(folder, systemError(e));
            return Outcome::Failed;
        }
        // With waitMs 0, the lock is tried once, and Busy comes back at once if it is held.
        if (timer.elapsed() >= waitMs) {
            SysIo::close(fd);
            return Outcome::Busy;
        }
        pauseBeforeAskingAgain();
    }
}

void StoreLock::release()
{
    // Doing nothing without a lock lets take call this first, dropping any lock already held.
    if (m_fd < 0)
        return;
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    SysIo::fcntl(m_fd, F_OFD_SETLK, &fl);
    SysIo::close(m_fd);
    m_fd = -1;
}

} // namespace Backup
