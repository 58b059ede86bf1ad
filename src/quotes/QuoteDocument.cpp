/*
 * Lays out the one-page quote form as a ReportDesign measured in millimetres and fills it from a
 * quote record. design() places named frames, lines, the logo picture and placeholder texts, using
 * the column, total and transport tables for both positions and texts. fill() then replaces each
 * named text with trimmed record values. prepare() runs design, fill and the design's own prepare
 * in that order. Output only changes whether the number box is shaded.
 */
#include "QuoteDocument.h"

#include "PreventiviRecord.h"
#include "core/Record.h"
#include "core/TextField.h"
#include "platform/Platform.h"

using namespace Preventivi;

namespace QuoteDocument {

namespace {

// kLavender is the background of every totals heading except the grand total's, which takes
// kOrange. It also shades the bank frame, and the number frame on paper.
const QColor kLavender(0xDD, 0xDD, 0xF6);
const QColor kOrange(0xFF, 0xB0, 0x4C);

// The table's frame runs from just above its heading to just below row 30.
constexpr double kTableTop = 81.5;
constexpr double kTableHeight = 157;

// The horizontal alignment is combined with vertical centring, so a text sits in the middle of its
// box whatever the box's height.
TextStyle style(double points, Qt::Alignment horizontal = Qt::AlignLeft, bool bold = false)
{
    TextStyle s;
    s.points = points;
    s.bold = bold;
    s.alignment = horizontal | Qt::AlignVCenter;
    return s;
}

// A line's height for a text of that size: the font's em plus a little air.
double lineHeight(double points)
{
    // Points become millimetres through 25.4 / 72. For example, 9 pt gives 3.175 + 1.2 = 4.375 mm,
    // and 8 pt gives about 4.02 mm.
    return points * 25.4 / 72.0 + 1.2;
}

// A rule from (x, top) down `height` millimetres: a frame without width.
void addRule(ReportDesign &d, const QString &name, double x, double top, double height)
{
    // It passes the same empty QColor as the unshaded frames in addFrames().
    d.addFrame(name, QRectF(x, top, 0, height), QColor());
}

// Ties one table column together: the heading item's name, the name prefix of its row cells, the
// heading text, x and width in mm, the cell alignment, and the record column each row reads.
struct Column
{
    const char *title;
    const char *row;
    const char *heading;
    double x, width;
    Qt::Alignment alignment;
    Preventivi::Column field;
};

// Each column ends 1 mm before the next rule. Quant runs 4 to 17 with its rule at 18, Descrizione
// 60 to 135 with its rule at 136, and Imp. tot. 169 to 186.2, inside the frame's right edge at
// 187.
const Column kColumns[] = {
    {"titQuant", "txtQuant", "Quant.", 4, 13, Qt::AlignHCenter, Preventivi::Column::Quant},
    {"titCodice", "txtCodice", "Codice art.", 19, 39, Qt::AlignLeft, Preventivi::Column::Codice},
    {"titDesc", "txtDesc", "Descrizione", 60, 75, Qt::AlignLeft, Preventivi::Column::Desc},
    {"titPrezzo", "txtPrezzo", "Prezzo", 137, 17, Qt::AlignRight, Preventivi::Column::Prezzo},
    {"titPercSconto", "txtPercSconto", "% Sc.", 156, 11, Qt::AlignHCenter, Preventivi::Column::PercSconto},
    {"titImporto", "txtImporto", "Imp. tot.", 169, 17.2, Qt::AlignRight, Preventivi::Column::Importo},
};

// left and right are the cell's edges; field is the record field shown under the heading; orange
// marks the grand total.
struct Total
{
    const char *title;
    const char *value;
    const char *heading;
    double left, right;
    Qt::Alignment alignment;
    int field;
    bool orange;
};

// The inner edges 35, 57.2, 89.6, 122.6 and 155 repeat the rules drawn in addTotals(), and 3 and
// 187 are the totals frame's sides.
const Total kTotals[] = {
    {"titTotImponibile", "txtTotImponibile", "TOT. IMPONIBILE", 3, 35, Qt::AlignRight, txtTotImponibile,
     false},
    {"titPercIva", "txtPercIva", "% IVA", 35, 57.2, Qt::AlignHCenter, txtPercIva, false},
    {"titTotImposta", "txtTotImposta", "TOT. IMPOSTA", 57.2, 89.6, Qt::AlignRight, txtTotImposta, false},
    {"titTotIva", "txtTotIva", "TOT. IVA INCLUSA", 89.6, 122.6, Qt::AlignRight, txtTotIva, false},
    {"titTotEsente", "txtTotEsente", "TOT. ESENTE", 122.6, 155, Qt::AlignRight, txtTotEsente, false},
    {"titTotFattura", "txtTotFattura", "TOT. PREVENTIVO", 155, 187, Qt::AlignRight, txtTotFattura, true},
};

// name is the text item; prefix is its fixed label, which fill() puts before the record value.
struct Transport
{
    const char *name;
    const char *prefix;
    double x, y, width;
    int field;
};

// The three y values 252, 258 and 263.4 place one row of texts between the frame top at 251 and
// the lines at 257 and 262.5.
const Transport kTransport[] = {
    {"txtVeicolo", "Destinazione merce:  ", 4, 252, 118, memVeicolo},
    {"txtMarca", "Vettore:  ", 123.8, 252, 63, memMarca},
    {"txtColore", "Aspetto esteriore dei beni:  ", 4, 258, 139.5, memColore},
    {"txtImmatricolazione", "Porto:  ", 145, 258, 42, memImmatricolazione},
    {"txtAlimentazione", "Causale del trasporto:  ", 4, 263.4, 139.5, memAlimentazione},
    {"txtTarga", "Numero colli:  ", 145, 263.4, 42, memTarga},
};

// Converts a Latin-1 literal. All the names and texts in this file's tables go through it.
QString u(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Only shpNumFatt depends on the output: it is shaded lavender for Paper and gets an empty QColor
// otherwise.
void addFrames(ReportDesign &d, Output output)
{
    d.addFrame(u("shpGabbia"), QRectF(1, 1, 188, 275), QColor());
    d.addFrame(u("shpNumFatt"), QRectF(84, 3, 103, 12), output == Output::Paper ? kLavender : QColor());
    d.addFrame(u("shpBanca"), QRectF(84, 58, 103, 17), kLavender);
    // The third argument of addLine works as a length. 3 + 81 ends this line at 84, where the bank
    // frame begins, and linTitoli's 184 spans the table frame from 3 to 187.
    d.addLine(u("linNote"), QPointF(3, 75), 81);
    d.addFrame(u("shpArticoli"), QRectF(3, kTableTop, 184, kTableHeight), QColor());
    d.addFrame(u("shpRiepilogo"), QRectF(3, 240, 184, 9.5), QColor());
    d.addFrame(u("shpDatiVeicolo"), QRectF(3, 251, 184, 17), QColor());
}

// The placeholder texts stay visible in the bare design; fill() overwrites every one of them by
// name.
void addHeader(ReportDesign &d)
{
    const struct
    {
        const char *name;
        double x, y, width, points;
        bool bold;
        const char *text;
    } texts[] = {
        {"txtNumFatt", 87, 4.5, 98, 9, true, "Preventivo n."},
        {"txtData", 87, 9.5, 98, 9, false, "Data emissione:"},
        {"txtDitta", 3, 46, 78, 9, true, "Ditta"},
        {"txtViaDitta", 3, 50.5, 78, 9, false, "Indirizzo"},
        {"txtCittaDitta", 3, 55, 78, 9, false, "Comune"},
        {"txtIvaDitta", 3, 59.5, 78, 8, false, "P.IVA: C.F."},
        {"txtLibero01", 3, 65, 78, 8, false, "Campo libero 1"},
        {"txtLibero02", 3, 69.5, 78, 8, false, "Campo libero 2"},
        {"titSpettabile", 84, 17, 103, 8, false, "Spettabile"},
        {"txtCliente", 84, 23, 103, 9, true, "Cliente"},
        {"txtViaCliente", 84, 27.5, 103, 9, false, "Indirizzo"},
        {"txtCittaCliente", 84, 32, 103, 9, false, "Comune"},
        {"txtIvaCliente", 84, 38, 103, 8, false, "P.IVA:"},
        {"txtCodFiscCliente", 84, 42.5, 103, 8, false, "C.F."},
        {"titRiferimenti", 84, 48, 103, 8, false, "Riferimenti:"},
        {"txtRiferimenti", 84, 52.5, 103, 8, false, "Riferimenti"},
        {"txtPagamento", 86, 60, 100, 8, false, "Pagamento:"},
        {"txtBanca", 86, 65, 100, 8, false, "Banca d'appoggio:"},
        {"txtIban", 86, 70, 100, 8, false, "IBAN:"},
        {"txtNote", 3, 76, 184, 8, false, "Note:"},
    };
    // Each box is as tall as lineHeight() gives for its size, so the 8-pt lines pack closer than
    // the 9-pt ones.
    for (const auto &t : texts)
        d.addText(u(t.name), QRectF(t.x, t.y, t.width, lineHeight(t.points)),
                  style(t.points, Qt::AlignLeft, t.bold), u(t.text));
}

// Headings start at 82.5 and are 4.5 mm tall, ending at 87, where linTitoli is drawn.
void addTable(ReportDesign &d)
{
    for (const Column &c : kColumns)
        d.addText(u(c.title), QRectF(c.x, 82.5, c.width, 4.5), style(8, Qt::AlignHCenter, true),
                  u(c.heading));
    d.addLine(u("linTitoli"), QPointF(3, 87), 184);
    for (int row = 1; row <= kRows; ++row) {
        // Rows are 5 mm apart with 4.5-mm cells. For example, row 3 starts at 88 + 2 × 5 = 98 and
        // ends at 102.5.
        const double top = 88 + (row - 1) * 5;
        for (const Column &c : kColumns)
            d.addText(rowName(c.row, row), QRectF(c.x, top, c.width, 4.5), style(8, c.alignment), QString());
    }
    int n = 0;
    // n is incremented before use, so the rules are named linColonna1 to linColonna5.
    for (const double x : {18.0, 59.0, 136.0, 155.0, 168.0})
        addRule(d, QStringLiteral("linColonna%1").arg(++n), x, kTableTop, kTableHeight);
}

void addTotals(ReportDesign &d)
{
    for (const Total &t : kTotals) {
        // A fresh style is made for each total, so only the grand total's strip takes the orange
        // background.
        TextStyle strip = style(8, Qt::AlignHCenter, true);
        strip.background = t.orange ? kOrange : kLavender;
        // The strip fills its cell inside the frame's and the rules' lines.
        d.addText(u(t.title), QRectF(t.left + 0.15, 240.1, t.right - t.left - 0.3, 4.3), strip, u(t.heading));
        // The value is inset 0.5 mm on each side. For the first total that gives x 3.5 and width
        // 31, and its bottom at 249.3 stays inside the frame's 249.5.
        d.addText(u(t.value), QRectF(t.left + 0.5, 245.4, t.right - t.left - 1, 3.9),
                  style(8, t.alignment, t.orange), QString());
    }
    d.addLine(u("linRiepilogo"), QPointF(3, 244.5), 184);
    int n = 0;
    for (const double x : {35.0, 57.2, 89.6, 122.6, 155.0})
        addRule(d, QStringLiteral("linTotale%1").arg(++n), x, 240, 9.5);
}

void addTransport(ReportDesign &d)
{
    // The prefix is the placeholder text until fill() adds the value after it.
    for (const Transport &t : kTransport)
        d.addText(u(t.name), QRectF(t.x, t.y, t.width, 4.2), style(8), u(t.prefix));
    d.addLine(u("linTrasporto1"), QPointF(3, 257), 184);
    d.addLine(u("linTrasporto2"), QPointF(3, 262.5), 184);
    // The vettore rule runs only from 251 to 257, the first transport row. The porto rule runs
    // from 257 to 268, the other two rows, down to the frame's bottom.
    addRule(d, u("linVettore"), 122.6, 251, 6);
    addRule(d, u("linPorto"), 144, 257, 11);
}

void addFooter(ReportDesign &d)
{
    // The two 6-pt footer lines sit at 269 and 272.5, below the transport frame's bottom at 268
    // and inside the outer frame, which ends at 276.
    d.addText(u("titPrivacy"), QRectF(3, 269, 184, 3), style(6),
              u("I dati personali del Cliente saranno trattati nel rispetto della normativa sulla privacy "
                "esclusivamente per l'erogazione del servizio e non saranno forniti a terzi."));
    d.addText(u("titConai"), QRectF(3, 272.5, 184, 3), style(6),
              u("CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO."));
}

} // namespace

QString rowName(const char *column, int row)
{
    // The row number is padded to two digits, so rowName("txtQuant", 3) gives "txtQuant03" and row
    // 30 gives "txtQuant30". design() and fill() must build the names the same way to meet.
    return QLatin1StringView(column) + QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

QString pdfFileName()
{
    return QStringLiteral("Preventivo.pdf");
}

ReportDesign design(Output output)
{
    ReportDesign d(QPageLayout::Portrait, 10);
    d.setDocumentInfo(QStringLiteral("Fattura"), QStringLiteral("Fattura"));
    addFrames(d, output);
    d.addPicture(u("imgLogo"), QRectF(3, 4, 77, 38), QImage());
    addHeader(d);
    addTable(d);
    addTotals(d);
    addTransport(d);
    addFooter(d);
    return d;
}

void fill(ReportDesign &d, const Record &shown, const QImage &logo)
{
    // Every field is trimmed before printing.
    const auto value = [&shown](int field) { return TextField::trim(shown.text(field)); };
    const auto set = [&d](const char *name, const QString &text) { d.setText(u(name), text); };
    // The three parts are always joined with single spaces, so an empty CAP gives " Milano MI"
    // with a leading space.
    const auto joined = [&value](int cap, int town, int province) {
        return value(cap) + u' ' + value(town) + u' ' + value(province);
    };

    // The orientation is set again so a filled design is portrait whatever was set on it before.
    d.setOrientation(QPageLayout::Portrait);
    d.setPicture(u("imgLogo"), logo);
    set("txtNumFatt", QStringLiteral("Preventivo n. ") + value(txtNumFatt));
    set("txtData", QStringLiteral("Data emissione:  ") + value(txtData));
    set("txtDitta", value(txtDitta));
    set("txtViaDitta", value(txtViaDitta));
    set("txtCittaDitta", joined(txtCapDitta, txtCittaDitta, txtProvDitta));
    set("txtIvaDitta",
        QStringLiteral("P.IVA: ") + value(txtIvaDitta) + QStringLiteral("  C.F. ") + value(txtCodFiscDitta));
    set("txtLibero01", value(txtLibero01));
    set("txtLibero02", value(txtLibero02));
    set("titSpettabile", QStringLiteral("Spettabile"));
    set("txtCliente", value(txtCliente));
    set("txtViaCliente", value(txtViaCliente));
    set("txtCittaCliente", joined(txtCapCliente, txtCittaCliente, txtProvCliente));
    // Unlike the issuer's, the customer's identifiers print nothing at all when missing.
    const QString iva = value(txtIvaCliente), codFisc = value(txtCodFiscCliente);
    set("txtIvaCliente", iva.isEmpty() ? QString() : QStringLiteral("P.IVA: ") + iva);
    set("txtCodFiscCliente", codFisc.isEmpty() ? QString() : QStringLiteral("C.F. ") + codFisc);
    set("titRiferimenti", QStringLiteral("Riferimenti:"));
    set("txtRiferimenti", value(txtRiferimenti));
    set("txtPagamento", QStringLiteral("Pagamento: ") + value(txtPagamento));
    set("txtBanca", QStringLiteral("Banca d'appoggio: ") + value(txtBanca));
    set("txtIban", QStringLiteral("IBAN: ") + value(txtIban));
    set("txtNote", QStringLiteral("Note: ") + value(txtNote));

    // Headings are set again from the same tables, so they match the design.
    for (const Column &c : kColumns)
        set(c.title, u(c.heading));
    for (const Column &c : kColumns) {
        for (int row = 1; row <= kRows; ++row)
            d.setText(rowName(c.row, row), value(lineField(c.field, row)));
    }
    for (const Total &t : kTotals)
        set(t.title, u(t.heading));
    for (const Total &t : kTotals)
        set(t.value, value(t.field));
    // The transport values are appended to their labels, so an empty field still prints the label.
    for (const Transport &t : kTransport)
        set(t.name, u(t.prefix) + value(t.field));
}

PreparedReport prepare(const Record &shown, const QImage &logo, Output output)
{
    ReportDesign d = design(output);
    fill(d, shown, logo);
    // The design is filled before it is prepared, with the platform's current date passed to
    // prepare.
    return d.prepare(clockToday());
}

} // namespace QuoteDocument
