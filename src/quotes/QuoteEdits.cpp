#include "QuoteEdits.h"

#include "core/Numbers.h"
#include "core/TextField.h"

#include <optional>

namespace QuoteEdits {
namespace {

// Four decimals of a parsed text, or nullopt when it does not parse as a finite double.
std::optional<QString> fourDecimals(const QString &text)
{
    return Numbers::roundedForm(text, 4);
}

} // namespace

QString leaveDecimal(const QString &text)
{
    if (TextField::trim(text).isEmpty())
        return text;
    return fourDecimals(text).value_or(QString());
}

QString leavePrice(const QString &text)
{
    if (TextField::trim(text).isEmpty())
        return QString();
    const std::optional<QString> value = fourDecimals(text);
    return value ? Numbers::normalizeAmount(*value) : QStringLiteral("0,00");
}

} // namespace QuoteEdits
