#pragma once

#include <QString>
#include <optional>

// The texts and numbers of an invoice file: the agency's portal takes Latin-1 text only, and some
// codes basic Latin only; numbers are written with a point and a fixed range of decimals.
namespace EInvoiceText {

// A stored text made fit for a Latin-1 field: the euro sign becomes "EUR", typographic quotes,
// dashes and the ellipsis their plain forms, line breaks and tabs a blank, other control
// characters are dropped, runs of blanks become one, the ends are trimmed. Any other character
// outside Latin-1 is kept, for the check to name.
QString latin(QStringView text);

bool isLatin1(QStringView text);
bool isBasicLatin(QStringView text);

// A number as the quote stores it (comma, optional sign, optional exponent) in the file's form:
// a point and between minDecimals and maxDecimals decimals ("2" -> "2.00", "0,125" -> "0.125").
// nullopt when the text is not a number or needs more decimals than maxDecimals.
std::optional<QString> decimal(QStringView storedText, int minDecimals, int maxDecimals);

// A number of the file's form as a value; nullopt when it is not one.
std::optional<long double> value(QStringView fileText);

// A value in the file's form rounded half away from zero to `decimals` decimals, then without
// trailing zeros beyond `minDecimals` (all of them kept when it is -1).
QString fixed(long double value, int decimals, int minDecimals = -1);

// The decimals a stored number is written with (after the comma, trailing zeros included).
int storedDecimals(QStringView storedText);

} // namespace EInvoiceText
