#pragma once

#include "ExportTable.h"

#include <QByteArray>
#include <QStringView>

// What one grid cell becomes in the .xlsx: a number, a date, a time, or text. A typed column's
// cell that does not read as its type (a note typed over an amount) stays text, as it stands.
namespace XlsxCells {

struct Value
{
    enum class Kind { Text, Number, Date, Time };
    Kind kind = Kind::Text;
    QByteArray text; // UTF-8 without control characters, for Text
    double number = 0;
    int year = 0, month = 0, day = 0;     // for Date
    int hour = 0, minute = 0, second = 0; // for Time
};

Value classify(QStringView text, ExportTable::CellType type);
Value classify(QByteArrayView storedBytes, ExportTable::CellType type); // Windows-1252

// An Italian number: optional sign, digits with optional thousands dots in groups of three, an
// optional decimal comma; a euro sign before or after is allowed. "1.234,5" -> 1234.5.
std::optional<double> number(QStringView text);
// UTF-8 with every control character (C0, DEL, C1) and unpaired surrogate dropped.
QByteArray cleanUtf8(QStringView text);

} // namespace XlsxCells
