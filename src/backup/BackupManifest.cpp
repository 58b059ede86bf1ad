/*
 * Writes and reads the MANIFEST of a snapshot. toBytes writes the heading and one line per file as
 * compact JSON, then seals them with a closing line that holds the SHA-256 hex of every byte
 * before it. parse checks that seal before it reads any line, then builds the heading from the
 * first line and an entry from each later line. A bad line, an unsafe name or a name given twice
 * makes it refuse the whole manifest. find, totalSize and totalRecords work over the parsed list
 * of files.
 */
#include "BackupManifest.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace Backup {
namespace {

constexpr int kFormat = 1;

// Automatic leaves the switch by break, so it and any value not named there give "automatic".
QString reasonTag(Reason r)
{
    switch (r) {
    case Reason::Manual:
        return QStringLiteral("manual");
    case Reason::BeforeRestore:
        return QStringLiteral("before-restore");
    case Reason::Automatic:
        break;
    }
    return QStringLiteral("automatic");
}

// Reverses reasonTag by trying each of the three reasons; a tag that matches none gives nullopt,
// and parse then refuses the manifest.
std::optional<Reason> reasonFromTag(const QString &tag)
{
    for (Reason r : {Reason::Automatic, Reason::Manual, Reason::BeforeRestore})
        if (reasonTag(r) == tag)
            return r;
    return std::nullopt;
}

// Compact JSON holds no line breaks of its own, so each object is exactly one line, and parse can
// split on '\n'.
QByteArray line(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// Only lower-case hex of exactly 64 characters (32 bytes of SHA-256) is accepted; an upper-case
// digest is refused.
bool isHexDigest(const QByteArray &h)
{
    if (h.size() != 64)
        return false;
    for (char c : h)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

QString reasonText(Reason reason)
{
    switch (reason) {
    case Reason::Manual:
        return QStringLiteral("a richiesta");
    case Reason::BeforeRestore:
        return QStringLiteral("prima di un ripristino");
    case Reason::Automatic:
        break;
    }
    return QStringLiteral("automatica");
}

QByteArray Manifest::toBytes() const
{
    QByteArray body = line(QJsonObject{
        {QStringLiteral("quadrivo-backup"), kFormat},
        {QStringLiteral("time"), time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs)},
        {QStringLiteral("version"), version},
        {QStringLiteral("reason"), reasonTag(reason)}});
    for (const FileEntry &f : files) {
        QJsonObject o{{QStringLiteral("name"), f.name},
                      {QStringLiteral("size"), f.size},
                      {QStringLiteral("sha256"), QString::fromLatin1(f.sha256)},
                      {QStringLiteral("mtime_ns"), QString::number(f.mtimeNs)}};
        // A negative count means the file is not an archive, so the key is left out; parse then
        // reads it back as -1.
        if (f.records >= 0)
            o.insert(QStringLiteral("records"), f.records);
        body += line(o);
    }
    const QByteArray sum = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
    return body + line(QJsonObject{{QStringLiteral("end"), QString::fromLatin1(sum)}});
}

std::optional<Manifest> Manifest::parse(const QByteArray &bytes)
{
    // The closing line seals everything before it: a cut or edited manifest is refused whole.
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    // The search starts at size - 2 to skip the final newline. For "a\nb\n" the last line starts
    // at 2 and the body is "a\n". With no earlier newline the start is 0, the body is empty, and
    // the check after the loop refuses it.
    const qsizetype lastStart = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    const QByteArray body = bytes.left(lastStart);
    const QJsonObject end = QJsonDocument::fromJson(bytes.mid(lastStart)).object();
    if (end.value(QStringLiteral("end")).toString().toLatin1() !=
        QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())
        return std::nullopt;
    const QList<QByteArray> lines = body.split('\n');
    Manifest m;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(lines[i], &error).object();
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        if (i == 0) {
            const auto reason = reasonFromTag(o.value(QStringLiteral("reason")).toString());
            m.time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
            if (o.value(QStringLiteral("quadrivo-backup")).toInt() != kFormat || !reason || !m.time.isValid())
                return std::nullopt;
            m.reason = *reason;
            m.version = o.value(QStringLiteral("version")).toString();
            continue;
        }
        FileEntry f;
        f.name = o.value(QStringLiteral("name")).toString();
        // A size that is missing or not a number becomes -1, which the check below refuses.
        f.size = qint64(o.value(QStringLiteral("size")).toDouble(-1));
        f.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1();
        f.records = qint64(o.value(QStringLiteral("records")).toDouble(-1));
        f.mtimeNs = o.value(QStringLiteral("mtime_ns")).toString().toLongLong();
        // A name is one plain file of the snapshot's folder, never a path out of it.
        if (f.name.isEmpty() || f.name.contains(u'/') || f.name.startsWith(u'.') || f.size < 0 ||
            !isHexDigest(f.sha256) || m.find(f.name))
            return std::nullopt;
        m.files.append(f);
    }
    // An empty body or an empty first line means there was no heading, even when later lines
    // parsed as files.
    if (lines.isEmpty() || lines.first().isEmpty())
        return std::nullopt;
    return m;
}

// Linear search, first match; the pointer goes into files and stays valid only while files is
// unchanged.
const FileEntry *Manifest::find(const QString &name) const
{
    for (const FileEntry &f : files)
        if (f.name == name)
            return &f;
    return nullptr;
}

qint64 Manifest::totalSize() const
{
    qint64 n = 0;
    for (const FileEntry &f : files)
        n += f.size;
    return n;
}

qint64 Manifest::totalRecords() const
{
    qint64 n = 0;
    // Entries that are not archives hold -1 and add nothing.
    for (const FileEntry &f : files)
        n += qMax<qint64>(0, f.records);
    return n;
}

} // namespace Backup
