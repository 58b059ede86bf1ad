#include "EInvoiceCustomer.h"

#include "core/Archive.h"
#include "core/Record.h"
#include "core/TextField.h"
#include "customers/ClientiRecord.h"
#include "quotes/PreventiviRecord.h"

namespace EInvoice {
namespace {

QString key(const QString &text)
{
    QString out = TextField::trim(text).toUpper();
    out.remove(u' ');
    return out;
}

std::optional<qint64> firstWith(const Archive &archive, Clienti::Field field, const QString &wanted)
{
    if (wanted.isEmpty())
        return std::nullopt;
    std::optional<qint64> found;
    archive.scan([&](qint64 position, const char *bytes) {
        const Record card = Record::decode(Clienti::layout(), bytes);
        if (key(card.text(field)) == wanted) {
            found = position;
            return false;
        }
        return true;
    });
    return found;
}

} // namespace

std::optional<qint64> findCustomer(const QString &customersPath, const Record &quote)
{
    // A missing archive reads as empty; one that cannot be read (its folder gone, a folder under
    // its name) throws, so it never passes for an archive without the customer.
    const Archive archive(customersPath, Clienti::layout().recordSize());
    if (const auto byVat =
            firstWith(archive, Clienti::PartitaIva, key(quote.text(Preventivi::txtIvaCliente))))
        return byVat;
    return firstWith(archive, Clienti::CodFisc, key(quote.text(Preventivi::txtCodFiscCliente)));
}

std::optional<Record> readCustomer(const QString &customersPath, qint64 position)
{
    const auto loaded = Archive(customersPath, Clienti::layout().recordSize()).readAt(position);
    if (!loaded)
        return std::nullopt;
    return Record::decode(Clienti::layout(), loaded->bytes);
}

} // namespace EInvoice
