#include "FileCopy.h"

#include "Sha256.h"
#include "core/ArchiveError.h"
#include "core/RecordFile.h"
#include "core/SysIo.h"
#include "core/SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Backup {
namespace {

constexpr qint64 kBlock = 4 << 20;

QString systemError(int e)
{
    return systemErrorText(e);
}

// Reads up to `bytes` at `offset`; how many were read (0 at the end), -1 with errno on failure.
using Reader = std::function<qint64(char *data, qint64 bytes, qint64 offset)>;

// A plain file opened for reading: regular files only, never blocking on a FIFO.
class PlainSource
{
public:
    explicit PlainSource(const QString &path)
    {
        m_fd = SysIo::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            m_errno = errno;
            return;
        }
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            m_errno = S_ISREG(st.st_mode) ? errno : EINVAL;
            SysIo::close(m_fd);
            m_fd = -1;
        }
    }
    ~PlainSource()
    {
        if (m_fd >= 0)
            SysIo::close(m_fd);
    }
    PlainSource(const PlainSource &) = delete;
    PlainSource &operator=(const PlainSource &) = delete;
    bool isOpen() const { return m_fd >= 0; }
    int error() const { return m_errno; }
    qint64 read(char *data, qint64 bytes, qint64 offset) const
    {
        qint64 done = 0;
        while (done < bytes) {
            const ssize_t got = SysIo::pread(m_fd, data + done, size_t(bytes - done), off_t(offset + done));
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }

private:
    int m_fd = -1;
    int m_errno = 0;
};

struct Streamed
{
    qint64 size = 0;
    QByteArray sha256;
    int readErrno = 0;
};

// Streams everything `read` gives into `out` (when given), hashing it on the way.
bool stream(const Reader &read, QIODevice *out, Streamed *s)
{
    Sha256 hash;
    QByteArray buffer(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = read(buffer.data(), kBlock, s->size);
        if (got < 0) {
            s->readErrno = errno;
            return false;
        }
        if (got == 0)
            break;
        hash.add(buffer.constData(), got);
        if (out && out->write(buffer.constData(), got) != got)
            return false;
        s->size += got;
        if (got < kBlock)
            break;
    }
    s->sha256 = hash.hexResult();
    return true;
}

// From this size on, the kernel copies the bytes (copy_file_range, as cp does) while another
// thread reads them back from the cache and hashes them: on two cores the hash then adds little
// to the time of the copy. Below it, one loop that reads, hashes and writes is as quick.
constexpr qint64 kKernelCopyFrom = 256 << 10;
// How much the kernel copies before the disk is asked to start writing it.
constexpr qint64 kWritebackStep = 16 << 20;

struct KernelCopy
{
    enum class Status { Done, Failed, NotHere } status = Status::NotHere;
    SafeFile::Result result;
    bool damaged = false; // the bytes differ from `expected`
};

// Copies `source` (which nothing changes meanwhile: an archive under its lock, or a snapshot's
// file) to `target` through SafeFile, hashing it. NotHere when the file is small or the file
// system cannot copy in the kernel: the caller then copies it itself.
KernelCopy kernelCopy(const QString &source, const QString &target, Streamed *s, const FileEntry *expected)
{
    KernelCopy out;
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return out;
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kKernelCopyFrom) {
        ::close(in);
        return out;
    }
    const qint64 size = st.st_size;
    bool notHere = false;
    int failure = 0;
    out.result = SafeFile::writeVia(target, [&](const QString &tempPath) {
        const int fd = ::open(QFile::encodeName(tempPath).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            failure = errno;
            return false;
        }
        qint64 hashed = 0;
        int hashErrno = 0;
        std::thread hasher([&] {
            Sha256 hash;
            QByteArray buffer(kBlock, Qt::Uninitialized);
            while (hashed < size) {
                const ssize_t got =
                    ::pread(in, buffer.data(), size_t(qMin(kBlock, size - hashed)), off_t(hashed));
                if (got <= 0) {
                    hashErrno = got < 0 ? errno : EIO;
                    return;
                }
                hash.add(buffer.constData(), got);
                hashed += got;
            }
            s->sha256 = hash.hexResult();
        });
        qint64 copied = 0;
        int copyErrno = 0;
        while (copied < size) {
            loff_t from = copied, to = copied;
            const ssize_t n =
                ::copy_file_range(in, &from, fd, &to, size_t(qMin(kWritebackStep, size - copied)), 0);
            if (n <= 0) {
                copyErrno = n < 0 ? errno : EIO;
                break;
            }
            // The disk starts writing each piece at once, not when the copy is synced at the end:
            // the writing then overlaps the rest of the copy and the hash.
            ::sync_file_range(fd, off_t(copied), off_t(n), SYNC_FILE_RANGE_WRITE);
            copied += n;
        }
        // Synced here while the other thread is still hashing; the writer's own sync after the
        // fill then finds nothing left to write.
        if (copyErrno == 0 && SysIo::fdatasync(fd) != 0)
            copyErrno = errno;
        hasher.join();
        ::close(fd);
        notHere = copied == 0 && (copyErrno == EXDEV || copyErrno == EOPNOTSUPP || copyErrno == ENOSYS ||
                                  copyErrno == EINVAL);
        failure = copyErrno != 0 ? copyErrno : hashErrno;
        if (failure != 0)
            return false;
        s->size = size;
        out.damaged = expected && (size != expected->size || s->sha256 != expected->sha256);
        return !out.damaged;
    });
    ::close(in);
    if (notHere) {
        out.status = KernelCopy::Status::NotHere;
        return out;
    }
    if (!out.result && failure != 0)
        out.result.error = QStringLiteral("copia di %1 non riuscita: %2").arg(source, systemError(failure));
    out.status = out.result ? KernelCopy::Status::Done : KernelCopy::Status::Failed;
    return out;
}

} // namespace

qint64 modificationNs(const QString &path, qint64 *size)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    if (size)
        *size = st.st_size;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

CopyIn copyIn(const QString &source, const QString &target, bool archive, int recordSize, RecordFile *held)
{
    CopyIn result;
    result.entry.name = QFileInfo(source).fileName();
    std::optional<RecordFile> locked;
    std::optional<PlainSource> plain;
    Reader read;
    try {
        if (held) {
            read = [held](char *data, qint64 bytes, qint64 offset) {
                return held->readRaw(data, bytes, offset);
            };
        } else if (archive) {
            locked.emplace(source, 1);
            if (!locked->openExisting(RecordFile::Access::Read)) {
                result.status = CopyIn::Status::Missing;
                return result;
            }
            read = [&locked](char *data, qint64 bytes, qint64 offset) {
                return locked->readRaw(data, bytes, offset);
            };
        } else {
            plain.emplace(source);
            if (!plain->isOpen()) {
                if (plain->error() == ENOENT) {
                    result.status = CopyIn::Status::Missing;
                    return result;
                }
                result.error =
                    QStringLiteral("impossibile leggere %1: %2").arg(source, systemError(plain->error()));
                return result;
            }
            read = [&plain](char *data, qint64 bytes, qint64 offset) {
                return plain->read(data, bytes, offset);
            };
        }
        // Under the lock no copy of the program changes the archive, so its time is the copy's.
        result.entry.mtimeNs = modificationNs(source);
        Streamed s;
        QString readError;
        KernelCopy kernel;
        if (held || archive)
            kernel = kernelCopy(source, target, &s, nullptr);
        const SafeFile::Result written = kernel.status != KernelCopy::Status::NotHere
                                             ? kernel.result
                                             : SafeFile::write(target, [&](QIODevice &out) {
                                                   try {
                                                       if (stream(read, &out, &s))
                                                           return true;
                                                   } catch (const ArchiveError &e) {
                                                       readError = e.detail();
                                                       return false;
                                                   }
                                                   if (s.readErrno != 0)
                                                       readError =
                                                           QStringLiteral("impossibile leggere %1: %2")
                                                               .arg(source, systemError(s.readErrno));
                                                   return false;
                                               });
        if (locked)
            locked->close();
        if (!written) {
            result.error = readError.isEmpty() ? written.error : readError;
            return result;
        }
        result.entry.size = s.size;
        result.entry.sha256 = s.sha256;
        result.entry.records = recordSize > 0 ? s.size / recordSize : -1;
        result.status = CopyIn::Status::Copied;
    } catch (const ArchiveError &e) {
        result.error = e.detail();
    }
    return result;
}

SafeFile::Result copyChecked(const QString &source, const QString &target, const FileEntry &expected,
                             bool *damaged)
{
    *damaged = false;
    PlainSource in(source);
    if (!in.isOpen()) {
        *damaged = true;
        return SafeFile::Result{false, QStringLiteral("%1 manca nella copia o non si legge: %2")
                                           .arg(expected.name, systemError(in.error()))};
    }
    Streamed s;
    const KernelCopy kernel = kernelCopy(source, target, &s, &expected);
    if (kernel.status != KernelCopy::Status::NotHere) {
        *damaged = kernel.damaged;
        if (*damaged)
            return SafeFile::Result{false, QStringLiteral("%1 nella copia è danneggiato (il contenuto non "
                                                          "corrisponde all'elenco della copia)")
                                               .arg(expected.name)};
        return kernel.result;
    }
    const SafeFile::Result written = SafeFile::write(target, [&](QIODevice &out) {
        if (!stream([&in](char *d, qint64 n, qint64 at) { return in.read(d, n, at); }, &out, &s))
            return false;
        // A copy that differs from what the manifest says is not put in place.
        *damaged = s.size != expected.size || s.sha256 != expected.sha256;
        return !*damaged;
    });
    if (*damaged)
        return SafeFile::Result{false, QStringLiteral("%1 nella copia è danneggiato (il contenuto non "
                                                      "corrisponde all'elenco della copia)")
                                           .arg(expected.name)};
    if (!written && s.readErrno != 0)
        return SafeFile::Result{
            false, QStringLiteral("impossibile leggere %1: %2").arg(source, systemError(s.readErrno))};
    return written;
}

bool hashFile(const QString &path, qint64 *size, QByteArray *sha256)
{
    PlainSource in(path);
    if (!in.isOpen())
        return false;
    Streamed s;
    if (!stream([&in](char *d, qint64 n, qint64 at) { return in.read(d, n, at); }, nullptr, &s))
        return false;
    *size = s.size;
    *sha256 = s.sha256;
    return true;
}

} // namespace Backup
