/*
 * Looks up archive descriptions and turns a description's tables into text: file names for a year,
 * copies from a picked record, and list lines. Lookups walk the fixed list from all() in order, so
 * the first match wins. LineMaker encodes the literals once. It then copies each record's stored
 * bytes into ListText::Lines, padding or cutting each piece. buildLine runs the same path for a
 * single line and returns it decoded.
 */
#include "ArchiveKinds.h"

#include "core/TextField.h"
#include "core/Win1252.h"

#include <QFileInfo>

namespace ArchiveKinds {

const std::vector<const ArchiveKind *> &all()
{
    // Built on first use and kept for the rest of the run; this order is the order every lookup
    // tries the kinds in.
    static const std::vector<const ArchiveKind *> kinds{&customersKind(), &suppliersKind(), &itemsKind(),
                                                        &quotesKind(), &deadlinesKind()};
    return kinds;
}

const ArchiveKind &get(ArchiveKindId id)
{
    for (const ArchiveKind *k : all())
        if (k->id == id)
            return *k;
    // An id missing from all() is a program error and ends the program.
    qFatal("unregistered archive kind %d", int(id));
}

const ArchiveKind *byName(QStringView name)
{
    for (const ArchiveKind *k : all())
        if (k->name == name)
            return k;
    return nullptr;
}

const ArchiveKind *byModeTag(QStringView tag)
{
    for (const ArchiveKind *k : all())
        if (k->modeTag == tag)
            return k;
    return nullptr;
}

const ArchiveKind *forFile(const QString &path)
{
    for (const ArchiveKind *k : all())
        if (k->holds(path))
            return k;
    return nullptr;
}

const RecordLayout *layoutForFile(const QString &path)
{
    const ArchiveKind *k = forFile(path);
    return k ? k->layout : nullptr;
}

} // namespace ArchiveKinds

QString ArchiveKind::fileNameFor(int year) const
{
    // Yearly archives join the year and the suffix: year 2031 with ".sca" gives "2031.sca".
    return yearly() ? QString::number(year) + yearSuffix : fileName;
}

bool ArchiveKind::holds(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    if (!yearly())
        return name == fileName;
    // Yearly files match only by length and suffix, so any four characters before the suffix pass,
    // digits or not.
    return name.size() == 4 + yearSuffix.size() && name.endsWith(yearSuffix);
}

std::vector<std::pair<int, QString>> Picker::textsFrom(const RecordView &picked) const
{
    std::vector<std::pair<int, QString>> texts;
    for (const PickerCopy &copy : copies) {
        // A single field is copied just as text() returns it, with no trim; only joined fields are
        // trimmed as a whole.
        if (copy.from.size() == 1) {
            texts.emplace_back(copy.to, picked.text(copy.from.front()));
            continue;
        }
        QStringList parts;
        for (int field : copy.from)
            parts << picked.text(field);
        texts.emplace_back(copy.to, TextField::trim(parts.join(u' ')));
    }
    return texts;
}

// Adds no trimming of its own, and an empty field still gets its separating blank: fields a, b, c
// with b empty give "a  c".
QString joinedFields(const std::vector<int> &fields, const RecordView &record)
{
    QString out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += u' ';
        out += record.text(fields[i]);
    }
    return out;
}

// Fields [3, 5] give the parts field 3, a literal blank and field 5, all under the one width.
LinePiece LinePiece::joined(const std::vector<int> &fields, int width)
{
    LinePiece piece{{}, width};
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            piece.parts.push_back({-1, QStringLiteral(" ")});
        piece.parts.push_back({fields[i]});
    }
    return piece;
}

LineMaker::LineMaker(const LineRecipe &recipe)
{
    for (const LinePiece &piece : recipe) {
        // Literals are encoded to Windows-1252 here once, so add() only copies bytes for each
        // record.
        Piece compiled{{}, piece.width};
        for (const LinePart &part : piece.parts)
            compiled.parts.push_back(
                {part.field, part.field < 0 ? Win1252::encode(part.literal) : QByteArray()});
        m_pieces.push_back(std::move(compiled));
    }
}

void LineMaker::add(const RecordView &record, qint64 position, ListText::Lines &lines) const
{
    for (const Piece &piece : m_pieces) {
        // start marks where this piece began in the pending line, so fit pads or cuts only that
        // stretch to the piece's width.
        const qsizetype start = lines.pending();
        for (const Part &part : piece.parts)
            lines.append(part.field < 0 ? QByteArrayView(part.literal) : record.raw(part.field));
        if (piece.width >= 0)
            lines.fit(start, piece.width);
    }
    // Each call ends exactly one line, tagged with the record's position.
    lines.endLine(position);
}

QString buildLine(const LineRecipe &recipe, const RecordView &record)
{
    ListText::Lines one;
    // Uses a throwaway LineMaker and a list of one line at position 0, so the recipe's literals
    // are encoded again on every call.
    LineMaker(recipe).add(record, 0, one);
    return one.text(0);
}
