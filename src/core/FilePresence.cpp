#include "FilePresence.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace FilePresence {

QString Look::why() const
{
    return state == State::Unknown ? systemErrorText(error) : QString();
}

Look look(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return {State::Present, 0};
    const int e = errno;
    if (e != ENOENT)
        return {State::Unknown, e};
    // ENOENT also comes from a folder on the way that is gone: only a folder that is there and
    // lacks the name makes the file missing.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folder.constData(), &st) != 0)
        return {State::Unknown, errno};
    if (!S_ISDIR(st.st_mode))
        return {State::Unknown, ENOTDIR};
    return {State::Missing, 0};
}

} // namespace FilePresence
