/*
 * Finds records that share an identifier with the record being saved, and lists the groups of
 * records that already share one in a folder. Every comparison goes through a comparable key:
 * key() builds one by trimming, optionally dropping inner blanks and folding A-Z, and hasKey()
 * checks a stored field against a prebuilt key without allocating. find() turns the subject's
 * values into Tests for each source archive, and scanSource() reads that archive in blocks,
 * gathering Matches per scan slot before appending them to the result. question() words a Found as
 * the prompt for Save. groupsIn() feeds a Grouping with the single archives together and then with
 * each year file on its own.
 */
#include "Repeats.h"

#include "core/Archive.h"
#include "core/ArchiveError.h"
#include "core/FolderListing.h"
#include "core/ListText.h"
#include "core/RecordView.h"
#include "core/SystemErrorText.h"
#include "core/TextField.h"
#include "core/Trimming.h"
#include "core/Win1252.h"
#include "services/ArchiveKinds.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace Repeats {
namespace {

bool isBlank(char c)
{
    // Every byte up to 32 (space and the control characters) counts as blank; the unsigned cast
    // keeps Windows-1252 bytes above 127 from turning negative and so reading as blank.
    return static_cast<unsigned char>(c) <= 32;
}

// Whether a stored field (already trimmed) has the comparable form `key`, without building it:
// the check on Save compares three fields of every record of two archives.
bool hasKey(QByteArrayView stored, const QByteArray &key, bool ignoreInnerBlanks)
{
    // j walks the key while the stored bytes are walked. For example, stored "AB 12" against key
    // "ab12" with blanks ignored gives A→a, B→b, the space skipped, then 1 and 2, so j ends at 4
    // and the result is true; without ignoring, the space meets '1' and fails.
    qsizetype j = 0;
    for (const char c : stored) {
        if (ignoreInnerBlanks && isBlank(c))
            continue;
        // The j == key.size() test stops a stored field longer than the key from reading past the
        // key's end.
        if (j == key.size() || ListText::lowerAZ(c) != key[j])
            return false;
        ++j;
    }
    // A stored field that only covers the start of the key is rejected here.
    return j == key.size();
}

QString nameOf(const ArchiveKind &kind, const RecordView &view)
{
    // The display name of a record: the kind's nameFields joined and trimmed, as shown in a Match
    // or a Member.
    return TextField::trim(joinedFields(kind.repeats.nameFields, view));
}

// One comparison of a scan: a field of the scanned archive against one of the subject's values.
struct Test
{
    // A field index in the scanned archive's layout, which may belong to a different kind than the
    // subject's.
    int field;
    QByteArray key;
    int identifier; // of the subject
    QString text;
};

void scanSource(const Subject &subject, const Source &source, const std::vector<Test> &tests,
                std::vector<Match> &out)
{
    const RecordLayout &layout = *source.kind->layout;
    const qint64 size = layout.recordSize();
    const bool ignore = source.kind->repeats.ignoreInnerBlanks;
    // Only a stored subject scanned in its own kind's archive has a record to skip; a new record,
    // with no position, skips nothing.
    const bool sameArchive = source.kind == subject.kind && subject.position.has_value();
    const qint64 own = subject.position.value_or(0);
    // One vector per slot, so each block callback fills only its own slot's vector; the second
    // callback moves the slot's matches into out and empties the vector for the next block.
    std::vector<std::vector<Match>> pieces(static_cast<size_t>(RecordFile::scanSlots()));
    Archive(source.path, int(size))
        .scanBlocks(
            [&](int slot, qint64 first, const char *records, qint64 count) {
                std::vector<Match> &piece = pieces[size_t(slot)];
                for (qint64 i = 0; i < count; ++i) {
                    // first + i is the record's position in the archive, the same number the
                    // subject's position holds.
                    if (sameArchive && first + i == own)
                        continue;
                    const RecordView view(layout, records + i * size);
                    // A record can satisfy several tests and then yields one Match per test.
                    for (const Test &t : tests) {
                        if (hasKey(view.raw(t.field), t.key, ignore))
                            piece.push_back(
                                {source.kind, first + i, nameOf(*source.kind, view), t.identifier, t.text});
                    }
                }
            },
            [&](int slot) {
                std::vector<Match> &piece = pieces[size_t(slot)];
                out.insert(out.end(), std::make_move_iterator(piece.begin()),
                           std::make_move_iterator(piece.end()));
                piece.clear();
            });
}

QString sentence(const Subject &subject, const Match &m)
{
    // The phrase comes from the subject's kind and the card word from the kind of the archive
    // holding the match. The record's name is added in parentheses only when it is not empty.
    const RepeatIdentifier &id = subject.kind->repeats.identifiers[size_t(m.identifier)];
    QString s = QStringLiteral("%1 %2 \u00E8 gi\u00E0 presente nella %3 n. %4")
                    .arg(id.phrase, m.text, m.kind->repeats.card, QString::number(m.position));
    if (!m.name.isEmpty())
        s += QStringLiteral(" (%1)").arg(m.name);
    return s + u'.';
}

// Records grouped by (identifier, comparable form), in the order the groups were first met.
class Grouping
{
public:
    // Each non-empty identifier of a record joins one group, keyed by identifier name, a NUL and
    // the key. The same digits under codFisc and under another identifier stay apart, while equal
    // names from different kinds share a group. The record's name is built once, and only when
    // some identifier is non-empty.
    void add(const ArchiveKind &kind, const QString &file, const char *bytes, qint64 position)
    {
        const RecordView view(*kind.layout, bytes);
        QString name;
        bool named = false;
        for (const RepeatIdentifier &id : kind.repeats.identifiers) {
            const QByteArrayView stored = view.raw(id.field);
            const QByteArray k = key(stored, kind.repeats.ignoreInnerBlanks);
            if (k.isEmpty())
                continue;
            if (!named) {
                name = nameOf(kind, view);
                named = true;
            }
            const QByteArray at = id.name.toUtf8() + '\0' + k;
            auto it = m_index.constFind(at);
            if (it == m_index.constEnd()) {
                // The index stores the group's position in m_groups, so groups keep the order in
                // which they were first met.
                it = m_index.insert(at, m_groups.size());
                // A new group takes its text from the first record met, trimmed by
                // RecordView::text as the header describes.
                m_groups.push_back({id.name, view.text(id.field), {}});
            }
            m_groups[size_t(*it)].members.push_back({&kind, file, position, name});
        }
    }
    void scan(const ArchiveKind &kind, const QString &path)
    {
        const QString file = QFileInfo(path).fileName();
        Archive(path, kind.layout->recordSize()).scan([&](qint64 position, const char *bytes) {
            add(kind, file, bytes, position);
            return true;
        });
    }
    // The groups of two or more records.
    void takeRepeats(std::vector<Group> &out)
    {
        // Groups with a single member are dropped. Both containers are then cleared, so the
        // Grouping starts empty again.
        for (Group &g : m_groups) {
            if (g.members.size() > 1)
                out.push_back(std::move(g));
        }
        m_groups.clear();
        m_index.clear();
    }

private:
    // Maps name + NUL + key to an index into m_groups.
    QHash<QByteArray, qsizetype> m_index;
    std::vector<Group> m_groups;
};

} // namespace

QByteArray key(QByteArrayView stored, bool ignoreInnerBlanks)
{
    // For example, "  Ab C1 " gives "abc1" when inner blanks are ignored and "ab c1" when they are
    // not.
    const QByteArrayView t = Trimming::trimmed(stored);
    QByteArray out;
    out.reserve(t.size());
    for (const char c : t) {
        if (!(ignoreInnerBlanks && isBlank(c)))
            out.append(ListText::lowerAZ(c));
    }
    return out;
}

QByteArray key(const QString &text, bool ignoreInnerBlanks)
{
    // Text the code page cannot hold gives an empty key, which toCheck, find and keysIn all treat
    // as nothing to compare.
    if (!Win1252::canEncode(text))
        return {};
    const QByteArray bytes = Win1252::encode(text);
    return key(QByteArrayView(bytes), ignoreInnerBlanks);
}

std::vector<QString> identifierTexts(const ArchiveKind &kind, const std::function<QString(int field)> &text)
{
    std::vector<QString> out;
    // One text per identifier in the kind's order, so entry i lines up with identifier i in
    // toCheck's `loaded`.
    for (const RepeatIdentifier &id : kind.repeats.identifiers)
        out.push_back(text(id.field));
    return out;
}

std::vector<Value> toCheck(const ArchiveKind &kind, const std::function<QString(int field)> &shown,
                           const std::optional<std::vector<QString>> &loaded)
{
    std::vector<Value> out;
    const bool ignore = kind.repeats.ignoreInnerBlanks;
    for (size_t i = 0; i < kind.repeats.identifiers.size(); ++i) {
        const QString text = TextField::trim(shown(kind.repeats.identifiers[i].field));
        const QByteArray k = key(text, ignore);
        if (k.isEmpty())
            continue;
        // Keys are compared rather than texts, so an edit that changes only case or blanks does
        // not count as new. A `loaded` list shorter than the identifiers leaves the remaining
        // identifiers checked.
        if (loaded && i < loaded->size() && key((*loaded)[i], ignore) == k)
            continue;
        out.push_back({int(i), text});
    }
    return out;
}

std::vector<Source> sourcesFor(const ArchiveKind &kind, const QString &path)
{
    std::vector<Source> out;
    // With no `together` list, only the archive at `path` is searched. Otherwise each listed
    // kind's file is taken from the folder of `path`, and `path` itself is not added.
    if (kind.repeats.together.empty()) {
        out.push_back({&kind, path});
        return out;
    }
    const QDir folder = QFileInfo(path).dir();
    for (const ArchiveKindId id : kind.repeats.together) {
        const ArchiveKind &k = ArchiveKinds::get(id);
        out.push_back({&k, folder.filePath(k.fileName)});
    }
    return out;
}

Found find(const Subject &subject)
{
    Found found;
    const bool ignore = subject.kind->repeats.ignoreInnerBlanks;
    for (const Source &source : sourcesFor(*subject.kind, subject.path)) {
        std::vector<Test> tests;
        for (const Value &v : subject.values) {
            const RepeatIdentifier &sought = subject.kind->repeats.identifiers[size_t(v.identifier)];
            const QString text = TextField::trim(v.text);
            const QByteArray k = key(text, ignore);
            if (k.isEmpty())
                continue;
            // Tests are made only for source identifiers with the same name as the sought one, so
            // a field is compared with its counterpart in another kind's layout.
            for (const RepeatIdentifier &id : source.kind->repeats.identifiers) {
                if (id.name == sought.name)
                    tests.push_back({id.field, k, v.identifier, text});
            }
        }
        // A missing archive reads as empty; one whose folder cannot be reached is not read.
        if (tests.empty())
            continue;
        // matches is passed by reference, so what scanSource appended before the error stays in
        // the result. The failed file is named in unread, and the remaining sources are still
        // searched.
        try {
            scanSource(subject, source, tests, found.matches);
        } catch (const ArchiveError &) {
            found.unread << QFileInfo(source.path).fileName();
        }
    }
    return found;
}

QString question(const Subject &subject, const Found &found)
{
    if (found.empty())
        return {};
    const QString unread = found.unread.join(QStringLiteral(", "));
    const QString saveAnyway = QStringLiteral("\n\r\n\rSalvare comunque la scheda?");
    // Nothing matched but an archive went unread, so only the warning about that archive is given.
    if (found.matches.empty()) {
        return QStringLiteral("Attenzione: non \u00E8 stato possibile leggere l'archivio %1 per controllare "
                              "che i dati della scheda non siano gi\u00E0 presenti.")
                   .arg(unread) +
               saveAnyway;
    }
    QStringList lines;
    // At most three matches get a sentence. For example, five matches give three sentences and "e
    // altre 2.".
    const size_t named = std::min<size_t>(found.matches.size(), 3);
    for (size_t i = 0; i < named; ++i)
        lines << sentence(subject, found.matches[i]);
    if (found.matches.size() > named)
        lines << QStringLiteral("e altre %1.").arg(found.matches.size() - named);
    QString text =
        QStringLiteral("Attenzione: la scheda riporta dati gi\u00E0 presenti in archivio.\n\r\n\r") +
        lines.join(u'\n');
    if (!found.unread.isEmpty())
        text += QStringLiteral(
                    "\n\r\n\rNon \u00E8 stato possibile leggere l'archivio %1 per controllare le altre "
                    "schede.")
                    .arg(unread);
    return text + saveAnyway;
}

QSet<QByteArray> keysIn(const ArchiveKind &kind, const QString &path, int identifier)
{
    QSet<QByteArray> out;
    const RepeatIdentifier &id = kind.repeats.identifiers[size_t(identifier)];
    const RecordLayout &layout = *kind.layout;
    const bool ignore = kind.repeats.ignoreInnerBlanks;
    Archive(path, layout.recordSize()).scan([&](qint64, const char *bytes) {
        // Empty keys are left out, and the set folds records that share a key into one entry.
        const QByteArray k = key(RecordView(layout, bytes).raw(id.field), ignore);
        if (!k.isEmpty())
            out.insert(k);
        return true;
    });
    return out;
}

std::vector<Group> groupsIn(const QString &folder)
{
    std::vector<Group> out;
    const QDir dir(folder);
    // A folder that cannot be listed would hide every year file, as if there were none.
    const FolderListing listing = listFolder(folder, EntryKind::File, [](const QString &) { return true; });
    if (listing.errorNumber != 0)
        throw ArchiveError(QStringLiteral("%1: cannot list the folder: %2")
                               .arg(folder, systemErrorText(listing.errorNumber)));
    Grouping singles;
    for (const ArchiveKind *kind : ArchiveKinds::all()) {
        // All single (non-yearly) kinds with identifiers share one Grouping, so records of
        // different kinds can form a group.
        if (!kind->yearly() && !kind->repeats.identifiers.empty())
            singles.scan(*kind, dir.filePath(kind->fileName));
    }
    singles.takeRepeats(out);
    // Each year file gets its own Grouping in the listing's order. Files that map to no kind, or
    // to a kind that is not yearly or has no identifiers, are skipped.
    for (const QString &name : listing.names) {
        const ArchiveKind *kind = ArchiveKinds::forFile(name);
        if (!kind || !kind->yearly() || kind->repeats.identifiers.empty())
            continue;
        Grouping year;
        year.scan(*kind, dir.filePath(name));
        year.takeRepeats(out);
    }
    return out;
}

} // namespace Repeats
