// The description of QLatin1StringView(Fornitori::fileName()): see services/ArchiveKind.h.
#include "FornitoriRecord.h"
#include "services/ArchiveKinds.h"
#include "services/lists/SummaryLists.h"

using namespace Fornitori;

namespace {

// Builds the supplier kind in one pass: the aggregate fills its identity, layout, archive file,
// caption and help page, and the members left empty there are filled by the assignments below.
ArchiveKind make()
{
    ArchiveKind k{ArchiveKindId::Suppliers,
                  QStringLiteral("suppliers"),
                  QStringLiteral("fornitori"),
                  &Fornitori::layout(),
                  QLatin1StringView(Fornitori::fileName()),
                  QString(),
                  QStringLiteral(" Quadrivo - Anagrafica Fornitori"),
                  HelpPage::Fornitori,
                  {},
                  {},
                  {},
                  {}};

    // Search window.
    k.search.window = QStringLiteral("TfrmTrovaFornitori");
    k.search.caption = QStringLiteral(" Trova fornitori in archivio");
    k.search.countPrefix = QStringLiteral("Il presente riepilogo contiene ");
    k.search.printTitle = QStringLiteral("Riepilogo fornitori");
    // Each criterion pairs a label, the object name of its edit and the record field it searches,
    // in the order they appear in the search window.
    k.search.criteria = {
        {QStringLiteral("Denominazione Ditta:"), QStringLiteral("txtDitta"), Ditta},
        {QStringLiteral("Titolare o responsabile:"), QStringLiteral("txtTitolare"), Titolare},
        {QStringLiteral("Partita IVA:"), QStringLiteral("txtPartitaIva"), PartitaIva},
        {QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFisc"), CodFisc},
        {QStringLiteral("Via / Piazza e numero civico:"), QStringLiteral("txtIndirizzoRes"), IndirizzoRes},
        {QStringLiteral("Citt\u00E0:"), QStringLiteral("txtComuneRes"), ComuneRes},
        {QStringLiteral("Articoli forniti:"), QStringLiteral("txtArticoli"), Articoli},
        {QStringLiteral("Offerte e sconti:"), QStringLiteral("txtOfferte"), Offerte},
        {QStringLiteral("Questioni in sospeso:"), QStringLiteral("txtQuestioni"), Questioni},
        {QStringLiteral("Note:"), QStringLiteral("txtNote"), Note}};
    // A result line joins Ditta and Titolare, each given width 30, and Recapito, given width 20,
    // with the text pieces between them; Note takes no width argument.
    k.search.line = {LinePiece::field(Ditta, 30),    LinePiece::text(QStringLiteral("  ")),
                     LinePiece::field(Titolare, 30), LinePiece::text(QStringLiteral("  Tel. ")),
                     LinePiece::field(Recapito, 20), LinePiece::text(QStringLiteral("  ")),
                     LinePiece::field(Note)};

    // Spreadsheet export.
    {
        using namespace ExportMembers;
        // E is passed as the fourth argument of column for the columns that set that flag; the
        // other columns leave it at column's default.
        constexpr bool E = true;
        // The export names its window, caption, workbook file, title and help page, and reuses the
        // kind's layout. It then lists one column per entry with its width. The Città column draws
        // on two fields, ComuneRes and ProvRes.
        k.exports = {QStringLiteral("TfrmExpFornitori"),
                     QStringLiteral(" Esporta archivio fornitori in Microsoft Excel"),
                     QStringLiteral("Fornitori.xls"),
                     QStringLiteral("Riepilogo Fornitori"),
                     HelpPage::EsportaFornitori,
                     k.layout,
                     {column("Denominazione Ditta", 250, {Ditta}),
                      column("Titolare o responsabile", 250, {Titolare}),
                      column("Telefono preferenziale", 250, {Recapito}),
                      column("Indirizzo", 300, {IndirizzoRes}),
                      column("Città", 250, {ComuneRes, ProvRes}, E),
                      column("CAP", 150, {CapRes}, E),
                      column("Modalità di pagamento", 250, {Pagamento}),
                      column("Tel. casa", 250, {TelCasa}),
                      column("Tel. ufficio", 250, {TelUff}),
                      column("Tel. cellulare", 250, {TelCel}),
                      column("Fax", 250, {Fax}),
                      column("E-mail", 250, {Email}),
                      column("Codice fiscale", 250, {CodFisc}),
                      column("Partita IVA", 250, {PartitaIva}, E),
                      column("Carta di credito n.", 300, {Carta}),
                      column("Scadenza", 150, {ScadeCarta}, E),
                      column("IBAN", 300, {Iban}, E),
                      column("Articoli forniti", 300, {Articoli}, E),
                      column("Offerte e sconti", 300, {Offerte}, E),
                      column("Modalità di ordine merce", 300, {Ordine}),
                      column("Questioni in sospeso", 300, {Questioni}, E),
                      column("Note", 300, {Note}, E)}};
    }

    // Card print.
    {
        using namespace CardPrint;
        // The card print has a heading, the PDF file name and one labelled row per field. The
        // call-back row shows Ricontatta through a flag piece rather than as plain text.
        k.cardPrint = {QStringLiteral("SCHEDA ANAGRAFICA FORNITORE"),
                       QStringLiteral("Fornitore.pdf"),
                       {row("Denominazione Ditta:", Ditta),
                        row("Titolare o responsabile:", Titolare),
                        row("Telefono preferenziale:", Recapito),
                        row("Indirizzo:", IndirizzoRes),
                        row("Città:", ComuneRes),
                        row("Provincia:", ProvRes),
                        row("CAP:", CapRes),
                        row("Modalità pagamento:", Pagamento),
                        row("Tel. casa:", TelCasa),
                        row("Tel. ufficio:", TelUff),
                        row("Tel. cellulare:", TelCel),
                        row("Fax:", Fax),
                        row("E-mail:", Email),
                        row("Codice fiscale:", CodFisc),
                        row("Partita IVA:", PartitaIva),
                        row("Carta di credito n.", Carta),
                        row("Scadenza carta di credito:", ScadeCarta),
                        row("IBAN:", Iban),
                        row("Articoli forniti:", Articoli),
                        row("Offerte e sconti:", Offerte),
                        row("Modalità di ordine merce:", Ordine),
                        row("Questioni in sospeso:", Questioni),
                        row("Da ricontattare:", {Piece::flag(Ricontatta)}),
                        row("Note:", Note)}};
    }

    // Summary lists.
    k.lists.push_back(
        {QStringLiteral("recall-suppliers"),
         QStringLiteral("TfrmRicontattaFor"),
         QStringLiteral("cmdRicontatta"),
         QStringLiteral(" Riepilogo fornitori da ricontattare"),
         QStringLiteral("Riepilogo fornitori da ricontattare"),
         SummaryLists::flagIs(Ricontatta, QStringLiteral("S\u00EC")),
         {LinePiece::field(Ditta, 30), LinePiece::text(QStringLiteral("  ")), LinePiece::field(Titolare, 30),
          LinePiece::text(QStringLiteral("  Tel. ")), LinePiece::field(Recapito, 20),
          LinePiece::text(QStringLiteral("  ")), LinePiece::field(Questioni)},
         true});

    // Identifiers a save warns about, looked for in the customers and the suppliers together.
    k.repeats.identifiers = {{CodFisc, QStringLiteral("codFisc"), QStringLiteral("Il codice fiscale")},
                             {PartitaIva, QStringLiteral("partitaIva"), QStringLiteral("La partita IVA")},
                             {Iban, QStringLiteral("iban"), QStringLiteral("L'IBAN")}};
    // A supplier is named by Ditta alone, and repeats.card gives the words used for its card.
    k.repeats.nameFields = {Ditta};
    k.repeats.card = QStringLiteral("scheda fornitore");
    // Example: a VAT number already saved on a customer's card is found when a supplier card
    // carrying the same number is saved, and the user is asked whether to save anyway.
    k.repeats.together = {ArchiveKindId::Customers, ArchiveKindId::Suppliers};

    // Returned by value and kept by suppliersKind.
    return k;
}

} // namespace

const ArchiveKind &suppliersKind()
{
    // Built on the first call and kept for the rest of the program. C++ initialises it once even
    // when first calls run concurrently. Every caller shares this one object, so the pointers and
    // references that cards and commands keep to it stay valid.
    static const ArchiveKind kind = make();
    return kind;
}
