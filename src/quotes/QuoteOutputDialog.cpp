/*
 * Builds the modal dialog that prints, previews or exports to PDF the quote shown in the quote
 * window, taking its texts and icon from the action. run creates the subclass for the action,
 * passes it the year and runs it modally. showEvent loads the logo. The action button builds the
 * report from the window's current texts through m_shown, then hands it to the reports service or,
 * for PDF, writes the file and keeps a copy under Preventivi. A failure is shown as a warning, and
 * the dialog stays open.
 */
#include "QuoteOutputDialog.h"

#include "DefaultLogo.h"
#include "KeptQuoteDocument.h"
#include "PreventiviRecord.h"
#include "platform/Platform.h"
#include "services/cardprint/CardPrintCommands.h"
#include "shell/TMisc.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>

namespace {

// The per-action texts: the window's object name and caption, a theme icon name used for both the
// picture and the action button, the bold title, the wrapped explanation and the button label, all
// UTF-8 literals converted by utf8.
struct Look
{
    const char *objectName;
    const char *caption;
    const char *icon;
    const char *title;
    const char *explanation;
    const char *button;
};

// Print and Preview return their own look. Pdf breaks out of the switch to the final return, which
// also serves any value outside the three enumerators.
Look lookOf(QuoteOutputDialog::Action action)
{
    switch (action) {
    case QuoteOutputDialog::Action::Print:
        return {"TfrmStampaPrev",
                " Stampa preventivo",
                "document-print",
                "Stampa del preventivo",
                "Il preventivo corrente verr\u00E0 stampato su carta con la stampante che si sceglier\u00E0.",
                "Stampa"};
    case QuoteOutputDialog::Action::Preview:
        return {"TfrmAnteprimaPrev",
                " Anteprima di stampa",
                "document-print-preview",
                "Anteprima di stampa",
                "Verranno mostrati i dati del preventivo corrente cos\u00EC come saranno stampati.",
                "Mostra anteprima"};
    case QuoteOutputDialog::Action::Pdf:
        break;
    }
    return {"TfrmCrea_PDF_Prev",
            " Esporta in PDF",
            "application-pdf",
            "Esportazione in PDF",
            "Il preventivo corrente verr\u00E0 esportato in formato PDF nel file Preventivo.pdf.",
            "Crea PDF"};
}

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QuoteOutputDialog::QuoteOutputDialog(Action action, ShownQuote shown, QWidget *parent)
    : QDialog(parent), m_action(action), m_shown(std::move(shown))
{
    const Look look = lookOf(action);
    setObjectName(utf8(look.objectName));
    setWindowTitle(utf8(look.caption));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgOperazione"));
    // The icon is looked up by name in the desktop theme; a theme without it yields an empty
    // picture.
    picture->setPixmap(QIcon::fromTheme(utf8(look.icon)).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);

    auto *title = new QLabel(utf8(look.title), this);
    title->setObjectName(QStringLiteral("lblTitolo"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    title->setFont(bold);

    auto *explanation = new QLabel(utf8(look.explanation), this);
    explanation->setObjectName(QStringLiteral("lblSpiegazione"));
    explanation->setWordWrap(true);
    // The fixed width makes the explanation wrap at 300 pixels instead of widening the dialog.
    explanation->setFixedWidth(300);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(title);
    texts->addWidget(explanation);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(picture);
    top->addLayout(texts);

    btnStampa = new QPushButton(QIcon::fromTheme(utf8(look.icon)), utf8(look.button), this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    // As the default button it is triggered by Enter.
    btnStampa->setDefault(true);
    btnAnnulla =
        new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-cancel")), QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    connect(btnStampa, &QPushButton::clicked, this, &QuoteOutputDialog::btnStampaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStampa);
    buttons->addWidget(btnAnnulla);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    // With a fixed-size constraint the dialog takes its layout's size hint and cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addLayout(top);
    root->addSpacing(12);
    root->addLayout(buttons);
}

void QuoteOutputDialog::run(QWidget *parent, Action action, const ShownQuote &shown, const QString &year)
{
    // The unique_ptr destroys the dialog when run returns, after exec has ended.
    std::unique_ptr<QuoteOutputDialog> dialog;
    switch (action) {
    case Action::Print:
        dialog = std::make_unique<TfrmStampaPrev>(shown, parent);
        break;
    case Action::Preview:
        dialog = std::make_unique<TfrmAnteprimaPrev>(shown, parent);
        break;
    case Action::Pdf:
        dialog = std::make_unique<TfrmCrea_PDF_Prev>(shown, parent);
        break;
    }
    // The year is set before exec so that keepPdf finds it when the button is pressed.
    dialog->setKeptYear(year);
    dialog->exec();
}

void QuoteOutputDialog::showEvent(QShowEvent *event)
{
    // Read afresh each time: what the logo window stored last is what prints.
    m_logo = LogoFile::load();
    QDialog::showEvent(event);
}

void QuoteOutputDialog::btnStampaClick()
{
    // This reloads when no image is held, for instance after a press on a dialog that was never
    // shown or when the load at show time gave nothing.
    if (m_logo.isNull())
        m_logo = LogoFile::load();
    const QuoteDocument::Output output =
        m_action == Action::Pdf ? QuoteDocument::Output::Pdf : QuoteDocument::Output::Paper;
    // A printer or preview that fails tells why; the dialog stays for another try.
    try {
        // prepare and the reports calls may throw; Print and Preview close the dialog only after
        // their call has returned.
        const PreparedReport report = QuoteDocument::prepare(m_shown(), m_logo, output);
        switch (m_action) {
        case Action::Print:
            env().reports->print(this, report);
            accept();
            return;
        case Action::Preview:
            env().reports->preview(this, report);
            accept();
            return;
        case Action::Pdf:
            // writePdf decides for itself whether the dialog closes.
            writePdf(report);
            return;
        }
    } catch (const std::exception &e) {
        env().messages->show(this, MessageKind::Warning, QString::fromUtf8(e.what()));
    }
}

void QuoteOutputDialog::writePdf(const PreparedReport &report)
{
    const QString path = programFile(QuoteDocument::pdfFileName());
    // Never announced as done when the file could not be written; the earlier one stays whole.
    if (!env().reports->writePdf(report, path)) {
        env().messages->show(this, MessageKind::Warning, CardPrint::pdfFailureWarning());
        return;
    }
    // The copy kept for the record; without it the export is not a success.
    const QString failure = keepPdf(report);
    if (!failure.isEmpty()) {
        env().messages->show(
            this, MessageKind::Warning,
            QStringLiteral("Attenzione: il file %1 \u00E8 stato creato, ma non \u00E8 stato "
                           "possibile conservarne una copia nella cartella Preventivi.\r\n\r\n%2")
                .arg(QuoteDocument::pdfFileName(), failure));
        return;
    }
    // Declining leaves the dialog open with the file written and kept; agreeing opens the file and
    // closes the dialog.
    if (!env().messages->ask(this, CardPrint::pdfSuccessQuestion()))
        return;
    TMisc::Open(u'"' + path + u'"');
    accept();
}

QString QuoteOutputDialog::keepPdf(const PreparedReport &report)
{
    // The window's texts are read again here, as they stand at this moment.
    const Record quote = m_shown();
    QString year = m_keptYear;
    if (year.isEmpty()) {
        // Without the quote's file, the year of its date, else the current one.
        const QString date = quote.text(Preventivi::txtData).trimmed();
        // A trimmed date of exactly ten characters is taken to end in its year, so 05/03/2024
        // gives 2024. Any other length, empty included, uses the year from the environment's
        // clock.
        year = date.size() == 10 ? date.right(4) : QString::number(env().clock->now().date().year());
    }
    const KeptQuotePdf::Outcome kept =
        KeptQuoteDocument::keep(report, env().programFolder, year, quote.text(Preventivi::txtNumFatt));
    // m_keptPath changes only on success, so after a failure keptPath still returns the previous
    // copy.
    if (kept.ok)
        m_keptPath = kept.path;
    return kept.ok ? QString() : kept.error;
}

// Each subclass only fixes the action it passes to the shared constructor.
TfrmStampaPrev::TfrmStampaPrev(ShownQuote shown, QWidget *parent)
    : QuoteOutputDialog(Action::Print, std::move(shown), parent)
{
}

TfrmAnteprimaPrev::TfrmAnteprimaPrev(ShownQuote shown, QWidget *parent)
    : QuoteOutputDialog(Action::Preview, std::move(shown), parent)
{
}

TfrmCrea_PDF_Prev::TfrmCrea_PDF_Prev(ShownQuote shown, QWidget *parent)
    : QuoteOutputDialog(Action::Pdf, std::move(shown), parent)
{
}
