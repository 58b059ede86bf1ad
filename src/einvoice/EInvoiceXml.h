#pragma once

#include "EInvoice.h"

class QIODevice;

namespace EInvoice {

// The FPR12 file of a checked invoice: root p:FatturaElettronica with the p and ds prefixes
// declared, children unprefixed, UTF-8 without a byte order mark. False (with the reason) when the
// device refused the bytes.
bool writeXml(const Invoice &invoice, QIODevice &device, QString *error = nullptr);

inline QString namespaceUri()
{
    return QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");
}

} // namespace EInvoice
