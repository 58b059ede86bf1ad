#pragma once

#include <QList>
#include <QString>

// The agency's codes the user picks from, with the words the window shows beside them.
namespace EInvoiceCodes {

struct Code
{
    QString code;
    QString description;
};

const QList<Code> &regimi();   // RegimeFiscale
const QList<Code> &modalita(); // ModalitaPagamento
const QList<Code> &nature();   // Natura of exempt lines: subcodes only, as the agency requires

} // namespace EInvoiceCodes
