// The description of the yearly files: see services/ArchiveKind.h.
#include "PreventiviRecord.h"
#include "customers/ClientiRecord.h"
#include "services/ArchiveKinds.h"
#include "services/lists/SummaryLists.h"

using namespace Preventivi;

namespace {

// Builds the single ArchiveKind for the quotes' yearly files: identity, layout and caption first,
// then the search window, spreadsheet export, summary lists, customer picker and repeated-number
// check.
ArchiveKind make()
{
    // Aggregate initialisation follows the member order. The four trailing empty braces start the
    // later members as empty, and the code below fills them. The layout pointer given here is
    // copied again into the export description.
    ArchiveKind k{ArchiveKindId::Quotes,
                  QStringLiteral("quotes"),
                  QStringLiteral("preventivi"),
                  &Preventivi::layout(),
                  QString(),
                  QLatin1StringView(Preventivi::fileSuffix()),
                  QStringLiteral(" Quadrivo - Emissione preventivi"),
                  HelpPage::Preventivi,
                  {},
                  {},
                  {},
                  {}};

    // Search window.
    k.search.window = QStringLiteral("TfrmTrovaPreventivi");
    // The search window's caption keeps its leading space, like the main caption above.
    k.search.caption = QStringLiteral(" Trova preventivi in archivio");
    // The count prefix is the opening words of the sentence that states how many quotes the list
    // holds.
    k.search.countPrefix = QStringLiteral("Il presente elenco contiene ");
    // Title printed above the found list.
    k.search.printTitle = QStringLiteral("Riepilogo preventivi emessi");
    // Each criterion pairs the label shown to the user, the name of its text box and the record
    // field it searches. The list line that follows runs number and date as one 25-wide group,
    // then customer 35, VAT number 11, references 35 and the total unbounded, with the fixed texts
    // placed between the fields.
    k.search.criteria = {
        {QStringLiteral("Preventivo n."), QStringLiteral("txtNumFatt"), txtNumFatt},
        {QStringLiteral("Data emissione (gg/mm/aaaa):"), QStringLiteral("txtData"), txtData},
        {QStringLiteral("Cliente:"), QStringLiteral("txtCliente"), txtCliente},
        {QStringLiteral("Via e numero civico:"), QStringLiteral("txtViaCliente"), txtViaCliente},
        {QStringLiteral("Citt\u00E0:"), QStringLiteral("txtCittaCliente"), txtCittaCliente},
        {QStringLiteral("Pagamento:"), QStringLiteral("txtPagamento"), txtPagamento},
        {QStringLiteral("Partita IVA:"), QStringLiteral("txtIvaCliente"), txtIvaCliente},
        {QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFiscCliente"), txtCodFiscCliente},
        {QStringLiteral("Riferimenti:"), QStringLiteral("txtRiferimenti"), txtRiferimenti},
        {QStringLiteral("Note:"), QStringLiteral("txtNote"), txtNote}};
    // The prefix stays outside the 25 characters, as in the pending quotes' list: inside them,
    // any number of two digits or more would cut the year of the date.
    k.search.line = {LinePiece::text(QStringLiteral("Prev. n. ")),
                     LinePiece::group({{txtNumFatt}, {-1, QStringLiteral(" del ")}, {txtData}}, 25),
                     LinePiece::text(QStringLiteral("  ")),
                     LinePiece::field(txtCliente, 35),
                     LinePiece::text(QStringLiteral("  P.I. ")),
                     LinePiece::field(txtIvaCliente, 11),
                     LinePiece::text(QStringLiteral("  Rif. ")),
                     LinePiece::field(txtRiferimenti, 35),
                     LinePiece::text(QStringLiteral("  Tot. \u20AC ")),
                     LinePiece::field(txtTotFattura)};

    // Spreadsheet export.
    {
        using namespace ExportMembers;
        // Short names keep the column table to one line per column: R and L are the alignments
        // passed as column()'s fifth argument.
        constexpr auto R = SpreadsheetWriter::Align::Right;
        // E is the value passed as column()'s fourth argument from "Totale imposta" onward. The
        // earlier columns that pass more arguments give false there.
        constexpr bool E = true;
        constexpr auto L = SpreadsheetWriter::Align::Left;
        // The export takes the window name, caption, file name, sheet title and help page, then
        // k.layout, which is already set by the initialisation above. Then come 25 columns, each
        // with a heading, a width and the field it shows. Two columns share the heading "Città",
        // one for the issuer's town and one for the customer's. The customer-name column also
        // passes a longer heading as its last argument.
        k.exports = {QStringLiteral("TfrmExpPreventivi"),
                     QStringLiteral(" Esporta archivio preventivi in Microsoft Excel"),
                     QStringLiteral("Preventivi.xls"),
                     QStringLiteral("Riepilogo annuale preventivi"),
                     HelpPage::EsportaPreventivi,
                     k.layout,
                     {column("Preventivo n.", 160, {txtNumFatt}),
                      column("Data emissione", 120, {txtData}),
                      column("Ditta emittente", 250, {txtDitta}),
                      column("Città", 250, {txtCittaDitta}),
                      column("Partita IVA", 150, {txtIvaDitta}),
                      column("Codice fiscale", 150, {txtCodFiscDitta}),
                      column("Cognome e nome Cliente", 250, {txtCliente}, false, L,
                             "Cognome e nome o ragione sociale Cliente"),
                      column("Via e numero civico", 250, {txtViaCliente}),
                      column("CAP", 70, {txtCapCliente}),
                      column("Città", 250, {txtCittaCliente}),
                      column("Prov.", 50, {txtProvCliente}),
                      column("Partita IVA Cliente", 150, {txtIvaCliente}),
                      column("Codice fiscale Cliente", 150, {txtCodFiscCliente}),
                      column("Riferimenti", 250, {txtRiferimenti}),
                      column("Pagamento", 250, {txtPagamento}),
                      column("Banca d'appoggio", 250, {txtBanca}),
                      column("IBAN", 250, {txtIban}),
                      column("Totale imponibile", 150, {txtTotImponibile}, false, R),
                      column("% IVA", 100, {txtPercIva}, false, R),
                      column("Totale imposta", 150, {txtTotImposta}, E, R),
                      column("Totale IVA inclusa", 150, {txtTotIva}, E, R),
                      column("Totale esente", 150, {txtTotEsente}, E, R),
                      column("TOTALE PREVENTIVO", 150, {txtTotFattura}, E, R),
                      column("Note", 350, {txtNote}, E),
                      column("In sospeso", 100, {chkSaldata}, E)}};
        using Type = ExportTable::CellType;
        // Seven fields get a cell type here: the date, five totals as amounts, and the VAT
        // percentage as a plain number. The other columns are not named.
        setTypes(k.exports, {{txtData, Type::Date},
                             {txtTotImponibile, Type::Amount},
                             {txtPercIva, Type::Number},
                             {txtTotImposta, Type::Amount},
                             {txtTotIva, Type::Amount},
                             {txtTotEsente, Type::Amount},
                             {txtTotFattura, Type::Amount}});
    }

    // Summary lists.
    // Pending quotes keep the order in which they were saved.
    k.lists.push_back({QStringLiteral("pending-quotes"),
                       QStringLiteral("TfrmSospesi"),
                       QStringLiteral("cmdSospese"),
                       QStringLiteral(" Riepilogo preventivi in sospeso"),
                       QStringLiteral("Riepilogo preventivi in sospeso"),
                       SummaryLists::flagIs(chkSaldata, QStringLiteral("S\u00EC")),
                       {LinePiece::text(QStringLiteral("Prev. n. ")),
                        LinePiece::group({{txtNumFatt}, {-1, QStringLiteral(" del ")}, {txtData}}, 25),
                        LinePiece::text(QStringLiteral("  ")), LinePiece::field(txtCliente, 35),
                        LinePiece::text(QStringLiteral("  P.I. ")), LinePiece::field(txtIvaCliente, 11),
                        LinePiece::text(QStringLiteral("  Rif. ")), LinePiece::field(txtRiferimenti, 35),
                        LinePiece::text(QStringLiteral("  Tot. \u20AC ")), LinePiece::field(txtTotFattura)},
                       false});

    // The customer's name, address and fiscal codes, picked from the customers' archive.
    k.pickers.push_back({QStringLiteral("impCliente"),
                         ArchiveKindId::Customers,
                         QStringLiteral("preventivi"),
                         {{{Clienti::Ditta, Clienti::Cognome, Clienti::Nome}, txtCliente},
                          {{Clienti::IndirizzoRes}, txtViaCliente},
                          {{Clienti::CapRes}, txtCapCliente},
                          {{Clienti::ComuneRes}, txtCittaCliente},
                          {{Clienti::ProvRes}, txtProvCliente},
                          {{Clienti::PartitaIva}, txtIvaCliente},
                          {{Clienti::CodFisc}, txtCodFiscCliente}}});

    // A number given twice in one year: a save warns about it.
    k.repeats.identifiers = {{txtNumFatt, QStringLiteral("numero"), QStringLiteral("Il numero")}};
    // The repeated-number check compares txtNumFatt within one year. txtCliente is the name field
    // given with it, and "scheda preventivo" is the card word passed for its message.
    k.repeats.nameFields = {txtCliente};
    k.repeats.card = QStringLiteral("scheda preventivo");
    // For quotes the check sets ignoreInnerBlanks to false.
    k.repeats.ignoreInnerBlanks = false;

    // Returned by value into the static in quotesKind(), which is the only caller here.
    return k;
}

} // namespace

// The same description serves every caller for the whole run of the program.
const ArchiveKind &quotesKind()
{
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe. Later calls return the same object, so the returned reference stays valid until
    // the program ends.
    static const ArchiveKind kind = make();
    return kind;
}
