#include "Backup.h"

#include "BackupRetention.h"
#include "BackupSettings.h"
#include "CheckedContents.h"
#include "FileCopy.h"
#include "core/ArchiveError.h"
#include "core/FolderListing.h"
#include "core/RecordFile.h"
#include "core/RecordLayout.h"
#include "core/SystemErrorText.h"
#include "platform/Platform.h"
#include "services/ArchiveKinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Backup {
namespace {

// A file changed this close to the snapshot's start may have changed again within the same tick
// of the file system's clock after it was copied: its content decides.
constexpr qint64 kRacyNs = 2'000'000'000;

QString systemError(int e)
{
    return systemErrorText(e);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The entry of `name` in `last` when the file has the same size and time now and was not changed
// close to that snapshot's start (so its time alone tells), or was read since in this same state
// and found equal.
const FileEntry *unchangedSince(const QString &programFolder, const QString &name, const Snapshot &last,
                                const CheckedContents &checked)
{
    const FileEntry *entry = last.manifest.find(name);
    if (!entry)
        return nullptr;
    const QString path = QDir(programFolder).filePath(name);
    qint64 size = -1;
    const qint64 ns = modificationNs(path, &size);
    if (ns < 0 || size != entry->size || ns != entry->mtimeNs)
        return nullptr;
    const qint64 racyFrom = last.manifest.time.toMSecsSinceEpoch() * 1'000'000 - kRacyNs;
    if (ns < racyFrom)
        return entry;
    const auto identity = FileIdentity::of(path);
    return identity && !entry->sha256.isEmpty() && checked.find(name, *identity) == entry->sha256 ? entry
                                                                                                  : nullptr;
}

bool linkCopy(const QString &from, const QString &to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

int recordSizeOf(const QString &name)
{
    const RecordLayout *layout = ArchiveKinds::layoutForFile(name);
    return layout ? layout->recordSize() : 0;
}

bool makeFolder(const QString &path, QString *error)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0 || errno == EEXIST) {
        if (QFileInfo(path).isDir())
            return true;
        errno = ENOTDIR;
    }
    *error = QStringLiteral("impossibile creare la cartella %1: %2").arg(path, systemError(errno));
    return false;
}

void applyRetention(const SnapshotStore &store, const Settings &settings, const QDate &today)
{
    // Limits that could not be read are not known: the defaults could remove snapshots the user
    // chose to keep longer. Nothing goes until they read again.
    if (!settings.read)
        return;
    // Counted on part of the store, the limits would remove snapshots that are to be kept.
    const SnapshotStore::Listing listing = store.listAll();
    if (!listing.error.isEmpty())
        return;
    QList<Kept> kept;
    for (const Snapshot &s : listing.snapshots)
        kept.append(Kept{s.name, s.manifest.time, s.manifest.reason == Reason::BeforeRestore});
    for (const QString &name : toRemove(kept, settings.keepLast, settings.keepMonths, today))
        store.remove(name);
}

// The second copy: the snapshot's files, checked against its manifest, then the manifest itself.
QString copyToSecond(const Snapshot &snapshot, const QString &second, const Settings &settings,
                     const QDate &today)
{
    // A drive that is not plugged in leaves its mount point empty or missing: nothing is made there.
    if (!QFileInfo(second).isDir())
        return QStringLiteral("la seconda cartella %1 non è raggiungibile").arg(second);
    StoreLock lock;
    QString error;
    const StoreLock::Outcome taken = lock.take(second, 0, &error);
    if (taken == StoreLock::Outcome::Busy)
        return {}; // another copy of the program is writing there; its snapshot is as good
    if (taken == StoreLock::Outcome::Failed)
        return error;
    const SnapshotStore store(second);
    store.removeIncomplete();
    const QString folder = QDir(second).filePath(snapshot.name);
    if (SnapshotStore::open(folder))
        return {};
    if (!makeFolder(folder, &error))
        return error;
    for (const FileEntry &f : snapshot.manifest.files) {
        bool damaged = false;
        const SafeFile::Result r =
            copyChecked(QDir(snapshot.path).filePath(f.name), QDir(folder).filePath(f.name), f, &damaged);
        if (!r) {
            QDir(folder).removeRecursively();
            return r.error;
        }
    }
    QFile manifest(QDir(snapshot.path).filePath(QLatin1StringView(kManifestName)));
    if (!manifest.open(QIODevice::ReadOnly))
        return QStringLiteral("impossibile leggere %1").arg(manifest.fileName());
    if (SafeFile::Result r =
            SafeFile::write(QDir(folder).filePath(QLatin1StringView(kManifestName)), manifest.readAll());
        !r) {
        QDir(folder).removeRecursively();
        return r.error;
    }
    syncFolder(second);
    applyRetention(store, settings, today);
    return {};
}

// Archives this process holds open under their write lock, by name.
using HeldFiles = QHash<QString, RecordFile *>;

// A snapshot, with the store's lock held.
// `keepLimits`: older snapshots beyond the limits are removed once it is made.
SnapshotOutcome snapshotLocked(const QString &programFolder, const SnapshotStore &store,
                               const SnapshotRequest &request, const HeldFiles &held = {},
                               bool keepLimits = true)
{
    SnapshotOutcome out;
    // A folder listed in part would give a snapshot with files missing, reported as made.
    const QStringList names = sourceFiles(programFolder, &out.error);
    if (!out.error.isEmpty())
        return out;
    if (request.onlyIfChanged) {
        const QList<Snapshot> existing = store.list();
        if ((existing.isEmpty() && names.isEmpty()) ||
            (!existing.isEmpty() && !changedSince(programFolder, names, existing.last()))) {
            out.status = SnapshotOutcome::Status::Unchanged;
            return out;
        }
    }
    Manifest manifest;
    manifest.time = request.now.isValid() ? request.now : clockNow();
    manifest.version = QStringLiteral(QUADRIVO_VERSION);
    manifest.reason = request.reason;
    const QString folder = store.makeFolder(manifest.time, &out.error);
    if (folder.isEmpty())
        return out;
    const auto giveUp = [&](const QString &why) {
        // Only the folder begun here goes; an older snapshot is never touched.
        QDir(folder).removeRecursively();
        out.error = why;
        return out;
    };
    // A file unchanged since the last snapshot is linked to its copy there, not copied again:
    // snapshot files are never written once made, only removed.
    const CheckedContents checked = CheckedContents::load(store.folder());
    const QList<Snapshot> existing = store.list();
    const Snapshot *last = existing.isEmpty() ? nullptr : &existing.last();
    for (const QString &name : names) {
        if (const FileEntry *same = last ? unchangedSince(programFolder, name, *last, checked) : nullptr;
            same && linkCopy(QDir(last->path).filePath(name), QDir(folder).filePath(name))) {
            manifest.files.append(*same);
            continue;
        }
        const CopyIn copied = copyIn(QDir(programFolder).filePath(name), QDir(folder).filePath(name),
                                     isArchiveName(name), recordSizeOf(name), held.value(name));
        if (copied.status == CopyIn::Status::Missing)
            continue; // removed meanwhile
        if (copied.status == CopyIn::Status::Failed)
            return giveUp(copied.error);
        manifest.files.append(copied.entry);
    }
    if (SafeFile::Result r =
            SafeFile::write(QDir(folder).filePath(QLatin1StringView(kManifestName)), manifest.toBytes());
        !r)
        return giveUp(r.error);
    syncFolder(store.folder());
    out.status = SnapshotOutcome::Status::Taken;
    out.name = QFileInfo(folder).fileName();

    const Settings settings = Settings::load(programFolder);
    const QDate today = manifest.time.date();
    if (keepLimits)
        applyRetention(store, settings, today);
    const QString second = request.secondFolder.value_or(settings.secondFolder);
    if (!second.isEmpty()) {
        if (const auto made = SnapshotStore::open(folder))
            out.secondError = copyToSecond(*made, second, settings, today);
    }
    return out;
}

// Holds the write lock of each present archive of a restore, so no copy of the program works on
// them while they are replaced.
class ArchiveLocks
{
public:
    // False, with the reason, when an archive is in use.
    bool take(const QString &programFolder, const QStringList &names, QString *error)
    {
        for (const QString &name : names) {
            if (!isArchiveName(name))
                continue;
            auto file = std::make_unique<RecordFile>(QDir(programFolder).filePath(name), 1);
            try {
                if (!file->openExisting(RecordFile::Access::Write))
                    continue;
            } catch (const ArchiveError &) {
                *error =
                    QStringLiteral("L'archivio %1 è in uso da un'altra copia del programma: il ripristino "
                                   "non è stato fatto. Riprovare quando l'altra copia ha finito.")
                        .arg(name);
                return false;
            }
            m_held.insert(name, file.get());
            m_files.push_back(std::move(file));
        }
        return true;
    }
    const HeldFiles &held() const { return m_held; }

private:
    std::vector<std::unique_ptr<RecordFile>> m_files;
    HeldFiles m_held;
};

QString stagingName(const QString &name)
{
    return QStringLiteral(".%1.ripristino").arg(name);
}

// What a restore stopped half-way (the program killed, the power gone) left beside the archives:
// its staged copies and their temporary files. Only a restore writes them, under the store's
// lock, which the caller holds.
void removeStagingLeftovers(const QString &programFolder)
{
    const QDir folder(programFolder);
    const QStringList names =
        folder.entryList({stagingName(QStringLiteral("*")),
                          u'.' + stagingName(QStringLiteral("*")) + QStringLiteral(".*.tmp")},
                         QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        QFile::remove(folder.filePath(name));
}

} // namespace

QString storeFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Backup"));
}

bool isArchiveName(const QString &name)
{
    for (const char *suffix : {".pro", ".pre", ".sca"})
        if (name.size() > 4 && name.endsWith(QLatin1StringView(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList sourceFiles(const QString &programFolder, QString *error)
{
    const FolderListing listing = listFolder(programFolder, EntryKind::File, [](const QString &name) {
        const bool other = name.compare(u"Taccuino.ini", Qt::CaseInsensitive) == 0 ||
                           name.compare(u"Logo.bmp", Qt::CaseInsensitive) == 0 ||
                           name.compare(u"unins000.dll", Qt::CaseInsensitive) == 0;
        return !name.startsWith(u'.') && (other || isArchiveName(name));
    });
    if (listing.errorNumber != 0) {
        *error = QStringLiteral("impossibile leggere l'elenco dei file della cartella %1: %2")
                     .arg(programFolder, systemError(listing.errorNumber));
        return {};
    }
    return listing.names;
}

SnapshotOutcome takeSnapshot(const QString &programFolder, const SnapshotRequest &request)
{
    SnapshotOutcome out;
    const QString store = storeFolder(programFolder);
    if (!makeFolder(store, &out.error))
        return out;
    StoreLock lock;
    switch (lock.take(store, request.lockWaitMs, &out.error)) {
    case StoreLock::Outcome::Busy:
        out.status = SnapshotOutcome::Status::Busy;
        return out;
    case StoreLock::Outcome::Failed:
        return out;
    case StoreLock::Outcome::Taken:
        break;
    }
    const SnapshotStore snapshots(store);
    snapshots.removeIncomplete();
    return snapshotLocked(programFolder, snapshots, request);
}

bool changedSince(const QString &programFolder, const Snapshot &last)
{
    QString error;
    const QStringList names = sourceFiles(programFolder, &error);
    // What cannot be listed may have changed; the snapshot that follows tells why it fails.
    return !error.isEmpty() || changedSince(programFolder, names, last);
}

bool changedSince(const QString &programFolder, const QStringList &names, const Snapshot &last)
{
    if (names.size() != last.manifest.files.size())
        return true;
    const qint64 racyFrom = last.manifest.time.toMSecsSinceEpoch() * 1'000'000 - kRacyNs;
    // Files changed close to the last snapshot are read to tell; what they gave is kept, so the
    // next check of an unchanged folder needs no reading at all.
    CheckedContents checked = CheckedContents::load(storeFolder(programFolder));
    bool changed = false;
    for (const QString &name : names) {
        const FileEntry *entry = last.manifest.find(name);
        if (!entry) {
            changed = true;
            break;
        }
        const QString path = QDir(programFolder).filePath(name);
        qint64 size = -1;
        const qint64 ns = modificationNs(path, &size);
        if (ns < 0 || size != entry->size || ns != entry->mtimeNs) {
            changed = true;
            break;
        }
        if (ns < racyFrom)
            continue;
        const auto identity = FileIdentity::of(path);
        if (identity && !entry->sha256.isEmpty() && checked.find(name, *identity) == entry->sha256)
            continue;
        const qint64 readFrom = clockNow().toMSecsSinceEpoch() * 1'000'000;
        QByteArray sha;
        if (!hashFile(path, &size, &sha) || size != entry->size || sha != entry->sha256) {
            changed = true;
            break;
        }
        if (identity)
            checked.remember(name, *identity, sha, readFrom);
    }
    checked.save();
    return changed;
}

QStringList verify(const QString &snapshotPath)
{
    const auto snapshot = SnapshotStore::open(snapshotPath);
    if (!snapshot)
        return {QStringLiteral("%1 non è una copia completa (elenco MANIFEST mancante o incompleto)")
                    .arg(snapshotPath)};
    QStringList problems;
    for (const FileEntry &f : snapshot->manifest.files) {
        qint64 size = 0;
        QByteArray sha;
        if (!hashFile(QDir(snapshot->path).filePath(f.name), &size, &sha))
            problems.append(QStringLiteral("%1 manca o non si legge").arg(f.name));
        else if (size != f.size)
            problems.append(QStringLiteral("%1 ha una dimensione diversa da quella dell'elenco").arg(f.name));
        else if (sha != f.sha256)
            problems.append(QStringLiteral("%1 ha un contenuto diverso da quello dell'elenco").arg(f.name));
    }
    return problems;
}

RestoreOutcome restore(const QString &programFolder, const QString &snapshotName,
                       const std::optional<QString> &onlyFile)
{
    RestoreOutcome out;
    const QString store = storeFolder(programFolder);
    const auto snapshot = SnapshotStore::hasSnapshotName(snapshotName)
                              ? SnapshotStore::open(QDir(store).filePath(snapshotName))
                              : std::nullopt;
    if (!snapshot) {
        out.status = RestoreOutcome::Status::Damaged;
        out.error = QStringLiteral("La copia %1 non esiste o è incompleta: non può essere ripristinata.")
                        .arg(snapshotName);
        return out;
    }
    QList<FileEntry> files;
    for (const FileEntry &f : snapshot->manifest.files)
        if (!onlyFile || f.name == *onlyFile)
            files.append(f);
    if (files.isEmpty()) {
        out.error =
            QStringLiteral("La copia %1 non contiene %2.").arg(snapshotName, onlyFile.value_or(QString()));
        return out;
    }
    QStringList names;
    for (const FileEntry &f : files)
        names.append(f.name);

    StoreLock lock;
    switch (lock.take(store, 10000, &out.error)) {
    case StoreLock::Outcome::Busy:
        out.status = RestoreOutcome::Status::Busy;
        out.error = QStringLiteral("Un'altra copia del programma sta facendo una copia di sicurezza: "
                                   "riprovare tra poco.");
        return out;
    case StoreLock::Outcome::Failed:
        return out;
    case StoreLock::Outcome::Taken:
        break;
    }
    const SnapshotStore snapshots(store);
    snapshots.removeIncomplete();
    removeStagingLeftovers(programFolder);
    // No copy of the program may work on the archives from the snapshot of the present state
    // to the last rename: that snapshot is read through the same locks.
    ArchiveLocks locks;
    if (!locks.take(programFolder, names, &out.error)) {
        out.status = RestoreOutcome::Status::Busy;
        return out;
    }
    // The snapshot's files are copied beside the present ones and checked on one thread while the
    // present state is copied on another (on two cores the two take little longer than one).
    // Whatever stops the restore before a file is replaced leaves the folder as it was.
    QStringList staged;
    SafeFile::Result stageFailure{true, {}};
    bool damaged = false;
    std::exception_ptr stageException;
    std::jthread stager([&] {
        try {
            for (const FileEntry &f : files) {
                const QString staging = stagingName(f.name);
                stageFailure = copyChecked(QDir(snapshot->path).filePath(f.name),
                                           QDir(programFolder).filePath(staging), f, &damaged);
                if (!stageFailure)
                    return;
                staged.append(staging);
            }
        } catch (...) {
            stageException = std::current_exception();
        }
    });
    const auto removeStaged = [&] {
        for (const QString &s : staged)
            QFile::remove(QDir(programFolder).filePath(s));
    };
    // The present state, kept whatever the limits, so a wrong restore can be undone. Older
    // snapshots are not removed before the end: the one being restored may be among them.
    SnapshotRequest before;
    before.reason = Reason::BeforeRestore;
    before.secondFolder = QString();
    SnapshotOutcome taken;
    try {
        taken = snapshotLocked(programFolder, snapshots, before, locks.held(), false);
    } catch (...) {
        stager.join();
        removeStaged();
        throw;
    }
    stager.join();
    if (stageException) {
        removeStaged();
        if (taken.status == SnapshotOutcome::Status::Taken)
            snapshots.remove(taken.name);
        std::rethrow_exception(stageException);
    }
    if (taken.status != SnapshotOutcome::Status::Taken) {
        removeStaged();
        out.error = QStringLiteral(
                        "La copia dello stato attuale non è riuscita (%1): il ripristino non è stato fatto.")
                        .arg(taken.error);
        return out;
    }
    // Nothing was replaced: the snapshot just taken is not needed.
    const auto refuse = [&](RestoreOutcome::Status status, const QString &why) {
        removeStaged();
        snapshots.remove(taken.name);
        out.status = status;
        out.error = why;
        return out;
    };
    if (!stageFailure)
        return refuse(damaged ? RestoreOutcome::Status::Damaged : RestoreOutcome::Status::Failed,
                      damaged
                          ? QStringLiteral("La copia %1 è danneggiata: %2. Non è stato cambiato nulla.")
                                .arg(snapshotName, stageFailure.error)
                          : QStringLiteral("Il ripristino non è riuscito: %1. Non è stato cambiato nulla.")
                                .arg(stageFailure.error));
    // Every file checked: now they replace the present ones.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString target = QDir(programFolder).filePath(files[i].name);
        if (SafeFile::Result r = SafeFile::checkTarget(target); !r) {
            out.error = r.error;
            break;
        }
        if (::rename(QFile::encodeName(QDir(programFolder).filePath(staged[i])).constData(),
                     QFile::encodeName(target).constData()) != 0) {
            out.error = QStringLiteral("impossibile rimettere %1: %2").arg(files[i].name, systemError(errno));
            break;
        }
        out.restored.append(files[i].name);
    }
    syncFolder(programFolder);
    out.beforeRestore = taken.name;
    if (!out.error.isEmpty()) {
        for (qsizetype i = out.restored.size(); i < staged.size(); ++i)
            QFile::remove(QDir(programFolder).filePath(staged[i]));
        if (out.restored.isEmpty()) {
            staged.clear();
            return refuse(RestoreOutcome::Status::Failed,
                          QStringLiteral("Il ripristino non è riuscito: %1. Non è stato cambiato nulla.")
                              .arg(out.error));
        }
        out.error =
            QStringLiteral("Il ripristino si è fermato: %1. Rimessi: %2. Lo stato di prima è nella copia %3.")
                .arg(out.error, out.restored.join(QStringLiteral(", ")), taken.name);
    } else {
        out.status = RestoreOutcome::Status::Restored;
    }
    applyRetention(snapshots, Settings::load(programFolder), clockNow().date());
    return out;
}

} // namespace Backup
