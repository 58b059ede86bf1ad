#pragma once

#include <QString>
#include <optional>

class Record;

namespace EInvoice {

// The customer card of a quote: the first card whose VAT number equals the quote's, otherwise the
// first whose tax code equals the quote's (blanks and case ignored). nullopt when none does or the
// quote has neither. A missing Clienti.pro holds no card and is not created; one that cannot be
// read (its folder gone included) throws ArchiveError.
std::optional<qint64> findCustomer(const QString &customersPath, const Record &quote);

// The card at a position, or nullopt past the end (or when the file is missing); throws as
// findCustomer does.
std::optional<Record> readCustomer(const QString &customersPath, qint64 position);

} // namespace EInvoice
