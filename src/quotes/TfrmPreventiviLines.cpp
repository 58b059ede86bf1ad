// The thirty quote lines, five to a page, and the arrows that turn the pages.
#include "QuoteEdits.h"
#include "QuoteWindowInput.h"
#include "TfrmPreventivi.h"
#include "shell/PictureButton.h"
#include "shell/card/LeaveRule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using Preventivi::Column;
using Preventivi::lineField;

namespace {

// Each value is a column index of a page grid. Mag is the last column, so the footer spans Mag + 1
// = 9 columns. Num and Mag get no heading.
enum GridColumn { Num, Quant, Codice, Desc, Prezzo, Sconto, Importo, Es, Mag };

// Zero-pads to two digits, so 7 gives "07" and 12 gives "12". This is the suffix of the per-line
// and per-page control names, as in lblNum07 or grpPage03.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// Width of `chars` zeros in the widget's font, plus 18 pixels for frame and padding. For example,
// 6 zeros at 7 px each give 42 + 18 = 60. The panels file sizes its fields with the same formula.
int charsWidth(const QWidget *w, int chars)
{
    return QFontMetrics(w->font()).horizontalAdvance(QString(chars, u'0')) + 18;
}

// Flat buttons with no focus, so Tab never stops on the arrows or the import buttons. An empty
// name is passed for the arrows that stay disabled.
QToolButton *pictureButton(QWidget *parent, const QString &name, const QString &icon, const QString &word)
{
    auto *b = ShellLook::pictureButton(name, icon, word, Qt::ToolButtonTextBesideIcon, 0, parent);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Page n goes in at stack index n - 1. currentPage and showPage depend on this offset of one.
QWidget *TfrmPreventivi::buildLinePages()
{
    auto *group = new QGroupBox(QStringLiteral("Articoli"));
    group->setObjectName(QStringLiteral("grpArticoli"));
    auto *box = new QVBoxLayout(group);
    box->setContentsMargins(8, 4, 8, 6);
    m_pages = new QStackedWidget(group);
    m_pages->setObjectName(QStringLiteral("stkPages"));
    // kPages is 30 / 5 = 6 pages.
    for (int page = 1; page <= kPages; ++page)
        m_pages->addWidget(buildLinePage(page));
    box->addWidget(m_pages);
    return group;
}

// Grid rows: row 0 holds the bold headings, rows 1 to 5 the lines, and row 6 the footer with the
// arrows.
QWidget *TfrmPreventivi::buildLinePage(int page)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("grpPage") + twoDigits(page));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);

    const struct
    {
        GridColumn column;
        const char *text;
        Qt::Alignment align;
    } headings[] = {{Quant, "Quant.", Qt::AlignHCenter},   {Codice, "Codice articolo:", Qt::AlignLeft},
                    {Desc, "Descrizione:", Qt::AlignLeft}, {Prezzo, "Prezzo:", Qt::AlignRight},
                    {Sconto, "% Sc.", Qt::AlignHCenter},   {Importo, "Importo tot.", Qt::AlignRight},
                    {Es, "Es.", Qt::AlignHCenter}};
    for (const auto &h : headings) {
        auto *heading = new QLabel(QString::fromUtf8(h.text), panel);
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
        grid->addWidget(heading, 0, h.column, h.align | Qt::AlignBottom);
    }
    for (int i = 1; i <= kLinesPerPage; ++i)
        addLineRow(grid, i, (page - 1) * kLinesPerPage + i, panel);
    // Only Codice and Desc stretch, sharing extra width 1 to 3. The other columns keep fixed
    // widths, so every page lines up the same way.
    grid->setColumnStretch(Codice, 1);
    grid->setColumnStretch(Desc, 3);

    // The arrows to the neighbouring pages; the first page has no way back and the last no way on.
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(0, 2, 0, 0);
    // Page 1 gives letter A and page 6 gives F. The letter is the suffix of the arrow names.
    const QString letter(QChar(u'A' + page - 1));
    // Page 1's back arrow and page 6's forward arrow get no object name. They are disabled further
    // down.
    QToolButton *back = pictureButton(panel, page > 1 ? QStringLiteral("imgIndietro_") + letter : QString(),
                                      QStringLiteral("go-previous"), QStringLiteral("Precedenti"));
    QToolButton *forward =
        pictureButton(panel, page < kPages ? QStringLiteral("imgAvanti_") + letter : QString(),
                      QStringLiteral("go-next"), QStringLiteral("Successivi"));
    forward->setLayoutDirection(Qt::RightToLeft); // the arrow after the word
    if (page > 1) {
        // The page is captured by value. Each arrow turns to its neighbour and puts the cursor on
        // that page's first quantity.
        connect(back, &QToolButton::clicked, this, [this, page] { showPage(page - 1, true); });
        setHint(back, QStringLiteral("Visualizza i cinque articoli precedenti."));
    } else {
        back->setEnabled(false);
    }
    if (page < kPages) {
        connect(forward, &QToolButton::clicked, this, [this, page] { showPage(page + 1, true); });
        setHint(forward, QStringLiteral("Visualizza i prossimi cinque articoli."));
    } else {
        forward->setEnabled(false);
    }
    // Page 2, for example, reads "Righe 6 – 10 di 30 · pagina 2 di 6".
    auto *where = new QLabel(QStringLiteral("Righe %1 \u2013 %2 di %3   \u00B7   pagina %4 di %5")
                                 .arg((page - 1) * kLinesPerPage + 1)
                                 .arg(page * kLinesPerPage)
                                 .arg(kLines)
                                 .arg(page)
                                 .arg(kPages),
                             panel);
    where->setObjectName(QStringLiteral("lblPagina") + twoDigits(page));
    where->setEnabled(false); // quiet, like a caption
    footer->addWidget(back);
    footer->addStretch(1);
    footer->addWidget(where);
    footer->addStretch(1);
    footer->addWidget(forward);
    // The footer goes in row kLinesPerPage + 1 = 6 and spans columns 0 to Mag.
    grid->addLayout(footer, kLinesPerPage + 1, 0, 1, Mag + 1);
    return panel;
}

// `row` is the grid row (1 to 5) and `line` the quote line (1 to 30). The controls are kept in
// m_lines[line - 1] for the rest of the window.
void TfrmPreventivi::addLineRow(QGridLayout *grid, int row, int line, QWidget *page)
{
    const QString nn = twoDigits(line);
    // The line edits stay out of the sections' Enter chain. setLineEnterTargets links them within
    // each line instead.
    const FieldOptions numeric = FieldOptions(KeyRule::DigitsComma).outOfEnterChain();
    const FieldOptions text = FieldOptions().outOfEnterChain();
    LineControls &c = m_lines[line - 1];

    auto *number = new QLabel(QStringLiteral("%1.").arg(line), page);
    number->setObjectName(QStringLiteral("lblNum") + nn);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for "30.", the widest number. This keeps the number column the same width on
    // every page.
    number->setMinimumWidth(QFontMetrics(number->font()).horizontalAdvance(QStringLiteral("30.")) + 4);

    c.quant = newEdit(lineField(Column::Quant, line), page, numeric);
    c.quant->setAlignment(Qt::AlignCenter);
    c.quant->setFixedWidth(charsWidth(c.quant, 6));
    c.codice = newEdit(lineField(Column::Codice, line), page, text);
    c.codice->setMinimumWidth(charsWidth(c.codice, 10));
    c.desc = newEdit(lineField(Column::Desc, line), page, text);
    c.desc->setMinimumWidth(charsWidth(c.desc, 20));
    c.prezzo = newEdit(lineField(Column::Prezzo, line), page, numeric);
    c.prezzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.prezzo->setFixedWidth(charsWidth(c.prezzo, 10));
    c.percSconto = newEdit(lineField(Column::PercSconto, line), page, numeric);
    c.percSconto->setAlignment(Qt::AlignCenter);
    c.percSconto->setFixedWidth(charsWidth(c.percSconto, 5));

    // The amount is never typed: a framed label, as the totals.
    c.importo = new QLabel(page);
    c.importo->setObjectName(QStringLiteral("txtImporto") + nn);
    c.importo->setFrameShape(QFrame::StyledPanel);
    c.importo->setFrameShadow(QFrame::Sunken);
    c.importo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.importo->setMargin(3);
    c.importo->setFixedWidth(charsWidth(c.importo, 10));
    // Same height as the edits, so the framed label sits level with them in the row.
    c.importo->setFixedHeight(c.quant->sizeHint().height());
    c.importo->setBackgroundRole(QPalette::Base);
    c.importo->setAutoFillBackground(true);
    // The amount label is bound to its line's amount field, just as the edits are bound to theirs.
    bindField(lineField(Column::Importo, line), c.importo);

    c.es = new QCheckBox(page);
    c.es->setObjectName(QStringLiteral("chkEs") + nn);
    // The exemption box is also out of the chain. Enter reaches it from the discount edit.
    bindField(lineField(Column::Es, line), c.es, FieldOptions().outOfEnterChain());
    setHint(c.es, QStringLiteral("Contrassegna come articolo esente da IVA."));

    // Filled by the warehouse import window.
    QToolButton *mag = pictureButton(page, QStringLiteral("impMag") + nn, QStringLiteral("document-import"),
                                     QStringLiteral("Importa"));
    // The line is captured by value, so each row's button imports into its own line.
    connect(mag, &QToolButton::clicked, this, [this, line] { importIntoLine(line); });
    setHint(mag, QStringLiteral("Importa i dati dell'articolo dal magazzino."));

    grid->addWidget(number, row, Num);
    grid->addWidget(c.quant, row, Quant);
    grid->addWidget(c.codice, row, Codice);
    grid->addWidget(c.desc, row, Desc);
    grid->addWidget(c.prezzo, row, Prezzo);
    grid->addWidget(c.percSconto, row, Sconto);
    grid->addWidget(c.importo, row, Importo);
    grid->addWidget(c.es, row, Es, Qt::AlignCenter);
    grid->addWidget(mag, row, Mag);
}

// Within each line, Enter moves quantity → code → description → price → discount → exemption box.
// No target is set from the box to the next line.
void TfrmPreventivi::setLineEnterTargets()
{
    for (const LineControls &c : m_lines) {
        setEnterTarget(c.quant, c.codice);
        setEnterTarget(c.codice, c.desc);
        setEnterTarget(c.desc, c.prezzo);
        setEnterTarget(c.prezzo, c.percSconto);
        setEnterTarget(c.percSconto, c.es);
    }
}

// Needs the line pages and m_percIva to exist. A user edit to a quantity, price or discount clears
// that line's amount and all totals, so no figure shows that the new input has made wrong.
void TfrmPreventivi::watchNumericEdits()
{
    for (int i = 0; i < kLines; ++i) {
        const LineControls &c = m_lines[i];
        // The lambda captures the index by value, and converts it back to the 1-based line number.
        const auto stale = [this, i] {
            emptyLineAmount(i + 1);
            emptyTotals();
        };
        QuoteWindowInput::onUserEdit(c.quant, stale);
        QuoteWindowInput::onUserEdit(c.prezzo, stale);
        QuoteWindowInput::onUserEdit(c.percSconto, stale);
        // Quantity, discount and VAT rate use the decimal leave rule; price has its own rule.
        LeaveRule::install(c.quant, QuoteEdits::leaveDecimal);
        LeaveRule::install(c.percSconto, QuoteEdits::leaveDecimal);
        LeaveRule::install(c.prezzo, QuoteEdits::leavePrice);
    }
    // The VAT rate changes only the totals, so no line amount is cleared.
    QuoteWindowInput::onUserEdit(m_percIva, [this] { emptyTotals(); });
    LeaveRule::install(m_percIva, QuoteEdits::leaveDecimal);
}

// The stack index is 0-based, so page numbers run from 1 to 6.
int TfrmPreventivi::currentPage() const
{
    return m_pages->currentIndex() + 1;
}

void TfrmPreventivi::showPage(int page, bool focusFirstLine)
{
    m_pages->setCurrentIndex(page - 1);
    if (focusFirstLine)
        m_lines[(page - 1) * kLinesPerPage].quant->setFocus(Qt::OtherFocusReason);
}

// `line` is 1-based, from 1 to 30.
void TfrmPreventivi::emptyLineAmount(int line)
{
    m_lines[line - 1].importo->clear();
}
