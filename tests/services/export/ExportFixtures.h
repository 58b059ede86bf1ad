/*
 * Builds one small archive per export kind, with records whose fields hold values a spreadsheet
 * tends to alter: zero-led codes, "&" and "<", accented letters and "€". Each builder passes a
 * kind's layout and a list of (field, text) pairs to record, and joins several results by
 * concatenating their bytes. all pairs each archive with its kind name and archive file name, so a
 * test can write and export every kind in turn.
 */
#pragma once

// Small archives of every kind whose values catch what a spreadsheet likes to change: codes with
// leading zeros, "&" and "<", accented letters and "€".

#include "RecordBytes.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "deadlines/ScadenzarioRecord.h"
#include "quotes/PreventiviRecord.h"
#include "suppliers/FornitoriRecord.h"
#include "warehouse/MagazzinoRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace ExportFixtures {

using Values = QList<std::pair<int, QString>>;

// One kind to export: the key used to look up its export member, the file to write, and the bytes
// to put in it.
struct Fixture
{
    QString kind;        // as quadrivo-tool names it
    QString archiveName; // in the program folder
    QByteArray bytes;
};

// Three records with different field sets. The first has "&" and "<srl>" in Ditta, a zero-led
// CapRes, PartitaIva and CodiceDest, and "€" in Note. The second has an accented capital and
// apostrophe, a phone number with leading zeros and spaces, and a date. The third sets only Nome
// and a "<" inside Questioni.
inline QByteArray customers()
{
    using namespace Clienti;
    return record(layout(), {{Cognome, QStringLiteral("Rossi")},
                             {Nome, QStringLiteral("Mario")},
                             {Ditta, QStringLiteral("Rossi & Figli <srl>")},
                             {ComuneRes, QStringLiteral("Forlì")},
                             {ProvRes, QStringLiteral("FC")},
                             {CapRes, QStringLiteral("00184")},
                             {PartitaIva, QStringLiteral("01234567897")},
                             {CodiceDest, QStringLiteral("0000000")},
                             {Note, QStringLiteral("Sconto 10 € sul totale")}}) +
           record(layout(), {{Cognome, QStringLiteral("Bianchi")},
                             {Ditta, QStringLiteral("L'Étoile")},
                             {TelCel, QStringLiteral("0039 333 1234567")},
                             {DataRil, QStringLiteral("01/02/2020")}}) +
           record(layout(), {{Nome, QStringLiteral("Anna")}, {Questioni, QStringLiteral("1/2 < 3/4")}});
}

// A single record: CapRes "02210" and PartitaIva "00012345678" keep their leading zeros only as
// text, and Pagamento carries a tag-like "<fm>".
inline QByteArray suppliers()
{
    using namespace Fornitori;
    return record(layout(), {{Ditta, QStringLiteral("Ferramenta & Co.")},
                             {ComuneRes, QStringLiteral("Cantù")},
                             {ProvRes, QStringLiteral("CO")},
                             {CapRes, QStringLiteral("02210")},
                             {Pagamento, QStringLiteral("Bonifico a 30 giorni <fm>")},
                             {PartitaIva, QStringLiteral("00012345678")},
                             {Offerte, QStringLiteral("-5% sopra 100 €")}});
}

// Codice "000123" must stay text, while Giacenza "0012" and Prezzo "1.234,50" are the values the
// LibreOffice test reads back from the typed .xlsx as 12 and 1,234.50.
inline QByteArray items()
{
    using namespace Magazzino;
    return record(layout(), {{Codice, QStringLiteral("000123")},
                             {Descrizione, QStringLiteral("Cavo <HDMI> & adattatore")},
                             {Documento, QStringLiteral("Fattura n. 007")},
                             {Giacenza, QStringLiteral("0012")},
                             {Prezzo, QStringLiteral("1.234,50")},
                             {PercIva, QStringLiteral("22")},
                             {Note, QStringLiteral("Qualità €")}});
}

// The totals agree with each other: 1.000,00 taxable at 22% gives 220,00 tax and 1.220,00 in all.
// That last value is what the LibreOffice test expects as the quote's TOTALE PREVENTIVO, shown as
// 1,220.00.
inline QByteArray quotes()
{
    using namespace Preventivi;
    return record(layout(), {{txtNumFatt, QStringLiteral("0007")},
                             {txtData, QStringLiteral("05/03/2024")},
                             {txtDitta, QStringLiteral("Officina & Ricambi")},
                             {txtCliente, QStringLiteral("Niccolò <Rossi>")},
                             {txtCapCliente, QStringLiteral("00100")},
                             {txtIvaCliente, QStringLiteral("01234567897")},
                             {txtTotImponibile, QStringLiteral("1.000,00")},
                             {txtPercIva, QStringLiteral("22")},
                             {txtTotImposta, QStringLiteral("220,00")},
                             {txtTotIva, QStringLiteral("1.220,00")},
                             {txtTotEsente, QStringLiteral("0,00")},
                             {txtTotFattura, QStringLiteral("1.220,00")},
                             {txtNote, QStringLiteral("Totale in €")},
                             {chkSaldata, QStringLiteral("Sì")}});
}

// Data "05/03/2024" and Ora "09:30" are what the LibreOffice test expects in the first two
// columns. Costo mixes a leading zero, a decimal comma and "€".
inline QByteArray deadlines()
{
    using namespace Scadenzario;
    return record(layout(), {{Giorno, QStringLiteral("05")},
                             {Mese, QStringLiteral("Marzo")},
                             {Anno, QStringLiteral("2024")},
                             {Data, QStringLiteral("05/03/2024")},
                             {Ora, QStringLiteral("09:30")},
                             {Pagatore, QStringLiteral("Dell'Acqua & C.")},
                             {NumTessera, QStringLiteral("Città di Castello")},
                             {Officina, QStringLiteral("Contanti <cassa>")},
                             {Costo, QStringLiteral("0050,00 €")},
                             {DaConfermare, QStringLiteral("Sì")},
                             {Effettuata, QStringLiteral("No")}});
}

// Each kind string is the key passed to ExportMembers::forKind, and the LibreOffice test also uses
// it as the exported file's base name.
inline QList<Fixture> all()
{
    return {{QStringLiteral("customers"), QStringLiteral("Clienti.pro"), customers()},
            {QStringLiteral("suppliers"), QStringLiteral("Fornitori.pro"), suppliers()},
            {QStringLiteral("items"), QStringLiteral("Magazzino.pro"), items()},
            {QStringLiteral("quotes"), QStringLiteral("2024.pre"), quotes()},
            {QStringLiteral("deadlines"), QStringLiteral("2024.sca"), deadlines()}};
}

} // namespace ExportFixtures
