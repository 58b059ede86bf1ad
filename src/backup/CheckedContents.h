#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// The SHA-256 of files of the program folder as they were when last read, kept in the snapshot
// store, so that a file changed just before a snapshot (whose time alone cannot tell whether it
// changed again after the copy) is read once to settle it, not at every later check.
namespace Backup {

// What tells one state of a file from another without reading it: a write changes the times, a
// replacement the inode, and the change time cannot be set back by hand.
struct FileIdentity
{
    qint64 device = 0, inode = 0, size = 0, modifiedNs = 0, changedNs = 0;
    static std::optional<FileIdentity> of(const QString &path);
    bool operator==(const FileIdentity &) const = default;
};

class CheckedContents
{
public:
    static CheckedContents load(const QString &storeFolder);
    // The SHA-256 of `name` when it is still in the state it was read in; empty otherwise.
    QByteArray find(const QString &name, const FileIdentity &now) const;
    // Keeps what reading `name` from `readFromNs` on gave, unless the file had changed too close
    // to that moment to tell a later change within the same tick of the file system's clock.
    void remember(const QString &name, const FileIdentity &identity, const QByteArray &sha256,
                  qint64 readFromNs);
    // Written only when something was remembered; a failure only costs a read next time.
    void save() const;

private:
    struct Entry
    {
        FileIdentity identity;
        QByteArray sha256;
    };
    QString m_path;
    QHash<QString, Entry> m_entries;
    bool m_changed = false;
};

inline constexpr char kCheckedContentsName[] = ".contenuti-letti";

} // namespace Backup
