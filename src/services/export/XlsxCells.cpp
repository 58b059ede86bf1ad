/*
 * Turns one grid cell's text into the value an .xlsx cell holds. classify trims the text and, for
 * a Number, Amount, Date or Time column, tries the matching reader. A match fills the Value and
 * its kind; a failed read, or a Text column, falls back to text passed through cleanUtf8. The byte
 * overload decodes stored Windows-1252 first and then takes the same path. number rewrites Italian
 * notation as C-locale digits before converting, so the result does not depend on the user's
 * locale.
 */
#include "XlsxCells.h"

#include "core/TextField.h"
#include "core/Win1252.h"

#include <QDate>
#include <QLocale>

namespace XlsxCells {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Two digits at `at`, as a number; -1 when they are not digits.
int twoDigits(QStringView text, qsizetype at)
{
    // Bounds are checked before indexing, so text that is too short is never read past its end.
    if (at + 2 > text.size() || !isDigit(text[at]) || !isDigit(text[at + 1]))
        return -1;
    return (text[at].unicode() - u'0') * 10 + (text[at + 1].unicode() - u'0');
}

// dd/mm/yyyy, a real calendar day the spreadsheet can count (from 1900).
bool readDate(QStringView text, Value &v)
{
    // Positions are fixed: exactly ten characters with slashes at 2 and 5, so "1/2/2020" and
    // "01-02-2020" are both rejected.
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return false;
    const int day = twoDigits(text, 0);
    const int month = twoDigits(text, 3);
    const int high = twoDigits(text, 6);
    const int low = twoDigits(text, 8);
    if (day < 0 || month < 0 || high < 0 || low < 0)
        return false;
    const int year = high * 100 + low;
    // QDate::isValid rejects impossible days and months, so 29/02/2023 and 31/04/2020 stay text.
    if (year < 1900 || !QDate::isValid(year, month, day))
        return false;
    v.kind = Value::Kind::Date;
    v.year = year;
    v.month = month;
    v.day = day;
    return true;
}

// hh:mm or hh:mm:ss within a day (the hour may have one digit).
bool readTime(QStringView text, Value &v)
{
    // A one-digit hour is padded and read again: "9:05" becomes "09:05", and "9:05:30" becomes
    // "09:05:30".
    if (text.size() == 4 || text.size() == 7)
        return readTime(QString(u'0' + text.toString()), v);
    if ((text.size() != 5 && text.size() != 8) || text[2] != u':')
        return false;
    const int hour = twoDigits(text, 0);
    const int minute = twoDigits(text, 3);
    int second = 0;
    if (text.size() == 8) {
        if (text[5] != u':')
            return false;
        second = twoDigits(text, 6);
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    v.kind = Value::Kind::Time;
    v.hour = hour;
    v.minute = minute;
    v.second = second;
    return true;
}

} // namespace

std::optional<double> number(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(u'€'))
        text = text.sliced(1).trimmed();
    else if (text.endsWith(u'€'))
        text = text.chopped(1).trimmed();
    QByteArray c; // the same number for the C locale
    c.reserve(text.size());
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        c.append(char(text[i++].unicode()));
    const qsizetype intStart = i;
    int group = -1; // digits since the last thousands dot; -1 before any dot
    while (i < text.size() && (isDigit(text[i]) || text[i] == u'.')) {
        if (text[i] == u'.') {
            // A dot counts as a thousands separator only after one to three leading digits or
            // after a complete group of three: "1.234" passes, while ".5", "12.34" and "1234.567"
            // fail.
            if (i == intStart || (group != -1 && group != 3) || (group == -1 && i - intStart > 3))
                return std::nullopt;
            group = 0;
        } else {
            c.append(char(text[i].unicode()));
            if (group != -1)
                ++group;
        }
        ++i;
    }
    // A short last group, as in "1.23", fails here, as does text with no integer digits, such as
    // ",5".
    if (i == intStart || (group != -1 && group != 3))
        return std::nullopt;
    // The decimal comma becomes the C locale's dot and must be followed by at least one digit:
    // "1.234,5" builds "1234.5", while "12," fails.
    if (i < text.size() && text[i] == u',') {
        c.append('.');
        ++i;
        const qsizetype fraction = i;
        while (i < text.size() && isDigit(text[i]))
            c.append(char(text[i++].unicode()));
        if (i == fraction)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // More digits than a spreadsheet number keeps: the text is kept whole instead.
    qsizetype significant = 0;
    bool leading = true;
    // Leading zeros are not counted, but every digit from the first nonzero one is, trailing zeros
    // included: "0,000100" counts 3.
    for (const char d : std::as_const(c)) {
        if (d >= '1' && d <= '9')
            leading = false;
        if (!leading && d >= '0' && d <= '9')
            ++significant;
    }
    if (significant > 15)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(QLatin1StringView(c), &ok);
    if (!ok)
        return std::nullopt;
    return value == 0 ? 0.0 : value; // never a negative zero
}

QByteArray cleanUtf8(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // Dropped: C0 controls, DEL and C1, and the noncharacters U+FFFE and U+FFFF.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFFFE || u == 0xFFFF)
            continue;
        // A surrogate is kept only together with its partner, and a lone high or low surrogate is
        // skipped.
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                kept += c;
                kept += text[++i];
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        kept += c;
    }
    // The longest text a spreadsheet cell holds.
    constexpr qsizetype kCellMax = 32767;
    // The limit counts UTF-16 units. If the last unit kept would be a high surrogate, the cut
    // moves back by one, so a pair is never split.
    if (kept.size() > kCellMax)
        kept.truncate(kept[kCellMax - 1].isHighSurrogate() ? kCellMax - 1 : kCellMax);
    return kept.toUtf8();
}

Value classify(QStringView text, ExportTable::CellType type)
{
    const QString trimmed = TextField::trim(text.toString());
    Value v;
    switch (type) {
    case ExportTable::CellType::Number:
    case ExportTable::CellType::Amount:
        if (const std::optional<double> n = number(trimmed)) {
            v.kind = Value::Kind::Number;
            v.number = *n;
            return v;
        }
        break;
    case ExportTable::CellType::Date:
        if (readDate(trimmed, v))
            return v;
        break;
    case ExportTable::CellType::Time:
        if (readTime(trimmed, v))
            return v;
        break;
    case ExportTable::CellType::Text:
        break;
    }
    // Every fallback yields a Text value with all other fields at their defaults.
    v = Value{};
    v.text = cleanUtf8(trimmed);
    return v;
}

Value classify(QByteArrayView storedBytes, ExportTable::CellType type)
{
    return classify(Win1252::decode(storedBytes.data(), storedBytes.size()), type);
}

} // namespace XlsxCells
