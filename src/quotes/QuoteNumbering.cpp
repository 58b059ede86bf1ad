/*
 * Turns the numbering settings into the number New proposes for a quote, and normalizes the start
 * text that the numbering window shows and keeps. propose reads the start through wholeNumber,
 * adds the count of quotes already filed and steps past numbers that the caller's used test
 * reports as taken. shownStart and leaveStart serve the start field when the window opens and when
 * the field loses focus.
 */
#include "QuoteNumbering.h"

#include "core/Numbers.h"
#include "core/TextField.h"

namespace QuoteNumbering {
namespace {

// A signed whole number in the range of a 32-bit integer, as the settings were always read.
std::optional<qint64> wholeNumber(const QString &text)
{
    // Only an optional sign followed by ASCII digits passes this check, so "1.5", "1e3" or a lone
    // "+" are rejected before toInt runs; toInt then rejects values outside 32 bits, such as
    // "3000000000".
    const QString t = TextField::trim(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] < u'0' || t[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QString> propose(const QString &inizio, const QString &annoSolare, qint64 count,
                               int currentYear, const std::function<bool(const QString &)> &used)
{
    const QString start = TextField::trim(inizio);
    const std::optional<qint64> first = start.isEmpty() ? std::optional<qint64>(1) : wholeNumber(start);
    if (!first)
        return std::nullopt;
    const bool withYear = TextField::trim(annoSolare) == QStringLiteral("S\u00EC");
    const auto numbered = [&](qint64 n) {
        QString number = QString::number(n);
        if (withYear)
            number += QStringLiteral("/%1").arg(currentYear, 4, 10, QChar(u'0'));
        return number;
    };
    // Example: start 10 and count 3 give 13; if 13 and 14 are used, 15 is proposed. With no used
    // test the loop never runs.
    qint64 n = *first + count;
    // The count quotes hold at most count numbers: one of the next count + 1 is free.
    for (qint64 tries = 0; used && tries <= count && used(numbered(n)); ++tries)
        ++n;
    return numbered(n);
}

QString shownStart(const QString &inizio)
{
    return TextField::trim(inizio).isEmpty() ? QStringLiteral("1") : inizio;
}

QString leaveStart(const QString &text)
{
    if (TextField::trim(text).isEmpty())
        return QStringLiteral("1");
    return Numbers::roundedForm(text, 0).value_or(QStringLiteral("1"));
}

} // namespace QuoteNumbering
