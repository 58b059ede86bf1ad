/*
 * Lists a folder with opendir and readdir, so an error partway through is kept in errorNumber
 * instead of passing for a shorter listing. "." and ".." are skipped, `keep` filters by name
 * before any stat, EntryKind::File then checks the type, and the names are sorted at the end.
 */
#include "FolderListing.h"

#include "SysIo.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isFile(DIR *dir, const struct dirent *entry)
{
    // d_type answers most entries without a stat; other known types, such as folders, are rejected
    // at once.
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    // What a link leads to, or the type the file system did not give: a dangling link is none.
    struct stat st;
    // fstatat with flags 0 follows a link, so a link counts only when its target is a regular
    // file.
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

} // namespace

FolderListing listFolder(const QString &folder, EntryKind kind,
                         const std::function<bool(const QString &name)> &keep)
{
    FolderListing out;
    DIR *dir = SysIo::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        out.errorNumber = errno;
        return out;
    }
    for (;;) {
        // errno is cleared so that a null readdir with errno 0 means the end and a non-zero errno
        // means a failed read.
        errno = 0;
        const struct dirent *entry = SysIo::readdir(dir);
        if (!entry) {
            out.errorNumber = errno;
            break;
        }
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        const QString name = QFile::decodeName(raw);
        if (keep(name) && (kind == EntryKind::Any || isFile(dir, entry)))
            out.names.append(name);
    }
    ::closedir(dir);
    // readdir's order is not defined; the names kept before any error are sorted too.
    out.names.sort(Qt::CaseSensitive);
    return out;
}
