#include "SafeFile.h"

#include "SysIo.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {
namespace {

QString systemError(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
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
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = SysIo::pwrite(m_fd, data + done, size_t(size - done), m_offset);
            if (n < 0) {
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
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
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
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
}

Result finish(const QString &target, Temporary &tmp)
{
    if (SysIo::fdatasync(tmp.fd) != 0) {
        const int e = errno;
        SysIo::close(tmp.fd);
        ::unlink(tmp.path.constData());
        return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(target, systemError(e)));
    }
    copyMode(target, tmp.fd);
    if (SysIo::close(tmp.fd) != 0) {
        const int e = errno;
        ::unlink(tmp.path.constData());
        return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(target, systemError(e)));
    }
    // Checked again just before the rename: a link made in the meantime is refused too.
    if (Result r = checkTarget(target); !r) {
        ::unlink(tmp.path.constData());
        return r;
    }
    const QByteArray finalPath = QFile::encodeName(QFileInfo(target).absoluteFilePath());
    if (::rename(tmp.path.constData(), finalPath.constData()) != 0) {
        const int e = errno;
        ::unlink(tmp.path.constData());
        return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(target, systemError(e)));
    }
    // The rename itself reaches the disk with the folder.
    const QByteArray dir = QFile::encodeName(QFileInfo(target).absolutePath());
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Result{true, {}};
}

void discard(Temporary &tmp)
{
    if (tmp.fd >= 0)
        SysIo::close(tmp.fd);
    ::unlink(tmp.path.constData());
}

} // namespace

Result checkTarget(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return Result{true, {}};
        return failed(QStringLiteral("impossibile accedere a %1: %2").arg(path, systemError(errno)));
    }
    if (S_ISREG(st.st_mode))
        return Result{true, {}};
    QString what;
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
    if (Result r = checkTarget(path); !r)
        return r;
    Temporary tmp;
    if (Result r = createTemporary(path, tmp); !r)
        return r;
    DescriptorDevice device(tmp.fd);
    bool filled = false;
    try {
        filled = fill(device);
    } catch (...) { // a reader that failed part-way: nothing is replaced, no temporary file stays
        discard(tmp);
        throw;
    }
    if (!filled || device.lastErrno() != 0) {
        const int e = device.lastErrno();
        discard(tmp);
        if (e != 0)
            return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(path, systemError(e)));
        return failed(QStringLiteral("scrittura di %1 non riuscita").arg(path));
    }
    return finish(path, tmp);
}

Result write(const QString &path, const QByteArray &bytes)
{
    return write(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

Result writeVia(const QString &path, const std::function<bool(const QString &tempPath)> &fill)
{
    if (Result r = checkTarget(path); !r)
        return r;
    Temporary tmp;
    if (Result r = createTemporary(path, tmp); !r)
        return r;
    bool filled = false;
    try {
        filled = fill(QFile::decodeName(tmp.path));
    } catch (...) {
        discard(tmp);
        throw;
    }
    if (!filled) {
        discard(tmp);
        return failed(QStringLiteral("scrittura di %1 non riuscita").arg(path));
    }
    // The writer may have replaced the file by name: sync what is there now, if it is still ours.
    SysIo::close(tmp.fd);
    tmp.fd = SysIo::open(tmp.path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (tmp.fd < 0) {
        const int e = errno;
        ::unlink(tmp.path.constData());
        return failed(QStringLiteral("scrittura di %1 non riuscita: %2").arg(path, systemError(e)));
    }
    return finish(path, tmp);
}

} // namespace SafeFile
