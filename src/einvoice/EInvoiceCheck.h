#pragma once

#include "EInvoice.h"

// The rules the exchange system applies to an invoice that its schema cannot see, and what the
// schema itself would refuse in the values we fill in: one problem per violation, each naming the
// field, so nothing is written that the agency would send back.
namespace EInvoice {

QList<Problem> check(const Invoice &invoice);

} // namespace EInvoice
