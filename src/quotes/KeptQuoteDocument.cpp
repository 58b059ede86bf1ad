#include "KeptQuoteDocument.h"

#include "reports/PdfFile.h"

#include <QBuffer>
#include <QHashSeed>

namespace KeptQuoteDocument {
namespace {

// The PDF writer lists the fonts in the order of a hash, which changes from one run of the
// program to the next; written with a fixed order, the same quote gives the same bytes (its
// creation date aside), so printing it again is recognised and keeps nothing new.
class FixedHashOrder
{
public:
    FixedHashOrder() { QHashSeed::setDeterministicGlobalSeed(); }
    ~FixedHashOrder() { QHashSeed::resetRandomGlobalSeed(); }
    FixedHashOrder(const FixedHashOrder &) = delete;
    FixedHashOrder &operator=(const FixedHashOrder &) = delete;
};

} // namespace

KeptQuotePdf::Outcome keep(const PreparedReport &report, const QString &programFolder, const QString &year,
                           const QString &number)
{
    QByteArray bytes;
    {
        const FixedHashOrder fixed;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !PdfFile::write(report, buffer)) {
            KeptQuotePdf::Outcome failed;
            failed.error = QStringLiteral("impossibile preparare il documento PDF");
            return failed;
        }
    }
    return KeptQuotePdf::keep(programFolder, year, number, bytes);
}

} // namespace KeptQuoteDocument
