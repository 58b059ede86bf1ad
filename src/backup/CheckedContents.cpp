/*
 * Keeps, for each file name, the identity the file had when read and the SHA-256 it gave, loaded
 * from and saved to a text file in the store folder. find gives a hash only while the identity
 * still matches, remember adds one unless the file changed within two seconds of the read, and
 * save rewrites the whole file only after such an addition.
 */
#include "CheckedContents.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace Backup {
namespace {

// As in the snapshot's own check: a file changed this close to a moment may change again within
// the same tick of the clock of the file system (two seconds on some shares).
constexpr qint64 kRacyNs = 2'000'000'000;

} // namespace

std::optional<FileIdentity> FileIdentity::of(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileIdentity{qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                        qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                        qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

CheckedContents CheckedContents::load(const QString &storeFolder)
{
    CheckedContents out;
    out.m_path = QDir(storeFolder).filePath(QLatin1StringView(kCheckedContentsName));
    QFile file(out.m_path);
    // A missing or unreadable file, or one over 1 MiB, yields an empty set that still keeps the
    // path, so a later save can write it.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
        return out;
    // One line a file: device inode size modified changed sha256 name (the name last, as it is).
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.split(' ');
        // Lines with too few fields or a hash not 64 characters long, the empty last line
        // included, are skipped.
        if (f.size() < 7 || f[5].size() != 64)
            continue;
        Entry e;
        bool ok[5];
        e.identity = {f[0].toLongLong(&ok[0]), f[1].toLongLong(&ok[1]), f[2].toLongLong(&ok[2]),
                      f[3].toLongLong(&ok[3]), f[4].toLongLong(&ok[4])};
        if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]))
            continue;
        e.sha256 = f[5];
        // The name starts after six fields and their six spaces, so names holding spaces survive:
        // with field lengths 2,5,3,19,19,64 it starts at 112+6 = 118.
        qsizetype nameFrom = 6;
        for (int i = 0; i < 6; ++i)
            nameFrom += f[i].size();
        out.m_entries.insert(QString::fromUtf8(line.mid(nameFrom)), e);
    }
    return out;
}

QByteArray CheckedContents::find(const QString &name, const FileIdentity &now) const
{
    const auto it = m_entries.constFind(name);
    return it != m_entries.cend() && it->identity == now ? it->sha256 : QByteArray();
}

void CheckedContents::remember(const QString &name, const FileIdentity &identity, const QByteArray &sha256,
                               qint64 readFromNs)
{
    // Read from 10 s, a file modified at 8.5 s is within the 2 s and is not kept, since a later
    // write in the same tick could leave its times unchanged; a newline in the name would break
    // the one-line format.
    if (name.contains(u'\n') || identity.modifiedNs >= readFromNs - kRacyNs ||
        identity.changedNs >= readFromNs - kRacyNs)
        return;
    m_entries.insert(name, Entry{identity, sha256});
    m_changed = true;
}

void CheckedContents::save() const
{
    if (!m_changed || m_path.isEmpty())
        return;
    QByteArray bytes;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const FileIdentity &i = it->identity;
        for (qint64 v : {i.device, i.inode, i.size, i.modifiedNs, i.changedNs})
            bytes += QByteArray::number(v) + ' ';
        bytes += it->sha256 + ' ' + it.key().toUtf8() + '\n';
    }
    SafeFile::write(m_path, bytes);
}

} // namespace Backup
