/*
 * Offers the code and description lists for tax regime, payment mode and VAT nature that the
 * invoice window presents. Each list is built on first call into a function-local static and
 * returned by const reference, so later calls share one instance. Codes are read as Latin-1 and
 * descriptions as UTF-8, which keeps accented letters intact. The sets match what EInvoiceCheck
 * accepts: no RF03, MP01 to MP23, and natures only in their subcoded form.
 */
#include "EInvoiceCodes.h"

namespace EInvoiceCodes {
namespace {

QList<Code> codes(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QList<Code> out;
    for (const auto &[code, description] : list)
        out.append({QString::fromLatin1(code), QString::fromUtf8(description)});
    return out;
}

} // namespace

const QList<Code> &regimi()
{
    // Function-local statics are initialized once, even with concurrent first calls, so the list
    // is never built twice.
    static const QList<Code> list = codes({
        {"RF01", "Ordinario"},
        {"RF02", "Contribuenti minimi"},
        {"RF04", "Agricoltura e attività connesse e pesca"},
        {"RF05", "Vendita sali e tabacchi"},
        {"RF06", "Commercio fiammiferi"},
        {"RF07", "Editoria"},
        {"RF08", "Gestione servizi telefonia pubblica"},
        {"RF09", "Rivendita documenti di trasporto pubblico e di sosta"},
        {"RF10", "Intrattenimenti, giochi e altre attività"},
        {"RF11", "Agenzie viaggi e turismo"},
        {"RF12", "Agriturismo"},
        {"RF13", "Vendite a domicilio"},
        {"RF14", "Rivendita beni usati, oggetti d'arte, d'antiquariato o da collezione"},
        {"RF15", "Agenzie di vendite all'asta"},
        {"RF16", "IVA per cassa P.A."},
        {"RF17", "IVA per cassa"},
        {"RF18", "Altro"},
        {"RF19", "Regime forfettario"},
    });
    return list;
}

const QList<Code> &modalita()
{
    static const QList<Code> list = codes({
        {"MP01", "Contanti"},
        {"MP02", "Assegno"},
        {"MP03", "Assegno circolare"},
        {"MP04", "Contanti presso Tesoreria"},
        {"MP05", "Bonifico"},
        {"MP06", "Vaglia cambiario"},
        {"MP07", "Bollettino bancario"},
        {"MP08", "Carta di pagamento"},
        {"MP09", "RID"},
        {"MP10", "RID utenze"},
        {"MP11", "RID veloce"},
        {"MP12", "RIBA"},
        {"MP13", "MAV"},
        {"MP14", "Quietanza erario"},
        {"MP15", "Giroconto su conti di contabilità speciale"},
        {"MP16", "Domiciliazione bancaria"},
        {"MP17", "Domiciliazione postale"},
        {"MP18", "Bollettino di c/c postale"},
        {"MP19", "SEPA Direct Debit"},
        {"MP20", "SEPA Direct Debit CORE"},
        {"MP21", "SEPA Direct Debit B2B"},
        {"MP22", "Trattenuta su somme già riscosse"},
        {"MP23", "PagoPA"},
    });
    return list;
}

const QList<Code> &nature()
{
    // Only the subcoded N2, N3 and N6 entries appear, since the checker rejects the bare codes;
    // the builder's default N4 is included.
    static const QList<Code> list = codes({
        {"N1", "Escluse ex art. 15 del DPR 633/72"},
        {"N2.1", "Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72"},
        {"N2.2", "Non soggette - altri casi"},
        {"N3.1", "Non imponibili - esportazioni"},
        {"N3.2", "Non imponibili - cessioni intracomunitarie"},
        {"N3.3", "Non imponibili - cessioni verso San Marino"},
        {"N3.4", "Non imponibili - operazioni assimilate alle cessioni all'esportazione"},
        {"N3.5", "Non imponibili - a seguito di dichiarazioni d'intento"},
        {"N3.6", "Non imponibili - altre operazioni che non concorrono alla formazione del plafond"},
        {"N4", "Esenti"},
        {"N5", "Regime del margine / IVA non esposta in fattura"},
        {"N6.1", "Inversione contabile - cessione di rottami e altri materiali di recupero"},
        {"N6.2", "Inversione contabile - cessione di oro e argento"},
        {"N6.3", "Inversione contabile - subappalto nel settore edile"},
        {"N6.4", "Inversione contabile - cessione di fabbricati"},
        {"N6.5", "Inversione contabile - cessione di telefoni cellulari"},
        {"N6.6", "Inversione contabile - cessione di prodotti elettronici"},
        {"N6.7", "Inversione contabile - prestazioni comparto edile e settori connessi"},
        {"N6.8", "Inversione contabile - operazioni settore energetico"},
        {"N6.9", "Inversione contabile - altri casi"},
        {"N7", "IVA assolta in altro stato UE"},
    });
    return list;
}

} // namespace EInvoiceCodes
