/*
 * Holds an INI file as its list of text lines, decoded from Windows-1252 with CRLF turned into LF,
 * so comments, blank lines and layout survive an edit. Sections and keys are found by a linear,
 * case-insensitive search; the first match wins. setValue() changes one line or inserts one, and
 * toBytes() writes every line back followed by CRLF. The static read() and write() load, read or
 * edit, then save, for a single value.
 */
#include "IniFile.h"

#include "InputFile.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace {

bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    // Text after the first ']' is ignored: "[Backup] x" names the section "Backup".
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

} // namespace

void IniFile::fromBytes(const QByteArray &bytes)
{
    m_lines.clear();
    QString text = Win1252::decode(bytes);
    // Empty content gives no lines at all, not one empty line.
    if (text.isEmpty())
        return;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Dropping the final newline avoids an empty last line from split; toBytes() adds CRLF after
    // every line, so "a\r\nb\r\n" comes back unchanged.
    if (text.endsWith(u'\n'))
        text.chop(1);
    m_lines = text.split(u'\n');
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const QString &line : m_lines) {
        out.append(Win1252::encode(line));
        out.append("\r\n");
    }
    return out;
}

bool IniFile::load(const QString &path, QString *why)
{
    const InputFile::Content content = InputFile::read(path);
    if (content.status == InputFile::Status::Refused) {
        if (why)
            *why = content.reason;
        return false;
    }
    fromBytes(content.bytes); // a missing file is an empty one
    return true;
}

bool IniFile::save(const QString &path) const
{
    // The result of SafeFile::write is reduced to success or failure.
    return bool(SafeFile::write(path, toBytes()));
}

qsizetype IniFile::findSection(const QString &section) const
{
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (isSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString &key) const
{
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        // The search ends at the next section header: keys belong only to their own section.
        if (isSectionLine(line))
            return -1;
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 skips lines that start with '='; the key is compared trimmed and
        // case-insensitively.
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return fallback;
    const qsizetype k = findKey(s, key);
    if (k < 0)
        return fallback;
    const QString &line = m_lines[k];
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    // Only a matching pair is stripped: 'x' and "x" become x, while "x' stays as it is.
    if (v.size() >= 2 &&
        ((v.front() == u'"' && v.back() == u'"') || (v.front() == u'\'' && v.back() == u'\'')))
        v = v.mid(1, v.size() - 2);
    return v;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString entry = key + u'=' + value;
    qsizetype s = findSection(section);
    if (s < 0) {
        // A missing section is added at the end of the file with its one entry.
        m_lines << (u'[' + section + u']') << entry;
        return;
    }
    const qsizetype k = findKey(s, key);
    if (k >= 0) {
        // The key's spelling and spacing before '=' are kept; everything after '=' is replaced.
        m_lines[k] = m_lines[k].left(m_lines[k].indexOf(u'=')) + u'=' + value;
        return;
    }
    // After the section's last non-blank line, so a blank line between sections stays put.
    qsizetype insertAt = s + 1;
    // For "[A]", "k=1", "", "[B]", insertAt ends after "k=1", so the blank line stays before
    // "[B]".
    for (qsizetype i = s + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i) {
        if (!m_lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, entry);
}

QString IniFile::read(const QString &path, const QString &section, const QString &key,
                      const QString &fallback)
{
    IniFile ini;
    // A refused file gives the fallback; a missing one loads as empty, and value() then gives the
    // fallback too.
    if (!ini.load(path))
        return fallback;
    return ini.value(section, key, fallback);
}

bool IniFile::write(const QString &path, const QString &section, const QString &key, const QString &value)
{
    IniFile ini;
    // When the file cannot be read, nothing is written, so its content is not replaced by a single
    // entry.
    if (!ini.load(path))
        return false;
    ini.setValue(section, key, value);
    return ini.save(path);
}
