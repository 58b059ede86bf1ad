/*
 * Reads a whole file into a Content, refusing instead of blocking or reading without bound. The
 * file is opened non-blocking, checked with fstat to be a regular file no larger than maxBytes,
 * then read with pread to its real end. A missing name yields the default Content, which is
 * Missing, but only when FilePresence can tell the name is absent. Every refusal carries two
 * texts: the error prefixed with the path, and the reason without it.
 */
#include "InputFile.h"

#include "FilePresence.h"
#include "SysIo.h"
#include "SystemErrorText.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace InputFile {
namespace {

Content refused(const QString &path, const QString &why, const QString &reason)
{
    return Content{Status::Refused, {}, QStringLiteral("%1: %2").arg(path, why), reason};
}

Content refused(const QString &path, const QString &why)
{
    return refused(path, why, why);
}

// The error text comes from strerror and the user-facing reason from systemErrorText, both for the
// same errno.
Content refusedBy(const QString &path, int e)
{
    return refused(path, QString::fromLocal8Bit(std::strerror(e)), systemErrorText(e));
}

} // namespace

Content read(const QString &path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = SysIo::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            return refusedBy(path, errno);
        // Missing only from a folder that is there: a folder gone (a share that dropped) must
        // not make settings or a password read as never written.
        const FilePresence::Look found = FilePresence::look(path);
        if (found.state == FilePresence::State::Unknown)
            return refusedBy(path, found.error);
        // A default Content has status Missing and no bytes.
        return Content{};
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        SysIo::close(fd);
        return refusedBy(path, e);
    }
    if (!S_ISREG(st.st_mode)) {
        SysIo::close(fd);
        return refused(path, QStringLiteral("non è un file normale"));
    }
    if (st.st_size > maxBytes) {
        SysIo::close(fd);
        return refused(path, QStringLiteral("il file è troppo grande"));
    }
    // Read to the end, whatever the size said: the file may have grown meanwhile.
    Content content{Status::Read, {}, {}, {}};
    QByteArray &bytes = content.bytes;
    // One byte more than the size, so a file that did not change ends with a zero read and needs
    // no resize. For a 10-byte file the buffer is 11 bytes: pread returns 10, then 0, and the
    // buffer is truncated to 10.
    bytes.resize(qsizetype(st.st_size) + 1);
    qint64 done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The size is checked only when the buffer is full, so a file that grew past maxBytes
            // is refused before the buffer doubles again.
            if (done > maxBytes) {
                SysIo::close(fd);
                return refused(path, QStringLiteral("il file è troppo grande"));
            }
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = SysIo::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (got < 0) {
            const int e = errno;
            SysIo::close(fd);
            return refusedBy(path, e);
        }
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(qsizetype(done));
    SysIo::close(fd);
    return content;
}

} // namespace InputFile
