/*
 * Converts between text with a decimal comma and binary floating values. Parsing rewrites the text
 * in C syntax and hands it to strtold_l. Formatting uses snprintf with %.14Le, which yields 15
 * significant digits, and rebuilds that output with a comma or an E. Both run under a "C" locale
 * so the process locale's decimal point never interferes. The rounding and amount helpers compose
 * parse, arrotonda and numericForm.
 */
#include "Numbers.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace Numbers {
namespace {

locale_t cLocale()
{
    // Created once and kept for the life of the process; "C" makes '.' the separator for strtold_l
    // and snprintf.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<long double> parse(QStringView text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    // Only spaces are trimmed; a tab or newline makes the text fail at the final check.
    while (i < end && text[i] == u' ')
        ++i;
    while (end > i && text[end - 1] == u' ')
        --end;
    QByteArray c; // the same number in C syntax, for strtold
    c.reserve(end - i + 1);
    if (i < end && (text[i] == u'+' || text[i] == u'-'))
        c.append(char(text[i++].unicode()));
    int mantissaDigits = 0;
    while (i < end && isDigit(text[i])) {
        c.append(char(text[i++].unicode()));
        ++mantissaDigits;
    }
    if (i < end && text[i] == u',') {
        c.append('.');
        ++i;
        while (i < end && isDigit(text[i])) {
            c.append(char(text[i++].unicode()));
            ++mantissaDigits;
        }
    }
    // Fraction digits count too, so ",5" reads as .5, while "-", "," or "" fail here.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        c.append('e');
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            c.append(char(text[i++].unicode()));
        int expDigits = 0;
        while (i < end && isDigit(text[i])) {
            c.append(char(text[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    // Anything left over, such as a second comma or a letter, fails the whole text.
    if (i != end)
        return std::nullopt;
    const long double v = strtold_l(c.constData(), nullptr, cLocale());
    // An exponent beyond range, such as "1E5000", gives infinity and is refused.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString numericForm(long double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    // 15 significant digits: d.dddddddddddddde±X
    const locale_t previous = uselocale(cLocale());
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    // uselocale changes only the calling thread's locale, and the previous one is restored at
    // once.
    uselocale(previous);
    const QByteArray s(buf);
    const bool negative = s.startsWith('-');
    const qsizetype ePos = s.indexOf('e');
    QByteArray digits = s.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.replace(".", "");
    const int exponent = s.mid(ePos + 1).toInt();
    // Trailing zeros go, leaving at least one digit. For 12.5 the output "1.25000000000000e+01"
    // gives digits "125" and exponent 1.
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    QByteArray out;
    if (negative)
        out.append('-');
    // Exponent form: 1e-8 becomes "1E-8" and 1e15 becomes "1E15".
    if (exponent >= 15 || exponent < -5) {
        out.append(digits.left(1));
        if (digits.size() > 1)
            out.append(',').append(digits.mid(1));
        out.append('E').append(QByteArray::number(exponent));
    } else if (exponent < 0) {
        // For 0.00123 the exponent is -3, so two zeros follow "0," and then "123": "0,00123".
        out.append("0,").append(QByteArray(-exponent - 1, '0')).append(digits);
    } else if (digits.size() <= exponent + 1) {
        // Whole numbers are padded: 300 gives digits "3", exponent 2, so the text is "300".
        // Otherwise, as with 12.5, the comma goes after exponent+1 digits: "12,5".
        out.append(digits).append(QByteArray(exponent + 1 - digits.size(), '0'));
    } else {
        out.append(digits.left(exponent + 1)).append(',').append(digits.mid(exponent + 1));
    }
    return QString::fromLatin1(out);
}

double arrotonda(double x, int decimals)
{
    if (x < 0)
        return -arrotonda(-x, decimals);
    long double scale = 1;
    // A zero or negative decimals leaves the scale at 1, which rounds to a whole number.
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Example: 0.125 with 2 decimals gives 12.5 + 0.5 = 13, and 13 / 100 = 0.13.
    const long double shifted = std::truncl(static_cast<long double>(x) * scale + 0.5L);
    return static_cast<double>(shifted / scale);
}

QString normalizeAmount(const QString &text)
{
    const qsizetype comma = text.indexOf(u',');
    // Only the comma position is checked: no comma gets ",00", and one digit after the comma gets
    // a trailing 0.
    if (comma < 0)
        return text + QStringLiteral(",00");
    if (comma == text.size() - 2 && isDigit(text.back()))
        return text + u'0';
    return text;
}

std::optional<QString> roundedForm(QStringView text, int decimals)
{
    const std::optional<long double> value = parse(text);
    // parse guarantees a finite long double, but narrowing to double can still overflow, so the
    // check is repeated.
    if (!value || !std::isfinite(static_cast<double>(*value)))
        return std::nullopt;
    return numericForm(arrotonda(static_cast<double>(*value), decimals));
}

std::optional<double> parseDouble(QStringView text)
{
    const std::optional<long double> v = parse(text);
    if (!v)
        return std::nullopt;
    const double d = static_cast<double>(*v);
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

double throughText(double value)
{
    // numericForm writes only digits, a sign, a comma and E, so its text parses back.
    return static_cast<double>(*parse(numericForm(value)));
}

QString amountText(double value, int decimals)
{
    return normalizeAmount(numericForm(arrotonda(value, decimals)));
}

} // namespace Numbers
