#pragma once

// Identifiers entered twice: a tax code, VAT number or IBAN already on another customer's or
// supplier's card, a quote number already used in its year. Records have no key and nothing is
// refused: a card's Save asks before storing a repeat, and quadrivo-tool lists the repeats an
// archive already holds. Comparisons run on the stored bytes, blanks and the case of A-Z aside.

#include "services/ArchiveKind.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace Repeats {

// The comparable form of an identifier: Windows-1252 bytes with blanks removed (only trimmed
// where the archive says so) and A-Z folded to a-z. Empty for a text the code page cannot hold,
// and an empty form never matches anything.
QByteArray key(QByteArrayView stored, bool ignoreInnerBlanks);
QByteArray key(const QString &text, bool ignoreInnerBlanks);

// One identifier of the record being saved: its index in the kind's repeats.identifiers and its
// text as the card shows it.
struct Value
{
    int identifier;
    QString text;
};

// The record about to be saved into `path`; no position for a new one.
struct Subject
{
    const ArchiveKind *kind;
    QString path;
    std::optional<qint64> position;
    std::vector<Value> values;
};

// Another record holding one of the subject's identifiers.
struct Match
{
    const ArchiveKind *kind; // the archive it is in
    qint64 position;
    QString name;
    int identifier; // of the subject
    QString text;   // the subject's text, trimmed
};

// The identifiers a save should look for: all of a new record's, and of a stored one only those
// that differ from the record as it was read (`loaded`), so that saving an old repeat again does
// not ask every time. `shown` gives a field's text on the card. Empty identifiers are left out.
std::vector<Value> toCheck(const ArchiveKind &kind, const std::function<QString(int field)> &shown,
                           const std::optional<std::vector<QString>> &loaded);
// The texts of the kind's identifiers in a record, for `loaded` above.
std::vector<QString> identifierTexts(const ArchiveKind &kind, const std::function<QString(int field)> &text);

// The archives a record of `kind` saved into `path` is compared with: the single archives it is
// searched together with, in the same folder, or its own year file. Missing files are left out.
struct Source
{
    const ArchiveKind *kind;
    QString path;
};
std::vector<Source> sourcesFor(const ArchiveKind &kind, const QString &path);

// The other records holding the subject's identifiers, in archive, then file order, and the
// archives that could not be read whole (what was read before the failure is kept). Reads the
// archives in blocks and compares the raw bytes.
struct Found
{
    std::vector<Match> matches;
    QStringList unread; // file names
    bool empty() const { return matches.empty() && unread.isEmpty(); }
};
Found find(const Subject &subject);

// The question a save asks when something was found: up to three repeats named, the count of the
// others, the archives not read, and whether to save anyway. Empty when nothing was found.
QString question(const Subject &subject, const Found &found);

// The comparable forms of one identifier over a whole archive (a year's quote numbers); none for
// a missing file. A failed read throws ArchiveError.
QSet<QByteArray> keysIn(const ArchiveKind &kind, const QString &path, int identifier);

// Records of a folder's archives sharing an identifier: the customers and suppliers together,
// each year file of quotes on its own.
struct Member
{
    const ArchiveKind *kind;
    QString file; // the archive's file name
    qint64 position;
    QString name;
};
struct Group
{
    QString identifier; // the identifier's name ("codFisc", "numero")
    QString text;       // as the first record holds it, trimmed
    std::vector<Member> members;
};
// Groups of two records or more, the customers' and suppliers' first, then each year file's in
// name order. A folder that cannot be listed or a failed read throws ArchiveError.
std::vector<Group> groupsIn(const QString &folder);

} // namespace Repeats
