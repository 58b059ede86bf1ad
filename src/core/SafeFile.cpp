/*
 * Writes output files so that a failure never leaves a cut file under the final name: each output
 * is filled under a random hidden name in the same folder, synced, and only then renamed into
 * place, with all I/O going through SysIo so a test can make any call fail. prepare checks the
 * target, creates the temporary, runs the part's writer (through DescriptorDevice or by path),
 * syncs, copies the old mode and closes it. place gives the temporary its final name and undo
 * reverses that, so writeTogether can prepare every part before renaming any and roll earlier
 * renames back. writeNew reuses prepare but only ever takes a name nobody holds. Error texts are
 * Italian, through systemErrorText.
 */
#include "SafeFile.h"

#include "SysIo.h"
#include "SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace SafeFile {
namespace {

QString systemError(int e)
{
    return systemErrorText(e);
}

Result failed(const QString &why)
{
    return Result{false, why};
}

// Writes straight to a descriptor through the system-call seam, so a test can fill the disk.
class DescriptorDevice : public QIODevice
{
public:
    explicit DescriptorDevice(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    int lastErrno() const { return m_errno; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // pwrite may write fewer bytes than asked, so the loop goes on from where it stopped: with
    // size 10 and a first pwrite of 4, the next one writes 6 bytes at offset 4. m_offset is kept
    // by hand because pwrite never moves the file position. A return of 0 becomes ENOSPC so the
    // loop cannot spin without progress.
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = SysIo::pwrite(m_fd, data + done, size_t(size - done), m_offset);
            if (n < 0) {
                // Saved here because prepare reads it only after fill returns, and other calls may
                // change errno by then.
                m_errno = errno;
                return -1;
            }
            if (n == 0) {
                m_errno = ENOSPC;
                return -1;
            }
            done += n;
            m_offset += n;
        }
        return done;
    }

private:
    int m_fd;
    // Starts at 0 because the device is only ever given a freshly created, empty temporary.
    off_t m_offset = 0;
    int m_errno = 0;
};

struct Temporary
{
    QByteArray path;
    int fd = -1;
};

// A new file beside `target`, made with O_EXCL and O_NOFOLLOW: it cannot be a link planted in
// advance, nor a file another writer is using.
Result createTemporary(const QString &target, Temporary &tmp)
{
    const QFileInfo info(target);
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    const QByteArray base = QFile::encodeName(info.fileName());
    // Only EEXIST, a clash with an existing name, earns another random name. Any other error is
    // final, and after 16 clashes the creation gives up.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // For a target /a/out.pdf this gives /a/.out.pdf.<random>.tmp. It sits in the same folder,
        // so the later rename never crosses file systems.
        tmp.path = dir + "/." + base + "." + suffix + ".tmp";
        tmp.fd =
            SysIo::open(tmp.path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (tmp.fd >= 0)
            return Result{true, {}};
        if (errno != EEXIST)
            return failed(QStringLiteral("impossibile creare un file nella cartella %1: %2")
                              .arg(info.absolutePath(), systemError(errno)));
    }
    return failed(QStringLiteral("impossibile creare un file temporaneo per %1").arg(target));
}

// Keeps the permissions of the file being replaced (a file made readable to others stays so).
void copyMode(const QString &target, int fd)
{
    struct stat st;
    // lstat so a link at the target lends no mode. The mask keeps the permission bits together
    // with setuid, setgid and sticky.
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
}

// fd is set to -1 so a later discard or close never closes the descriptor twice. The unlink runs
// even when no descriptor was open.
void discard(Temporary &tmp)
{
    if (tmp.fd >= 0)
        SysIo::close(tmp.fd);
    tmp.fd = -1;
    ::unlink(tmp.path.constData());
}

} // namespace

Result checkTarget(const QString &path)
{
    struct stat st;
    // A missing name is accepted, since there is nothing there to overwrite.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return Result{true, {}};
        return failed(QStringLiteral("impossibile accedere a %1: %2").arg(path, systemError(errno)));
    }
    if (S_ISREG(st.st_mode))
        return Result{true, {}};
    QString what;
    // lstat reports the link itself, so a link to a regular file is refused here as well.
    if (S_ISLNK(st.st_mode))
        what = QStringLiteral("un collegamento simbolico");
    else if (S_ISDIR(st.st_mode))
        what = QStringLiteral("una cartella");
    else if (S_ISFIFO(st.st_mode))
        what = QStringLiteral("una FIFO");
    else
        what = QStringLiteral("un file speciale");
    return failed(QStringLiteral("%1 è %2, non un file normale: non viene sovrascritto").arg(path, what));
}

Result write(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    // A single write is a one-part writeTogether, so it takes the same prepare, check and rename
    // path.
    return writeTogether({Part{path, fill, {}}});
}

Result write(const QString &path, const QByteArray &bytes)
{
    // QIODevice::write returns -1 on failure, hence the size comparison. Empty bytes give 0 == 0,
    // so the result is an empty file.
    return write(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

Result writeVia(const QString &path, const std::function<bool(const QString &tempPath)> &fill)
{
    return writeTogether({Part{path, {}, fill}});
}

} // namespace SafeFile

namespace SafeFile {
namespace {

QByteArray finalName(const QString &target)
{
    return QFile::encodeName(QFileInfo(target).absoluteFilePath());
}

void syncFolder(const QString &target)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(target).absolutePath());
    // Syncing the folder makes the rename itself durable. When the folder cannot be opened, this
    // step is left out and no error is reported.
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Whether a rename flag failed only because the file system does not offer it (a network share).
bool unsupported(int e)
{
    return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP || e == EPERM;
}

// Fills, syncs and closes the temporary file of one part; it keeps its temporary name.
Result prepare(const Part &part, Temporary &tmp)
{
    // Checked before the temporary exists, so a refused target leaves nothing behind.
    if (Result r = checkTarget(part.path); !r)
        return r;
    if (Result r = createTemporary(part.path, tmp); !r)
        return r;
    // A writer that throws (an archive read failing half-way) leaves no temporary file behind.
    const auto guarded = [&tmp](const auto &fill, auto &&argument) {
        try {
            return fill(argument);
        } catch (...) {
            discard(tmp);
            throw;
        }
    };
    if (part.fill) {
        DescriptorDevice device(tmp.fd);
        const bool filled = guarded(part.fill, device);
        // A writer may ignore a failed write and still return true, so the device's own errno also
        // counts as a failure.
        if (!filled || device.lastErrno() != 0) {
            const int e = device.lastErrno();
            discard(tmp);
            if (e != 0)
                return failed(
                    QStringLiteral("scrittura di %1 non riuscita: %2").arg(part.path, systemError(e)));
            return failed(QStringLiteral("scrittura di %1 non riuscita").arg(part.path));
        }
    } else {
        // A part that has neither writer set lands here and fails the same way.
        if (!part.fillVia || !guarded(part.fillVia, QFile::decodeName(tmp.path))) {
            discard(tmp);
            return failed(QStringLiteral("scrittura di %1 non riuscita").arg(part.path));
        }
        // The writer may have replaced the file by name: sync what is there now.
        SysIo::close(tmp.fd);
        // The writer's descriptor is gone, so the file is reopened by name to be synced.
        // O_NOFOLLOW makes the open fail if the writer left a link under the temporary name.
        tmp.fd = SysIo::open(tmp.path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (tmp.fd < 0) {
            const int e = errno;
            ::unlink(tmp.path.constData());
            return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(part.path, systemError(e)));
        }
    }
    // Synced before any rename, so after a crash the final name holds either the old content or
    // the complete new one.
    if (SysIo::fdatasync(tmp.fd) != 0) {
        const int e = errno;
        discard(tmp);
        return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(part.path, systemError(e)));
    }
    copyMode(part.path, tmp.fd);
    // fd is cleared whatever close returns, because a failing close still releases the descriptor.
    const int closed = SysIo::close(tmp.fd);
    tmp.fd = -1;
    if (closed != 0) {
        const int e = errno;
        ::unlink(tmp.path.constData());
        return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(part.path, systemError(e)));
    }
    return Result{true, {}};
}

// Records how each temporary reached its final name, so undo knows whether the old content can
// still be restored.
enum class Placed { No, Created, Swapped, Replaced };

// Gives the temporary file its final name. An existing file is swapped with it where the file
// system can, so the old content stays under the temporary name until everything is in place.
Placed place(const QString &target, const Temporary &tmp)
{
    const QByteArray to = finalName(target);
    struct stat st;
    // Whether a file already has the final name decides between an exchange and a plain rename.
    if (::lstat(to.constData(), &st) == 0) {
        // RENAME_EXCHANGE swaps the two names at once, so the old content now lives under the
        // temporary name until writeTogether removes it.
        if (::renameat2(AT_FDCWD, tmp.path.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
            return Placed::Swapped;
        // Only an exchange the file system lacks falls back to rename. That overwrites the old
        // file at once, so a Replaced part cannot be undone later.
        if (!unsupported(errno))
            return Placed::No;
        return ::rename(tmp.path.constData(), to.constData()) == 0 ? Placed::Replaced : Placed::No;
    }
    return ::rename(tmp.path.constData(), to.constData()) == 0 ? Placed::Created : Placed::No;
}

// A Swapped part is exchanged back, and the new content, now under the temporary name, is deleted.
// A Created part has its new file removed. Replaced and No leave everything as it is.
void undo(const QString &target, const Temporary &tmp, Placed placed)
{
    const QByteArray to = finalName(target);
    if (placed == Placed::Swapped) {
        if (::renameat2(AT_FDCWD, tmp.path.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
            ::unlink(tmp.path.constData());
    } else if (placed == Placed::Created) {
        ::unlink(to.constData());
    }
}

} // namespace

Result writeTogether(const QList<Part> &parts)
{
    std::vector<Temporary> temps(size_t(parts.size()));
    // Unlinks the temporaries from index first onward. An empty path means that part never made a
    // temporary or has already had it removed.
    const auto dropFrom = [&](qsizetype first) {
        for (qsizetype i = first; i < parts.size(); ++i) {
            if (!temps[size_t(i)].path.isEmpty())
                ::unlink(temps[size_t(i)].path.constData());
        }
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        Result r;
        try {
            r = prepare(parts[i], temps[size_t(i)]);
        } catch (...) {
            // prepare has removed its temporary on every failing path, or never made one. Clearing
            // the path keeps dropFrom from unlinking a name that, after a failed createTemporary,
            // may be another writer's file.
            temps[size_t(i)].path.clear(); // already removed
            // Removes the temporaries of every part prepared so far. The parts after i still have
            // empty paths.
            dropFrom(0);
            throw;
        }
        if (!r) {
            temps[size_t(i)].path.clear(); // already removed
            dropFrom(0);
            return r;
        }
    }
    // Checked again just before the renames: a link made in the meantime is refused too.
    for (const Part &part : parts) {
        if (Result r = checkTarget(part.path); !r) {
            dropFrom(0);
            return r;
        }
    }
    std::vector<Placed> placed(size_t(parts.size()), Placed::No);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        placed[size_t(i)] = place(parts[i].path, temps[size_t(i)]);
        if (placed[size_t(i)] == Placed::No) {
            // errno is taken before undo's renames and unlinks can change it.
            const int e = errno;
            // Earlier parts are undone in reverse order of placement.
            for (qsizetype j = i - 1; j >= 0; --j)
                undo(parts[j].path, temps[size_t(j)], placed[size_t(j)]);
            // The failed part and every later one still sit under their temporary names.
            dropFrom(i);
            return failed(
                QStringLiteral("scrittura di %1 non riuscita: %2").arg(parts[i].path, systemError(e)));
        }
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The old content swapped out of the way is removed only now, once every part is in place,
        // so a failed placement could still restore it.
        if (placed[size_t(i)] == Placed::Swapped)
            ::unlink(temps[size_t(i)].path.constData()); // the old content
        syncFolder(parts[i].path);
    }
    return Result{true, {}};
}

NewResult writeNew(const QString &path, const QByteArray &bytes)
{
    NewResult out;
    const QByteArray to = finalName(path);
    struct stat st;
    // Refuses early without writing anything. The renames below are what actually keep an existing
    // name from being replaced.
    if (::lstat(to.constData(), &st) == 0) {
        out.existed = true;
        out.error = QStringLiteral("%1 esiste già").arg(path);
        return out;
    }
    Temporary tmp;
    const Part part{path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, {}};
    if (Result r = prepare(part, tmp); !r) {
        out.error = r.error;
        return out;
    }
    // Never over a file of that name, even one another workstation has just made.
    int rc = ::renameat2(AT_FDCWD, tmp.path.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && unsupported(errno)) {
        // link also fails with EEXIST if the name is taken. On success the file has both names, so
        // dropping the temporary name leaves only the final one.
        rc = ::link(tmp.path.constData(), to.constData());
        if (rc == 0 || errno == EEXIST)
            ::unlink(tmp.path.constData());
        else if (unsupported(errno)) {
            // A share without hard links: the name is taken as closely as it allows.
            if (::lstat(to.constData(), &st) == 0) {
                // An existing name is reported as EEXIST, which the code below turns into existed.
                errno = EEXIST;
                rc = -1;
            } else {
                rc = ::rename(tmp.path.constData(), to.constData());
            }
        }
    }
    if (rc != 0) {
        const int e = errno;
        ::unlink(tmp.path.constData());
        // Only EEXIST counts as the name being taken. Any other errno is a write failure with its
        // system text.
        out.existed = e == EEXIST;
        out.error = out.existed
                        ? QStringLiteral("%1 esiste già").arg(path)
                        : QStringLiteral("scrittura di %1 non riuscita: %2").arg(path, systemError(e));
        return out;
    }
    syncFolder(path);
    out.ok = true;
    return out;
}

} // namespace SafeFile
