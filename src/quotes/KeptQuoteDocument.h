#pragma once

#include "KeptQuotePdf.h"
#include "reports/ReportItem.h"

// The quote document written for keeping under Preventivi/<year> (see KeptQuotePdf), by the
// quote window and by the tool alike.
namespace KeptQuoteDocument {

// Writes `report` as a PDF and keeps it for the quote `number` of `year` in `programFolder`.
KeptQuotePdf::Outcome keep(const PreparedReport &report, const QString &programFolder, const QString &year,
                           const QString &number);

} // namespace KeptQuoteDocument
