/*
 * Decides whether the tool may write an output file. refusedOutput asks SafeFile::checkTarget
 * first and then rejects program-file names by name alone. It then compares the output's device
 * and inode with each input and with every program file in the inputs' folders, so another path,
 * hard link or symbolic link to the same file is caught. An output that does not exist yet skips
 * the identity checks.
 */
#include "OutputGuard.h"

#include "core/SafeFile.h"
#include "services/ArchiveKinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/stat.h>

namespace {

// The files of a program folder that an output must never replace: the archives, the issuer's
// settings, the logo and the password file, whatever the case of their names.
bool isProgramFile(const QString &name)
{
    static const QStringList kOthers{QStringLiteral("Taccuino.ini"), QStringLiteral("Logo.bmp"),
                                     QStringLiteral("unins000.dll")};
    for (const QString &other : kOthers) {
        if (name.compare(other, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const ArchiveKind *kind : ArchiveKinds::all()) {
        if (!kind->yearly() && name.compare(kind->fileName, Qt::CaseInsensitive) == 0)
            return true;
        // A yearly archive matches any four characters followed by its suffix; the four are not
        // checked as digits.
        if (kind->yearly() && name.size() == 4 + kind->yearSuffix.size() &&
            name.endsWith(kind->yearSuffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

struct FileId
{
    dev_t device;
    ino_t inode;
    // Two names lead to the same file exactly when both device and inode are equal.
    bool operator==(const FileId &o) const { return device == o.device && inode == o.inode; }
};

// The file a name leads to, links followed.
std::optional<FileId> fileId(const QString &path)
{
    struct stat st;
    // A missing or unreadable path gives nullopt.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

} // namespace

QString refusedOutput(const QString &out, const QStringList &inputs)
{
    if (const SafeFile::Result target = SafeFile::checkTarget(out); !target)
        return target.error;
    if (isProgramFile(QFileInfo(out).fileName()))
        return QStringLiteral("%1 is the name of a program file (archive, settings, logo or password): "
                              "not overwritten")
            .arg(out);
    const std::optional<FileId> written = fileId(out);
    if (!written)
        return {}; // a new file replaces nothing
    QSet<QString> folders;
    for (const QString &input : inputs) {
        // An input that cannot be stat'ed gives nullopt, which never equals the existing output's
        // id.
        if (fileId(input) == written)
            return QStringLiteral("%1 is the input file %2: not overwritten").arg(out, input);
        folders.insert(QFileInfo(input).absolutePath());
    }
    for (const QString &folder : std::as_const(folders)) {
        // System and Hidden entries are listed too, so program files with those attributes are
        // still compared.
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
        for (const QString &name : names) {
            const QString path = QDir(folder).filePath(name);
            if (isProgramFile(name) && fileId(path) == written)
                return QStringLiteral("%1 is the program file %2: not overwritten").arg(out, path);
        }
    }
    return {};
}
