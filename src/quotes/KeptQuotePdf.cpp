#include "KeptQuotePdf.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace KeptQuotePdf {
namespace {

// Larger than any quote document; a bigger file under a kept name is simply not the same one.
constexpr qint64 kLargestPdf = 256 * 1024 * 1024;
// Revisions looked at before giving up (a folder full of look-alike names).
constexpr int kMostRevisions = 9999;

// The value after `key` up to `close`, replaced by nothing, everywhere in `pdf`.
void blank(QByteArray &pdf, QByteArrayView key, char close)
{
    qsizetype at = 0;
    while ((at = pdf.indexOf(key, at)) >= 0) {
        const qsizetype from = at + key.size();
        const qsizetype end = pdf.indexOf(close, from);
        if (end < 0)
            return;
        pdf.remove(from, end - from);
        at = from;
    }
}

QByteArray essentials(QByteArray pdf)
{
    // The cross-reference table and the trailer only locate the objects: they follow from the rest.
    const qsizetype xref = pdf.lastIndexOf("\nxref");
    if (xref >= 0)
        pdf.truncate(xref);
    blank(pdf, "/CreationDate (", ')');
    blank(pdf, "/ModDate (", ')');
    blank(pdf, "/ID [", ']');
    blank(pdf, "<xmp:CreateDate>", '<');
    blank(pdf, "<xmp:ModifyDate>", '<');
    blank(pdf, "<xmp:MetadataDate>", '<');
    blank(pdf, "<xmpMM:DocumentID>", '<');
    blank(pdf, "<xmpMM:InstanceID>", '<');
    return pdf;
}

// Makes `path` a folder unless it is one; refuses anything else there, a link included, so the
// kept files never land outside the program folder.
QString makeFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        if (errno != ENOENT)
            return QStringLiteral("impossibile accedere a %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            return QStringLiteral("impossibile creare la cartella %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (::lstat(name.constData(), &st) != 0)
            return QStringLiteral("impossibile creare la cartella %1").arg(path);
    }
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 non è una cartella").arg(path);
    return {};
}

} // namespace

QString safeName(const QString &text)
{
    QString out;
    for (const QChar c : text.trimmed()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        out += plain ? c : QChar(u'-');
    }
    return out.isEmpty() ? QStringLiteral("senza_numero") : out;
}

QString fileName(const QString &year, const QString &number, int revision)
{
    QString name = QStringLiteral("Preventivo_%1_%2").arg(safeName(year), safeName(number));
    if (revision > 1)
        name += QStringLiteral("_rev%1").arg(revision);
    return name + QStringLiteral(".pdf");
}

QString folder(const QString &programFolder, const QString &year)
{
    return QDir(programFolder).filePath(QStringLiteral("Preventivi/") + safeName(year));
}

bool sameDocument(const QByteArray &a, const QByteArray &b)
{
    return essentials(a) == essentials(b);
}

Outcome keep(const QString &programFolder, const QString &year, const QString &number, const QByteArray &pdf)
{
    Outcome out;
    const QString dir = folder(programFolder, year);
    for (const QString &path : {QDir(programFolder).filePath(QStringLiteral("Preventivi")), dir}) {
        out.error = makeFolder(path);
        if (!out.error.isEmpty())
            return out;
    }
    int revision = 1;
    for (int attempt = 0; attempt < 2 * kMostRevisions && revision <= kMostRevisions; ++attempt) {
        out.path = QDir(dir).filePath(fileName(year, number, revision));
        const QByteArray name = QFile::encodeName(out.path);
        struct stat st;
        if (::lstat(name.constData(), &st) == 0) {
            // Only a regular file can be the same document; anything else under the name is passed by.
            if (S_ISREG(st.st_mode) && st.st_size <= kLargestPdf) {
                QFile kept(out.path);
                if (!kept.open(QIODevice::ReadOnly)) {
                    out.error =
                        QStringLiteral("impossibile leggere %1: %2").arg(out.path, kept.errorString());
                    return out;
                }
                if (sameDocument(kept.readAll(), pdf)) {
                    out.ok = true;
                    out.alreadyKept = true;
                    return out;
                }
            }
            ++revision;
            continue;
        }
        const SafeFile::NewResult written = SafeFile::writeNew(out.path, pdf);
        if (written.ok) {
            out.ok = true;
            return out;
        }
        // Another workstation took the name first: that file is looked at as any other.
        if (!written.existed) {
            out.error = written.error;
            return out;
        }
    }
    out.error = QStringLiteral("troppe revisioni di %1 in %2").arg(fileName(year, number, 1), dir);
    return out;
}

} // namespace KeptQuotePdf
