/*
 * Converts text and numbers between the quote's stored form and the form written into the invoice
 * file. latin cleans text for Latin-1 fields, and isLatin1 and isBasicLatin test it. decimal turns
 * a stored comma number into a point-decimal string within a decimal range, and value reads such a
 * string back. fixed rounds a computed value into that form, and storedDecimals counts the
 * decimals a stored number was typed with.
 */
#include "EInvoiceText.h"

#include "core/Numbers.h"
#include "core/TextField.h"

#include <QRegularExpression>
#include <cmath>

namespace EInvoiceText {

QString latin(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // The loop walks UTF-16 units: a character beyond U+FFFF arrives as two surrogates, neither
    // matched nor a control, so both are kept for the check to name.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\u20AC':
            out += QStringLiteral("EUR");
            continue;
        case u'\u2018':
        case u'\u2019':
        case u'\u201A':
        case u'\u201B':
        case u'\u2032':
            out += u'\'';
            continue;
        case u'\u201C':
        case u'\u201D':
        case u'\u201E':
        case u'\u201F':
        case u'\u2033':
            out += u'"';
            continue;
        case u'\u2010':
        case u'\u2011':
        case u'\u2012':
        case u'\u2013':
        case u'\u2014':
        case u'\u2015':
        case u'\u2212':
            out += u'-';
            continue;
        case u'\u2026':
            out += QStringLiteral("...");
            continue;
        case u'\t':
        case u'\n':
        case u'\r':
            out += u' ';
            continue;
        default:
            break;
        }
        // C0 controls, DEL and C1 controls are dropped, after tabs and line breaks have already
        // become blanks.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            continue;
        out += c;
    }
    // Run after the replacements above, so "a\t\tb" becomes "a  b" and then "a b".
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    out.replace(blanks, QStringLiteral(" "));
    return TextField::trim(out);
}

bool isLatin1(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

bool isBasicLatin(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

namespace {

QString withDecimals(QString intPart, QString frac, bool negative, int minDecimals, int maxDecimals,
                     bool *fits)
{
    // Trailing zeros go only down to minDecimals before the fit test: with 2 and 2, "1,500" fits
    // as "1.50", while "1,505" does not fit.
    while (frac.size() > minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    *fits = frac.size() <= maxDecimals;
    while (frac.size() < minDecimals)
        frac += u'0';
    // Leading zeros are dropped ("007" to "7") and an empty integer part, as in ",5", becomes "0".
    while (intPart.size() > 1 && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // A value of all zeros loses its minus sign: "-0,00" gives "0.00".
    const bool zero = !intPart.contains(QRegularExpression(QStringLiteral("[1-9]"))) &&
                      !frac.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = intPart;
    if (!frac.isEmpty())
        out += u'.' + frac;
    return negative && !zero ? u'-' + out : out;
}

} // namespace

std::optional<QString> decimal(QStringView storedText, int minDecimals, int maxDecimals)
{
    const QString text = TextField::trim(storedText);
    const std::optional<long double> parsed = Numbers::parse(text);
    if (!parsed || !std::isfinite(*parsed))
        return std::nullopt;
    // Sign, digits and an optional comma part; any other text that still parsed (an exponent)
    // takes the second branch.
    static const QRegularExpression plain(QStringLiteral("^([+-]?)([0-9]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    bool fits = false;
    QString out;
    if (m.hasMatch()) {
        out = withDecimals(m.captured(2), m.captured(3), m.captured(1) == u"-", minDecimals, maxDecimals,
                           &fits);
    } else {
        // An exponent: the value's digits, at the most decimals the field allows.
        const QString f = QString::number(double(*parsed), 'f', maxDecimals);
        const qsizetype point = f.indexOf(u'.');
        const bool negative = f.startsWith(u'-');
        const QString intPart = f.mid(negative ? 1 : 0, point - (negative ? 1 : 0));
        out = withDecimals(intPart, point < 0 ? QString() : f.mid(point + 1), negative, minDecimals,
                           maxDecimals, &fits);
        // A value smaller than one unit of the last allowed decimal would print as zeros, so it is
        // refused: "1E-5" with two decimals.
        fits = fits && std::fabs(double(*parsed)) >= std::pow(10.0, -maxDecimals);
    }
    if (!fits)
        return std::nullopt;
    return out;
}

std::optional<long double> value(QStringView fileText)
{
    // Only an optional minus, digits and an optional point with digits pass; "+1", ".5" and "1."
    // are refused. The point then becomes a comma so Numbers::parse reads it in the stored form.
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!form.match(fileText).hasMatch())
        return std::nullopt;
    QString comma = fileText.toString();
    comma.replace(u'.', u',');
    return Numbers::parse(comma);
}

QString fixed(long double v, int decimals, int minDecimals)
{
    // std::round rounds half away from zero, so with 0 decimals 1.5 gives "2" and -1.5 gives "-2".
    const long double scale = std::pow(10.0L, decimals);
    const long double rounded = std::round(v * scale) / scale;
    QString out = QString::number(double(rounded), 'f', decimals);
    if (minDecimals >= 0) {
        const qsizetype point = out.indexOf(u'.');
        // With decimals 4 and minDecimals 2, "3.1000" becomes "3.10"; with minDecimals 0, "3.0000"
        // becomes "3." and then "3".
        while (point >= 0 && out.size() - point - 1 > minDecimals && out.endsWith(u'0'))
            out.chop(1);
        if (out.endsWith(u'.'))
            out.chop(1);
    }
    // A small negative value that rounds to zero loses its sign: "-0.00" becomes "0.00".
    if (out.startsWith(u'-') && !out.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.remove(0, 1);
    return out;
}

int storedDecimals(QStringView storedText)
{
    const QString text = TextField::trim(storedText);
    // Counts digits after the first comma up to the first non-digit: "1,50E2" gives 2, "3" gives
    // 0.
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return 0;
    qsizetype n = 0;
    for (qsizetype i = comma + 1; i < text.size() && text.at(i).isDigit(); ++i)
        ++n;
    return int(n);
}

} // namespace EInvoiceText
