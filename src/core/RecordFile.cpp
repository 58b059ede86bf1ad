#include "RecordFile.h"

#include "RecordScan.h"
#include "SysIo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The lock byte lies at 4 GiB, far past any archive, so a lock blocks no reader of the data.
constexpr off_t kLockOffset = off_t(1) << 32;
int g_lockDeadlineMs = 5000;

struct flock lockRange(short type)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockOffset;
    fl.l_len = 1;
    return fl;
}

// What reading a whole range came to: error 0, or the errno of the failed read (EIO, with
// `ended`, when the file ended first).
struct ReadResult
{
    int error = 0;
    bool ended = false;
};

ReadResult readFully(int fd, char *data, qint64 bytes, off_t at)
{
    for (qint64 done = 0; done < bytes;) {
        const ssize_t got = SysIo::pread(fd, data + done, size_t(bytes - done), at + off_t(done));
        if (got <= 0)
            return {got < 0 ? errno : EIO, got == 0};
        done += got;
    }
    return {};
}

} // namespace

RecordFile::RecordFile(QString path, int recordSize) : m_path(std::move(path)), m_recordSize(recordSize) {}

RecordFile::~RecordFile()
{
    if (m_fd >= 0)
        closeFile(m_fd);
}

int RecordFile::lockDeadlineMs()
{
    return g_lockDeadlineMs;
}
void RecordFile::setLockDeadlineMs(int ms)
{
    g_lockDeadlineMs = ms;
}

void RecordFile::fail(const char *step) const
{
    throw ArchiveError(
        QStringLiteral("%1: %2 failed: %3")
            .arg(m_path, QLatin1StringView(step), QString::fromLocal8Bit(std::strerror(errno))));
}

void RecordFile::openOrCreate(Access access)
{
    open(O_RDWR, true, access);
}

bool RecordFile::openExisting(Access access)
{
    return open(access == Access::Write ? O_RDWR : O_RDONLY, false, access);
}

bool RecordFile::openForReading()
{
    return open(O_RDONLY, false, Access::Read);
}

bool RecordFile::open(int mode, bool create, Access access)
{
    if (m_fd >= 0)
        close();
    const QByteArray native = QFile::encodeName(m_path);
    // One deadline for the gate and the lock.
    QElapsedTimer waited;
    waited.start();
    if (!m_gate.take(m_path, g_lockDeadlineMs))
        fail("lock");
    // The open comes first; only a file that does not exist is created, and O_EXCL makes sure an
    // existing one (made meanwhile by another copy) is never replaced. No O_TRUNC, ever. O_NONBLOCK
    // keeps a FIFO under the archive's name from holding the program up; it is refused below.
    const int flags = mode | O_NONBLOCK | O_CLOEXEC;
    // A restore renames a new file over the archive while it holds the old one's lock: a copy that
    // opened the old file and waited for its lock would work on a file no longer in the folder, so
    // it opens the name again. Bounded, in case the name keeps changing.
    for (int reopen = 0;; ++reopen) {
        for (int attempt = 0; attempt < 3 && m_fd < 0; ++attempt) {
            m_fd = SysIo::open(native.constData(), flags);
            if (m_fd >= 0 || errno != ENOENT || !create)
                break;
            m_fd = SysIo::open(native.constData(), flags | O_CREAT | O_EXCL, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        if (m_fd < 0) {
            const int saved = errno;
            m_gate.release();
            // A file missing from its folder holds no records; a folder that is gone (an unmounted
            // share, a removed disk) is a failure, never an empty archive.
            struct stat folder;
            if (!create && saved == ENOENT &&
                ::stat(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), &folder) == 0 &&
                S_ISDIR(folder.st_mode))
                return false;
            errno = saved;
            fail("open");
        }
        struct stat st;
        const bool known = ::fstat(m_fd, &st) == 0;
        if (!known || !S_ISREG(st.st_mode)) {
            const int saved = known ? EINVAL : errno;
            SysIo::close(m_fd);
            m_fd = -1;
            m_gate.release();
            errno = saved;
            fail(known ? "open (not a regular file)" : "open");
        }
        m_index = 0;
        m_written = false;
        m_locked = false;
        lock(access, int(qMax<qint64>(0, g_lockDeadlineMs - waited.elapsed())));
        if (reopen >= 8 || stillNamed())
            return true;
        releaseLock(m_fd);
        SysIo::close(m_fd);
        m_fd = -1;
    }
}

// Whether the open file is still the one the path names.
bool RecordFile::stillNamed() const
{
    struct stat open, named;
    if (::fstat(m_fd, &open) != 0 || ::stat(QFile::encodeName(m_path).constData(), &named) != 0)
        return errno != ENOENT;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void RecordFile::lock(Access access, int waitMs)
{
    struct flock fl = lockRange(access == Access::Write ? F_WRLCK : F_RDLCK);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (SysIo::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) {
            m_locked = true;
            return;
        }
        // The SMB client reports a range that another workstation holds as EIO, not EAGAIN: wait
        // for it like any other holder (a real I/O error fails all the same at the deadline).
        if (errno != EACCES && errno != EAGAIN && errno != EIO)
            break; // a file system without locks would fail every action: go on unlocked
        if (timer.elapsed() >= waitMs)
            break;
        pauseBeforeAskingAgain();
    }
    if (errno == EINVAL || errno == ENOLCK || errno == EOPNOTSUPP)
        return;
    const int saved = errno;
    closeFile(m_fd);
    m_fd = -1;
    errno = saved;
    fail("lock");
}

qint64 RecordFile::count()
{
    // lseek rather than fstat: an SMB client may answer fstat from a stale cache.
    const off_t size = SysIo::lseek(m_fd, 0, SEEK_END);
    if (size < 0)
        fail("size");
    return qint64(size) / m_recordSize;
}

void RecordFile::seek(qint64 index)
{
    if (index < 0 || index > count()) {
        errno = EINVAL;
        fail("seek");
    }
    m_index = index;
}

bool RecordFile::atEnd()
{
    return m_index >= count();
}

qint64 RecordFile::readRaw(char *data, qint64 bytes, qint64 offset)
{
    qint64 done = 0;
    while (done < bytes) {
        const ssize_t got = SysIo::pread(m_fd, data + done, size_t(bytes - done), off_t(offset + done));
        if (got < 0)
            fail("read");
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

QByteArray RecordFile::read()
{
    QByteArray buf(m_recordSize, Qt::Uninitialized);
    if (const ReadResult r = readFully(m_fd, buf.data(), m_recordSize, off_t(m_index) * m_recordSize);
        r.error != 0) {
        errno = r.error;
        fail(r.ended ? "read (past the end)" : "read");
    }
    ++m_index;
    return buf;
}

void RecordFile::write(const QByteArray &record)
{
    if (record.size() != m_recordSize) {
        errno = EINVAL;
        fail("write (wrong record size)");
    }
    const off_t base = off_t(m_index) * m_recordSize;
    // One unbuffered write; a short write (disk full) is reported, never taken for success.
    const ssize_t n = SysIo::pwrite(m_fd, record.constData(), size_t(m_recordSize), base);
    m_written = true;
    if (n < 0)
        fail("write");
    if (n != m_recordSize) {
        errno = ENOSPC;
        fail("write (short)");
    }
    ++m_index;
}

void RecordFile::close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    // A save reported as done has reached the disk.
    if (m_written && SysIo::fdatasync(fd) != 0 && errno != EINVAL) {
        const int saved = errno;
        closeFile(fd);
        errno = saved;
        fail("sync");
    }
    if (closeFile(fd) != 0)
        fail("close");
}

// Gives back the lock, closes, then opens the gate; the result and errno are the close's.
int RecordFile::closeFile(int fd)
{
    releaseLock(fd);
    const int closed = SysIo::close(fd);
    const int saved = errno;
    m_gate.release();
    errno = saved;
    return closed;
}

// The lock is given back before the close, not left to it: a close drops the lock only with the
// last user of the open file description, which may live on (a copy of the descriptor, or on an
// SMB share the server handle that other opens of the file share), and another copy would then
// wait for it in vain. A refused unlock is not an error of the save, which is already on the
// disk; the close that follows releases the lock wherever it can.
void RecordFile::releaseLock(int fd)
{
    if (!m_locked)
        return;
    m_locked = false;
    struct flock fl = lockRange(F_UNLCK);
    SysIo::fcntl(fd, F_OFD_SETLK, &fl);
}

// Reads the records of an open file for a scan; a failed read throws as the scan's failure.
RecordScan::Source RecordFile::scanSource()
{
    return {count(), m_recordSize, [this](qint64 first, qint64 records, char *into) {
                if (const ReadResult r =
                        readFully(m_fd, into, records * m_recordSize, off_t(first * m_recordSize));
                    r.error != 0) {
                    errno = r.error;
                    fail(r.ended ? "read (file shrank)" : "read");
                }
            }};
}

void RecordFile::scan(const std::function<bool(qint64, const char *)> &visit)
{
    const RecordScan::Source source = scanSource();
    if (RecordScan::inOrder(source,
                            RecordScan::recordsPerBlock(RecordScan::kReadAheadBlockBytes, m_recordSize),
                            [&](qint64 position, const char *record) {
                                m_index = position;
                                return visit(position, record);
                            }))
        m_index = source.records;
}

int RecordFile::scanSlots()
{
    return RecordScan::slots(RecordScan::threads());
}

void RecordFile::scanBlocks(const BlockWork &work, const std::function<void(int slot)> &deliver)
{
    const RecordScan::Source source = scanSource();
    RecordScan::inBlocks(source, RecordScan::recordsPerBlock(RecordScan::kThreadBlockBytes, m_recordSize),
                         RecordScan::threads(), work, deliver);
    m_index = source.records;
}
