/*
 * Holds the single item record layout, built once from the field list, and reads one field's text
 * from a stored record's bytes.
 */
#include "MagazzinoRecord.h"

#include "core/RecordView.h"

namespace Magazzino {

const RecordLayout &layout()
{
    static const RecordLayout l(QStringLiteral("TSchedaMagazzino"),
                                {QUADRIVO_MAGAZZINO_FIELDS(QUADRIVO_FIELD_SPEC)});
    return l;
}

QString fieldText(const QByteArray &item, int field)
{
    return RecordView(layout(), item.constData()).text(field);
}

} // namespace Magazzino
