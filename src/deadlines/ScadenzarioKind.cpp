// The description of the yearly files: see services/ArchiveKind.h.
#include "ScadenzarioRecord.h"
#include "ScadenzarioRules.h"
#include "customers/ClientiRecord.h"
#include "services/ArchiveKinds.h"
#include "services/lists/SummaryLists.h"

using namespace Scadenzario;

namespace {

ArchiveKind make()
{
    // The members are given in declaration order. The sections below then fill in search, export,
    // card print, summary lists and pickers on the copy k.
    ArchiveKind k{ArchiveKindId::Deadlines,
                  QStringLiteral("deadlines"),
                  QStringLiteral("Scadenzario"),
                  &Scadenzario::layout(),
                  QString(),
                  QLatin1StringView(Scadenzario::fileSuffix()),
                  ScadenzarioRules::caption(),
                  HelpPage::Scadenzario,
                  {},
                  {},
                  {},
                  {}};

    // Search window.
    k.search.window = QStringLiteral("TfrmTrovaScadenzario");
    k.search.caption = QStringLiteral(" Trova scadenze e appuntamenti in archivio");
    k.search.countPrefix = QStringLiteral("Il presente elenco contiene ");
    k.search.printTitle = QStringLiteral("Riepilogo scadenze e appuntamenti");
    // Each criterion pairs a label with a control name and the field it searches. Several control
    // names follow the field rather than the label: "Comune di residenza" is txtNumTessera on
    // NumTessera, "Questioni in sospeso" is txtCarica on Carica, and "Operatore telefonico" is
    // txtAnticipi on Anticipi.
    k.search.criteria = {
        {QStringLiteral("Data scadenza (gg/mm/aaaa):"), QStringLiteral("txtData"), Data},
        {QStringLiteral("Ora appuntamento (hh:mm):"), QStringLiteral("txtOra"), Ora},
        {QStringLiteral("Cognome e nome contatto:"), QStringLiteral("txtPagatore"), Pagatore},
        {QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFisc"), CodFisc},
        {QStringLiteral("Comune di residenza:"), QStringLiteral("txtNumTessera"), NumTessera},
        {QStringLiteral("Questioni in sospeso:"), QStringLiteral("txtCarica"), Carica},
        {QStringLiteral("Operatore telefonico:"), QStringLiteral("txtAnticipi"), Anticipi},
        {QStringLiteral("Agente incaricato:"), QStringLiteral("txtBeneficiario"), Beneficiario},
        {QStringLiteral("Causale scadenza:"), QStringLiteral("txtDettagli"), Dettagli},
        {QStringLiteral("Note:"), QStringLiteral("txtNote"), Note}};
    // This one recipe builds the search result line and, through deadlineLine below, the lines of
    // all three summary lists. Each field with a number is given that number, Costo at the end is
    // given none, and text pieces sit between the fields.
    k.search.line = {LinePiece::field(Dettagli, 35),
                     LinePiece::text(QStringLiteral("  Data: ")),
                     LinePiece::field(Data, 10),
                     LinePiece::text(QStringLiteral("  Ora: ")),
                     LinePiece::field(Ora, 5),
                     LinePiece::text(QStringLiteral("  Contatto: ")),
                     LinePiece::field(Pagatore, 24),
                     LinePiece::text(QStringLiteral("  Agente:  ")),
                     LinePiece::field(Beneficiario, 24),
                     LinePiece::text(QStringLiteral("  \u20AC ")),
                     LinePiece::field(Costo)};

    // Spreadsheet export.
    {
        using namespace ExportMembers;
        // E is the trailing argument passed to five columns: payment method (Officina), amount
        // (Costo), receipt (Contatto), to confirm (DaConfermare) and paid (Effettuata). The other
        // fourteen of the nineteen columns leave it out.
        constexpr bool E = true;
        k.exports = {
            QStringLiteral("TfrmExpScadenzario"),
            QStringLiteral(" Esporta archivio Scadenzario e appuntamenti"),
            QStringLiteral("Scadenze_e_Appuntamenti.xls"),
            QStringLiteral("Scadenze e Appuntamenti"),
            HelpPage::EsportaScadenzario,
            k.layout,
            {column("Data scadenza", 150, {Data}), column("Ora appuntamento", 150, {Ora}),
             column("Cognome e nome contatto", 250, {Pagatore}), column("Codice fiscale", 200, {CodFisc}),
             column("Comune di residenza", 250, {NumTessera}), column("Questioni in sospeso", 250, {Carica}),
             column("Tel. cellulare", 200, {TelCel}), column("Tel. preferenziale", 200, {Recapito}),
             column("Operatore telefonico", 250, {Anticipi}),
             column("Luogo appuntamento", 250, {Complessivo}), column("Durata prevista", 200, {Rateazione}),
             column("Agente incaricato", 250, {Beneficiario}), column("Causale scadenza", 300, {Dettagli}),
             column("Modalità di pagamento", 300, {Officina}, E), column("Importo in euro", 200, {Costo}, E),
             column("Estremi ricevuta", 250, {Contatto}, E),
             column("Appuntamento da confermare", 250, {DaConfermare}, E),
             column("Pagamento effettuato", 250, {Effettuata}, E), column("Note", 300, {Note})}};
        using Type = ExportTable::CellType;
        // Only these three fields get a cell type here: Data as a date, Ora as a time and Costo as
        // an amount.
        setTypes(k.exports, {{Data, Type::Date}, {Ora, Type::Time}, {Costo, Type::Amount}});
    }

    // Card print.
    {
        using namespace CardPrint;
        using namespace ScadenzarioRules;
        // The date row joins Giorno, Mese and Anno, showing the two choices from the rules' day
        // and month lists. The time row joins OreApp and MinutiApp with a colon. With the notice
        // and the two flags, the list holds 20 rows, and the loop after it adds rows 21 to 24 with
        // a single blank text, for 24 rows in all.
        k.cardPrint = {QStringLiteral("SCHEDA SCADENZA O APPUNTAMENTO"),
                       QString(),
                       {row("Data scadenza:", {Piece::choice(Giorno, days()), text(" "),
                                               Piece::choice(Mese, months()), text(" "), Piece::of(Anno)}),
                        row("Ora appuntamento:",
                            {Piece::choice(OreApp, hours()), text(":"), Piece::choice(MinutiApp, minutes())}),
                        row("Giorni preavviso:", Avviso),
                        row("Cognome e nome contatto:", Pagatore),
                        row("Codice fiscale:", CodFisc),
                        row("Comune di residenza:", NumTessera),
                        row("Questioni in sospeso:", Carica),
                        row("Tel. cellulare:", TelCel),
                        row("Tel. preferenziale:", Recapito),
                        row("Operatore telefonico:", Anticipi),
                        row("Luogo appuntamento:", Complessivo),
                        row("Durata prevista:", Rateazione),
                        row("Agente incaricato:", Beneficiario),
                        row("Causale scadenza:", Dettagli),
                        row("Modalità di pagamento:", Officina),
                        row("Importo in euro:", Costo),
                        row("Estremi ricevuta:", Contatto),
                        row("Note:", Note),
                        row("Appuntamento da confermare:", {Piece::flag(DaConfermare)}),
                        row("Pagamento effettuato:", {Piece::flag(Effettuata)})}};
        // The last four rows print as empty boxes.
        for (int r = 21; r <= 24; ++r)
            k.cardPrint.rows << row(" ", {text(" ")});
    }

    // Summary lists.
    // The same line as the search window.
    const LineRecipe &deadlineLine = k.search.line;
    // The payment lists do not look at the date: a payment to make is listed, due or not.
    k.lists.push_back({QStringLiteral("to-confirm"), QStringLiteral("TfrmDaConfermare"),
                       QStringLiteral("cmdDaConfermare"),
                       QStringLiteral(" Riepilogo appuntamenti da confermare"),
                       QStringLiteral("Riepilogo appuntamenti da confermare"),
                       SummaryLists::flagIs(DaConfermare, QStringLiteral("S\u00EC")), deadlineLine, true});
    // The filters compare the flag's text exactly, so a payment is listed as to pay only when
    // Effettuata reads "No", and as paid (the next list) only when it reads "Sì".
    k.lists.push_back({QStringLiteral("to-pay"), QStringLiteral("TfrmConfermati"),
                       QStringLiteral("cmdDaEffettuare"),
                       QStringLiteral(" Riepilogo pagamenti da effettuare"),
                       QStringLiteral("Riepilogo pagamenti da effettuare"),
                       SummaryLists::flagIs(Effettuata, QStringLiteral("No")), deadlineLine, true});
    // Together with the two before it, this list is pushed in the same order as the commands on
    // the card that index kind.lists by position. Reordering these pushes changes which command
    // opens which list.
    k.lists.push_back({QStringLiteral("paid"), QStringLiteral("TfrmNonConfermati"),
                       QStringLiteral("cmdEffettuate"), QStringLiteral(" Riepilogo pagamenti effettuati"),
                       QStringLiteral("Riepilogo pagamenti effettuati"),
                       SummaryLists::flagIs(Effettuata, QStringLiteral("S\u00EC")), deadlineLine, true});

    // The payer, picked from the customers' archive.
    k.pickers.push_back({QStringLiteral("impPag"),
                         ArchiveKindId::Customers,
                         QStringLiteral("scadenzario"),
                         {{{Clienti::Cognome, Clienti::Nome}, Pagatore},
                          {{Clienti::CodFisc}, CodFisc},
                          {{Clienti::ComuneRes}, NumTessera},
                          {{Clienti::Questioni}, Carica},
                          {{Clienti::TelCel}, TelCel},
                          {{Clienti::Recapito}, Recapito}}});
    // The picker pushed above fills Pagatore from the customer's Cognome and Nome together, and
    // five other fields one to one.
    return k;
}

} // namespace

// The kind is built once, on the first call, by a function-local static. Every caller gets the
// same object, so references into its lists and pickers stay valid for the life of the program.
const ArchiveKind &deadlinesKind()
{
    static const ArchiveKind kind = make();
    return kind;
}
