/*
 * Turns a card layout into label and value texts: each row's value is its pieces' texts joined
 * with no separator, read from a record of the card's shown texts.
 */
#include "CardPrintRows.h"

#include "core/Record.h"
#include "core/TextField.h"
#include "services/ArchiveKinds.h"

namespace CardPrint {

namespace {

QString pieceText(const Piece &piece, const Record &card)
{
    switch (piece.kind) {
    case Piece::Kind::Literal:
        return piece.text;
    case Piece::Kind::Flag:
        // Only flag state 1 prints as checked; any other state prints as unchecked.
        return Record::flagText(Record::flagState(TextField::trim(card.text(piece.field))) == 1);
    case Piece::Kind::Choice: {
        const QString shown = card.text(piece.field);
        // The list is matched against the untrimmed text, so a choice padded with spaces shows as
        // empty.
        return piece.choices.contains(shown) ? TextField::trim(shown) : QString();
    }
    case Piece::Kind::Field:
        break;
    }
    return TextField::trim(card.text(piece.field));
}

} // namespace

Row row(const char *label, int field)
{
    return {QString::fromUtf8(label), {Piece::of(field)}};
}

Row row(const char *label, QList<Piece> value)
{
    return {QString::fromUtf8(label), std::move(value)};
}

Piece text(const char *literal)
{
    return Piece::literal(QString::fromUtf8(literal));
}

const Layout *layoutFor(const QString &kind)
{
    const ArchiveKind *k = ArchiveKinds::byName(kind);
    // A layout is returned only for an exact name match that has rows defined.
    return k && k->name == kind && !k->cardPrint.rows.isEmpty() ? &k->cardPrint : nullptr;
}

QList<std::pair<QString, QString>> rowTexts(const Layout &layout, const Record &card)
{
    QList<std::pair<QString, QString>> rows;
    for (const Row &r : layout.rows) {
        QString value;
        for (const Piece &piece : r.value)
            value += pieceText(piece, card);
        rows.append({r.label, value});
    }
    return rows;
}

} // namespace CardPrint
