#pragma once

#include "core/Record.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One stored record of `layout` made from texts by field index; the other fields empty.
inline QByteArray record(const RecordLayout &layout, const QList<QPair<int, QString>> &texts)
{
    Record r(layout);
    for (const auto &[field, text] : texts)
        r.setText(field, text);
    return r.encode();
}
