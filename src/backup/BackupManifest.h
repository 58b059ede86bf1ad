#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What a snapshot holds, written last into its folder as MANIFEST: one JSON object per line, a
// heading (time, program version, why it was taken), one line per file, and a closing line with
// the SHA-256 of every byte before it. A folder whose manifest is missing or does not close so is
// not a snapshot.
namespace Backup {

struct FileEntry
{
    QString name;
    qint64 size = 0;
    QByteArray sha256;   // lower-case hex
    qint64 records = -1; // archives only
    qint64 mtimeNs = 0;  // the file's modification time when it was copied
};

enum class Reason { Automatic, Manual, BeforeRestore };

struct Manifest
{
    QDateTime time;
    QString version;
    Reason reason = Reason::Automatic;
    QList<FileEntry> files;

    QByteArray toBytes() const;
    static std::optional<Manifest> parse(const QByteArray &bytes);

    const FileEntry *find(const QString &name) const;
    qint64 totalSize() const;
    qint64 totalRecords() const; // of the archives
};

inline constexpr char kManifestName[] = "MANIFEST";

QString reasonText(Reason reason); // in the user's words

} // namespace Backup
