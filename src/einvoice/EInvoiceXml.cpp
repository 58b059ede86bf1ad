/*
 * Writes a checked invoice as FPR12 XML through QXmlStreamWriter onto a device the caller
 * supplies. Writer wraps the stream writer with small element helpers, and header and body each
 * emit their elements in a fixed order. writeXml declares the namespaces, opens the root, writes
 * header then body, and reports failure once, after the whole document, from the stream writer's
 * error flag. Values are written as the invoice holds them; nothing here formats or checks them.
 */
#include "EInvoiceXml.h"

#include <QIODevice>
#include <QXmlStreamWriter>

namespace EInvoice {
namespace {

class Writer
{
public:
    // The stream writer keeps a pointer to the device, so the device must outlive the Writer, as
    // it does inside writeXml.
    explicit Writer(QIODevice &device) : m_xml(&device) { m_xml.setAutoFormatting(true); }

    QXmlStreamWriter &xml() { return m_xml; }

    void element(const char *name, const QString &value)
    {
        m_xml.writeTextElement(QLatin1StringView(name), value);
    }
    // An empty value leaves the element out entirely rather than writing it empty.
    void optional(const char *name, const QString &value)
    {
        if (!value.isEmpty())
            element(name, value);
    }
    void start(const char *name) { m_xml.writeStartElement(QLatin1StringView(name)); }
    void end() { m_xml.writeEndElement(); }

    void idFiscale(const char *name, const QString &code)
    {
        start(name);
        element("IdPaese", QStringLiteral("IT"));
        element("IdCodice", code);
        end();
    }

    // Denominazione when set; otherwise Nome and Cognome, both written even when empty.
    void anagrafica(const Party &p)
    {
        start("Anagrafica");
        if (!p.denominazione.isEmpty()) {
            element("Denominazione", p.denominazione);
        } else {
            element("Nome", p.nome);
            element("Cognome", p.cognome);
        }
        end();
    }

    // Nazione is always IT; Provincia is left out when empty.
    void sede(const Party &p)
    {
        start("Sede");
        element("Indirizzo", p.indirizzo);
        element("CAP", p.cap);
        element("Comune", p.comune);
        optional("Provincia", p.provincia);
        element("Nazione", QStringLiteral("IT"));
        end();
    }

    void header(const Invoice &inv)
    {
        start("FatturaElettronicaHeader");
        start("DatiTrasmissione");
        // The transmitter is identified by the issuer's VAT number.
        idFiscale("IdTrasmittente", inv.cedente.partitaIva);
        element("ProgressivoInvio", inv.progressivo);
        element("FormatoTrasmissione", QStringLiteral("FPR12"));
        element("CodiceDestinatario", inv.codiceDestinatario);
        // The certified mail address is written only with the code returned by noRecipientCode(),
        // and then only when it is not empty.
        if (inv.codiceDestinatario == noRecipientCode())
            optional("PECDestinatario", inv.pec);
        end();

        start("CedentePrestatore");
        start("DatiAnagrafici");
        idFiscale("IdFiscaleIVA", inv.cedente.partitaIva);
        optional("CodiceFiscale", inv.cedente.codFisc);
        anagrafica(inv.cedente);
        element("RegimeFiscale", inv.regime);
        end();
        sede(inv.cedente);
        end();

        start("CessionarioCommittente");
        start("DatiAnagrafici");
        // A customer without a VAT number gets no IdFiscaleIVA and is identified by CodiceFiscale
        // alone, when one is set.
        if (!inv.cessionario.partitaIva.isEmpty())
            idFiscale("IdFiscaleIVA", inv.cessionario.partitaIva);
        optional("CodiceFiscale", inv.cessionario.codFisc);
        anagrafica(inv.cessionario);
        end();
        sede(inv.cessionario);
        end();
        end();
    }

    void line(const Line &l)
    {
        start("DettaglioLinee");
        element("NumeroLinea", QString::number(l.numero));
        // An article code is written only when the line has one, always with type INTERNO.
        if (!l.codice.isEmpty()) {
            start("CodiceArticolo");
            element("CodiceTipo", QStringLiteral("INTERNO"));
            element("CodiceValore", l.codice);
            end();
        }
        element("Descrizione", l.descrizione);
        element("Quantita", l.quantita);
        element("PrezzoUnitario", l.prezzoUnitario);
        // The block appears when a percentage or an amount is set; Tipo is MG for a surcharge,
        // otherwise SC.
        if (!l.scontoPercentuale.isEmpty() || !l.scontoImporto.isEmpty()) {
            start("ScontoMaggiorazione");
            element("Tipo", l.maggiorazione ? QStringLiteral("MG") : QStringLiteral("SC"));
            optional("Percentuale", l.scontoPercentuale);
            optional("Importo", l.scontoImporto);
            end();
        }
        element("PrezzoTotale", l.prezzoTotale);
        element("AliquotaIVA", l.aliquota);
        optional("Natura", l.natura);
        end();
    }

    void body(const Invoice &inv)
    {
        start("FatturaElettronicaBody");
        start("DatiGenerali");
        start("DatiGeneraliDocumento");
        element("TipoDocumento", QStringLiteral("TD01"));
        element("Divisa", QStringLiteral("EUR"));
        element("Data", inv.data);
        element("Numero", inv.numero);
        if (inv.bollo) {
            start("DatiBollo");
            element("BolloVirtuale", QStringLiteral("SI"));
            element("ImportoBollo", bolloAmount());
            end();
        }
        element("ImportoTotaleDocumento", inv.totale);
        // One Causale element per entry, in the list's order.
        for (const QString &c : inv.causale)
            element("Causale", c);
        end();
        end();

        start("DatiBeniServizi");
        for (const Line &l : inv.lines)
            line(l);
        for (const Summary &s : inv.summaries) {
            start("DatiRiepilogo");
            element("AliquotaIVA", s.aliquota);
            optional("Natura", s.natura);
            element("ImponibileImporto", s.imponibile);
            element("Imposta", s.imposta);
            // EsigibilitaIVA "I" goes only on taxed summaries; those with a nature leave it out.
            if (s.natura.isEmpty())
                element("EsigibilitaIVA", QStringLiteral("I"));
            optional("RiferimentoNormativo", s.riferimento);
            end();
        }
        end();

        start("DatiPagamento");
        // The payment terms are fixed as TP02, and the single payment detail carries the whole
        // document total.
        element("CondizioniPagamento", QStringLiteral("TP02"));
        start("DettaglioPagamento");
        element("ModalitaPagamento", inv.modalita);
        element("ImportoPagamento", inv.totale);
        optional("IstitutoFinanziario", inv.istituto);
        // Our account, for the customer's transfer.
        if (inv.modalita == u"MP05")
            optional("IBAN", inv.iban);
        end();
        end();
        end();
    }

private:
    QXmlStreamWriter m_xml;
};

} // namespace

bool writeXml(const Invoice &invoice, QIODevice &device, QString *error)
{
    Writer w(device);
    QXmlStreamWriter &xml = w.xml();
    xml.writeStartDocument(QStringLiteral("1.0"));
    // Namespaces written before the start element are declared on it, so the root gets the p
    // prefix while children, written with plain names, stay unprefixed.
    xml.writeNamespace(namespaceUri(), QStringLiteral("p"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2000/09/xmldsig#"), QStringLiteral("ds"));
    xml.writeStartElement(namespaceUri(), QStringLiteral("FatturaElettronica"));
    xml.writeAttribute(QStringLiteral("versione"), QStringLiteral("FPR12"));
    w.header(invoice);
    w.body(invoice);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The stream writer sets its error flag when the device refuses bytes, so one check after the
    // end covers every write above.
    if (xml.hasError()) {
        if (error)
            *error = device.errorString().isEmpty() ? QStringLiteral("scrittura non riuscita")
                                                    : device.errorString();
        return false;
    }
    return true;
}

} // namespace EInvoice
