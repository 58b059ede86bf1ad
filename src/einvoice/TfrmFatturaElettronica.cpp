/*
 * Shows a modal dialog that turns a stored quote into an electronic invoice file. The constructor
 * builds the widget groups, reading the settings file for the proposed values, and then looks up
 * the customer. After that, every edit reruns refreshProblems: it builds a trial invoice from
 * request() and lists what EInvoice::build and EInvoice::check report. cmdCreaClick checks again
 * and hands the same request to EInvoiceStore::create. Several members share state: the customer
 * card and its position, the proposed number, and the first reason the settings could not be read,
 * which both showEvent and the problems list report.
 */
#include "TfrmFatturaElettronica.h"

#include "EInvoiceCheck.h"
#include "EInvoiceCodes.h"
#include "EInvoiceCustomer.h"
#include "core/ArchiveError.h"
#include "core/TextField.h"
#include "customers/ClientiRecord.h"
#include "platform/Platform.h"
#include "quotes/PreventiviRecord.h"
#include "quotes/Taccuino.h"
#include "services/ArchiveKinds.h"
#include "services/search/TfrmTrova.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Each item shows "code - description" and stores the bare code as its data, so request() reads
// the code back through currentData(). If the current code is not in the list, the first item is
// selected.
QComboBox *codeCombo(const QString &name, const QList<EInvoiceCodes::Code> &codes, const QString &current,
                     QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const EInvoiceCodes::Code &c : codes)
        combo->addItem(c.code + QStringLiteral(" - ") + c.description, c.code);
    const int at = combo->findData(current);
    combo->setCurrentIndex(at >= 0 ? at : 0);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(40);
    return combo;
}

QLineEdit *edit(const QString &name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

QString trimmed(const QString &text)
{
    return TextField::trim(text);
}

// Text of the warning box shown once when the window opens; the reason fills the %1 slot.
QString unreadMessage(const QString &why)
{
    return QStringLiteral("Attenzione: non \u00E8 stato possibile leggere le impostazioni della fattura "
                          "elettronica dal file Taccuino.ini (%1).\n\r\n\rNumero, progressivo di invio e "
                          "codici non sono proposti: il file della fattura non pu\u00F2 essere creato "
                          "finch\u00E9 Taccuino.ini non si legge.")
        .arg(why);
}

// The same reason as a single line in the problems list, so it stays visible after the box is
// closed.
QString unreadProblem(const QString &why)
{
    return QStringLiteral("Le impostazioni della fattura elettronica non si leggono dal file Taccuino.ini "
                          "(%1): numero, progressivo di invio e codici non sono proposti.")
        .arg(why);
}

} // namespace

// The customers archive, the settings file and the output folder, each joined to the program
// folder by programFile.
TfrmFatturaElettronica::Paths TfrmFatturaElettronica::programPaths()
{
    return {programFile(QString::fromLatin1(Clienti::fileName())), programFile(Taccuino::fileName()),
            programFile(EInvoiceStore::folderName())};
}

void TfrmFatturaElettronica::run(QWidget *parent, const Record &quote)
{
    // The dialog lives on the stack, and exec() blocks until it is closed. The window is destroyed
    // on return, so nothing it holds outlives the call.
    TfrmFatturaElettronica window(quote, programPaths(), parent);
    window.exec();
}

TfrmFatturaElettronica::TfrmFatturaElettronica(const Record &quote, const Paths &paths, QWidget *parent)
    : QDialog(parent), m_quote(quote), m_paths(paths)
{
    setObjectName(QStringLiteral("TfrmFatturaElettronica"));
    setWindowTitle(
        QStringLiteral("Fattura elettronica del preventivo n. %1 del %2")
            .arg(trimmed(quote.text(Preventivi::txtNumFatt)), trimmed(quote.text(Preventivi::txtData))));
    setModal(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    // Order matters. buildInvoiceGroup sets m_proposedNumber, and the builders create every widget
    // that findCustomer and refreshProblems touch later.
    left->addWidget(buildInvoiceGroup());
    left->addWidget(buildCustomerGroup());
    auto *right = new QVBoxLayout;
    right->addWidget(buildPaymentGroup());
    right->addWidget(buildExemptGroup());
    right->addStretch();
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    root->addLayout(top);
    root->addWidget(buildProblemsGroup(), 1);

    cmdCrea =
        new QPushButton(QIcon::fromTheme(QStringLiteral("document-save")), QStringLiteral("Crea file"), this);
    cmdCrea->setObjectName(QStringLiteral("cmdCrea"));
    cmdCrea->setDefault(true);
    cmdChiudi =
        new QPushButton(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    auto *buttons = new QHBoxLayout;
    auto *note = new QLabel(QStringLiteral("Il file va caricato sul portale dell'Agenzia delle Entrate o "
                                           "consegnato al proprio intermediario per l'invio."),
                            this);
    note->setWordWrap(true);
    buttons->addWidget(note, 1);
    buttons->addWidget(cmdCrea);
    buttons->addWidget(cmdChiudi);
    root->addLayout(buttons);
    connect(cmdCrea, &QPushButton::clicked, this, &TfrmFatturaElettronica::cmdCreaClick);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);

    // findCustomer runs before the textChanged connections are made, so filling the recipient code
    // and PEC here triggers no refresh. The single refreshProblems call below lists the starting
    // state once every widget exists.
    findCustomer();
    for (QLineEdit *e : {txtNumero, txtData, txtCodiceDest, txtPec, txtRiferimento})
        connect(e, &QLineEdit::textChanged, this, &TfrmFatturaElettronica::refreshProblems);
    for (QComboBox *c : {cboModalita, cboRegime, cboNatura})
        connect(c, &QComboBox::currentIndexChanged, this, &TfrmFatturaElettronica::refreshProblems);
    connect(chkBollo, &QCheckBox::toggled, this, &TfrmFatturaElettronica::refreshProblems);
    refreshProblems();
    resize(940, 560);
}

QWidget *TfrmFatturaElettronica::buildInvoiceGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Fattura "), this);
    auto *form = new QFormLayout(group);
    const QDate today = clockToday();
    // This is the first of three settings reads whose read flag goes to noteUnreadSettings.
    const EInvoiceStore::Numbers next = EInvoiceStore::proposal(m_paths.settings, today);
    noteUnreadSettings(next.read, next.why);
    // Kept so request() can tell a number left untouched from one the user typed.
    m_proposedNumber = next.numero;
    txtNumero = edit(QStringLiteral("txtNumero"), 20, group);
    txtNumero->setText(next.numero);
    txtData = edit(QStringLiteral("txtData"), 10, group);
    txtData->setText(today.toString(kDateFormat));
    // The mask forces the digit layout but not a real day. A day 31 in February, or a partly
    // filled field, parses to an invalid QDate, which refreshProblems and cmdCreaClick report.
    txtData->setInputMask(QStringLiteral("99/99/9999"));
    lblProgressivo = new QLabel(next.progressivo, group);
    lblProgressivo->setObjectName(QStringLiteral("lblProgressivo"));
    form->addRow(QStringLiteral("Numero:"), txtNumero);
    form->addRow(QStringLiteral("Data:"), txtData);
    form->addRow(QStringLiteral("Progressivo di invio:"), lblProgressivo);
    return group;
}

QWidget *TfrmFatturaElettronica::buildCustomerGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Cliente "), this);
    auto *grid = new QGridLayout(group);
    lblCliente = new QLabel(group);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblCliente->setWordWrap(true);
    lblCliente->setTextFormat(Qt::PlainText);
    lblCliente->setMinimumHeight(lblCliente->fontMetrics().lineSpacing() * 3);
    lblCliente->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdCercaCliente = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-find")),
                                      QStringLiteral("Scegli cliente..."), group);
    cmdCercaCliente->setObjectName(QStringLiteral("cmdCercaCliente"));
    connect(cmdCercaCliente, &QPushButton::clicked, this, &TfrmFatturaElettronica::cmdCercaClienteClick);
    txtCodiceDest = edit(QStringLiteral("txtCodiceDest"), 7, group);
    txtPec = edit(QStringLiteral("txtPec"), 60, group);
    grid->addWidget(lblCliente, 0, 0, 1, 2);
    grid->addWidget(cmdCercaCliente, 0, 2, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Codice destinatario:"), group), 1, 0);
    grid->addWidget(txtCodiceDest, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("PEC:"), group), 2, 0);
    grid->addWidget(txtPec, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *TfrmFatturaElettronica::buildPaymentGroup()
{
    // The settings are read here again, apart from the proposal. Each failed read goes to
    // noteUnreadSettings, which keeps only the first reason.
    const EInvoiceStore::Settings settings = EInvoiceStore::readSettings(m_paths.settings);
    auto *group = new QGroupBox(QStringLiteral(" Pagamento e regime fiscale "), this);
    auto *form = new QFormLayout(group);
    cboModalita =
        codeCombo(QStringLiteral("cboModalita"), EInvoiceCodes::modalita(), settings.modalita, group);
    cboRegime = codeCombo(QStringLiteral("cboRegime"), EInvoiceCodes::regimi(), settings.regime, group);
    noteUnreadSettings(settings.read, settings.why);
    // With unread settings the combos are left with no selection rather than on their first item.
    // currentData() is then invalid, request() passes empty codes, and no code is offered as if it
    // came from the settings.
    if (!settings.read) {
        cboModalita->setCurrentIndex(-1);
        cboRegime->setCurrentIndex(-1);
    }
    chkBollo = new QCheckBox(QStringLiteral("Imposta di bollo virtuale (2,00 \u20AC)"), group);
    chkBollo->setObjectName(QStringLiteral("chkBollo"));
    // Only the starting state comes from the quote; the user can change it.
    chkBollo->setChecked(EInvoice::bolloDueByDefault(m_quote));
    form->addRow(QStringLiteral("Modalit\u00E0 di pagamento:"), cboModalita);
    form->addRow(QStringLiteral("Regime fiscale:"), cboRegime);
    form->addRow(QString(), chkBollo);
    return group;
}

QWidget *TfrmFatturaElettronica::buildExemptGroup()
{
    const EInvoiceStore::Settings settings = EInvoiceStore::readSettings(m_paths.settings);
    fraEsenti = new QGroupBox(QStringLiteral(" Righe esenti da IVA "), this);
    fraEsenti->setObjectName(QStringLiteral("fraEsenti"));
    auto *form = new QFormLayout(fraEsenti);
    cboNatura = codeCombo(QStringLiteral("cboNatura"), EInvoiceCodes::nature(), settings.natura, fraEsenti);
    noteUnreadSettings(settings.read, settings.why);
    // Same rule as the payment combos: no nature code is proposed when the settings are unread.
    if (!settings.read)
        cboNatura->setCurrentIndex(-1);
    txtRiferimento = edit(QStringLiteral("txtRiferimento"), 100, fraEsenti);
    txtRiferimento->setText(settings.riferimento);
    txtRiferimento->setPlaceholderText(QStringLiteral("es. Esente art. 10 DPR 633/72"));
    form->addRow(QStringLiteral("Natura:"), cboNatura);
    form->addRow(QStringLiteral("Riferimento normativo:"), txtRiferimento);
    // Asked only when the quote has exempt lines.
    fraEsenti->setVisible(EInvoice::hasExemptLines(m_quote));
    return fraEsenti;
}

QWidget *TfrmFatturaElettronica::buildProblemsGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Controlli prima della creazione del file "), this);
    auto *layout = new QVBoxLayout(group);
    lstProblemi = new QListWidget(group);
    lstProblemi->setObjectName(QStringLiteral("lstProblemi"));
    lstProblemi->setWordWrap(true);
    lstProblemi->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(lstProblemi);
    return group;
}

void TfrmFatturaElettronica::noteUnreadSettings(bool read, const QString &why)
{
    // The first reason wins, and a successful read never clears it. If the proposal fails with
    // reason A and a later readSettings fails with reason B, A is shown.
    if (!read && !m_settingsUnread)
        m_settingsUnread = why;
}

void TfrmFatturaElettronica::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Said once, as the window opens: its empty proposals must not pass for settings read.
    if (!event->spontaneous() && m_settingsUnread && !m_unreadTold) {
        m_unreadTold = true;
        if (MessageService *messages = env().messages)
            messages->show(this, MessageKind::Warning, unreadMessage(*m_settingsUnread));
    }
}

void TfrmFatturaElettronica::findCustomer()
{
    // All three are reset, so a failed lookup never leaves an earlier card in use.
    m_customer.reset();
    m_customerPosition.reset();
    m_customerError.clear();
    try {
        // The customer is located from the quote, then the card at that position is read. If
        // either step returns nothing, the code falls through to showCustomer with no card and no
        // error, which gives the "no matching customer" text. An ArchiveError gives the error text
        // instead.
        if (const std::optional<qint64> position = EInvoice::findCustomer(m_paths.customers, m_quote)) {
            if (const std::optional<Record> card = EInvoice::readCustomer(m_paths.customers, *position)) {
                setCustomer(*position, *card);
                return;
            }
        }
    } catch (const ArchiveError &) {
        m_customerError =
            QStringLiteral("Impossibile leggere l'archivio dei clienti: sceglierne uno con \u00ABScegli "
                           "cliente...\u00BB o riprovare.");
    }
    showCustomer();
}

void TfrmFatturaElettronica::setCustomer(qint64 position, const Record &card)
{
    m_customer = card;
    m_customerPosition = position;
    m_customerError.clear();
    // setText fires textChanged, which is connected to refreshProblems. The flag silences those
    // two refreshes. Callers refresh afterwards: cmdCercaClienteClick does so explicitly, and the
    // constructor does at its end.
    m_refreshing = true;
    txtCodiceDest->setText(EInvoice::cardRecipientCode(card));
    txtPec->setText(EInvoice::cardPec(card));
    m_refreshing = false;
    showCustomer();
}

void TfrmFatturaElettronica::showCustomer()
{
    // Without a card, the label shows either the archive error or the not-found notice.
    // refreshProblems copies this same label text as the customer problem.
    if (!m_customer) {
        lblCliente->setText(
            m_customerError.isEmpty()
                ? QStringLiteral("Nessun cliente in archivio ha la partita IVA o il codice fiscale del "
                                 "preventivo: sceglierne uno con \u00ABScegli cliente...\u00BB.")
                : m_customerError);
        return;
    }
    const Record &c = *m_customer;
    QString name = trimmed(c.text(Clienti::Ditta));
    // The name falls back to first name and surname. If only Cognome is filled, the outer trim
    // drops the leading blank.
    if (name.isEmpty())
        name = trimmed(trimmed(c.text(Clienti::Nome)) + u' ' + trimmed(c.text(Clienti::Cognome)));
    QStringList ids;
    if (!trimmed(c.text(Clienti::PartitaIva)).isEmpty())
        ids << QStringLiteral("P. IVA ") + trimmed(c.text(Clienti::PartitaIva));
    if (!trimmed(c.text(Clienti::CodFisc)).isEmpty())
        ids << QStringLiteral("C.F. ") + trimmed(c.text(Clienti::CodFisc));
    // The parts are not checked for blanks, so missing fields leave their separators in place.
    const QString address = QStringLiteral("%1 - %2 %3 (%4)")
                                .arg(trimmed(c.text(Clienti::IndirizzoRes)), trimmed(c.text(Clienti::CapRes)),
                                     trimmed(c.text(Clienti::ComuneRes)), trimmed(c.text(Clienti::ProvRes)));
    // The label always gets three lines, matching its minimum height. With no VAT number and no
    // tax code the middle line is blank.
    lblCliente->setText(name + u'\n' + ids.join(QStringLiteral(" - ")) + u'\n' + address);
}

void TfrmFatturaElettronica::cmdCercaClienteClick()
{
    // A cancelled search returns nothing, and the current customer stays.
    const std::optional<Archive::Loaded> picked =
        TfrmTrova::pick(customersKind(), m_paths.customers, customersKind().modeTag, this);
    if (!picked)
        return;
    // The picked record's raw bytes are decoded with the customer layout before use.
    setCustomer(picked->position, Record::decode(Clienti::layout(), picked->bytes));
    refreshProblems();
}

EInvoiceStore::Request TfrmFatturaElettronica::request() const
{
    EInvoiceStore::Request r;
    EInvoice::Choices &c = r.choices;
    // Invalid when the text is not a real date in kDateFormat; callers test isValid().
    c.data = QDate::fromString(txtData->text(), kDateFormat);
    // The proposed number left as it is: the next one at the moment of writing.
    const QString numero = trimmed(txtNumero->text());
    // An empty numero asks the store for the next number at write time. For example, a proposed
    // "12" left as is becomes empty, while "13" typed over it is sent as "13".
    c.numero = numero == m_proposedNumber ? QString() : numero;
    c.modalita = cboModalita->currentData().toString();
    c.regime = cboRegime->currentData().toString();
    c.natura = cboNatura->currentData().toString();
    c.riferimento = trimmed(txtRiferimento->text());
    c.codiceDestinatario = trimmed(txtCodiceDest->text());
    c.pec = trimmed(txtPec->text());
    c.bollo = chkBollo->isChecked();
    r.iniPath = m_paths.settings;
    r.outDir = m_paths.outDir;
    // The four chosen codes and the reference are handed to the store as Settings, alongside the
    // invoice choices.
    r.remember = EInvoiceStore::Settings{c.regime, c.modalita, c.natura, c.riferimento};
    return r;
}

void TfrmFatturaElettronica::refreshProblems()
{
    // Skipped while setCustomer fills the recipient fields.
    if (m_refreshing)
        return;
    QList<EInvoice::Problem> problems;
    // This is a copy, so the substitutions below affect only the trial build and never the request
    // that cmdCreaClick sends.
    EInvoice::Choices c = request().choices;
    if (!m_customer) {
        problems.append(
            {QStringLiteral("cliente"), QStringLiteral("CessionarioCommittente"), lblCliente->text(), false});
    } else {
        // For the trial, the cleared number goes back to the proposal and the transmission number
        // is taken from its label.
        if (c.numero.isEmpty())
            c.numero = m_proposedNumber;
        c.progressivo = lblProgressivo->text();
        if (!c.data.isValid())
            c.data = QDate(2000, 1, 1); // reported below, not by the check
        // The problems found while building are joined with those the check finds in the built
        // invoice.
        const EInvoice::Built built = EInvoice::build(m_quote, *m_customer, c);
        problems = built.problems + EInvoice::check(built.invoice);
    }
    // request() is called again because c.data may now hold the placeholder. The real date decides
    // this problem.
    if (!request().choices.data.isValid())
        problems.prepend({QStringLiteral("data"), QStringLiteral("Data"),
                          QStringLiteral("La data della fattura non \u00E8 valida (Data)."), false});
    // This is prepended after the date problem, so it ends up first: with unread settings and a
    // bad date, the list reads settings, date, then the build and check results.
    if (m_settingsUnread)
        problems.prepend(
            {QStringLiteral("impostazioni"), Taccuino::fileName(), unreadProblem(*m_settingsUnread), false});
    listProblems(problems);
}

void TfrmFatturaElettronica::listProblems(const QList<EInvoice::Problem> &problems)
{
    // With no problems, the list holds a single OK line, so shownProblems still returns one text.
    lstProblemi->clear();
    if (problems.isEmpty()) {
        auto *item = new QListWidgetItem(QIcon::fromTheme(QStringLiteral("dialog-ok-apply")),
                                         QStringLiteral("Nessun problema: il file pu\u00F2 essere creato."));
        lstProblemi->addItem(item);
        return;
    }
    for (const EInvoice::Problem &p : problems) {
        // Entries flagged as warnings get the information icon, and errors get the warning icon.
        // The problem code is stored under Qt::UserRole.
        auto *item = new QListWidgetItem(QIcon::fromTheme(p.warning ? QStringLiteral("dialog-information")
                                                                    : QStringLiteral("dialog-warning")),
                                         p.message);
        item->setData(Qt::UserRole, p.code);
        lstProblemi->addItem(item);
    }
}

// The texts come in list order, including the OK line when there are no problems.
QStringList TfrmFatturaElettronica::shownProblems() const
{
    QStringList out;
    for (int i = 0; i < lstProblemi->count(); ++i)
        out << lstProblemi->item(i)->text();
    return out;
}

void TfrmFatturaElettronica::cmdCreaClick()
{
    MessageService *messages = env().messages;
    // The list is refreshed first so it matches the current fields. A missing customer or an
    // invalid date stops here, since the list already says why.
    refreshProblems();
    const EInvoiceStore::Request r = request();
    if (!m_customer || !r.choices.data.isValid()) {
        if (messages)
            messages->show(
                this, MessageKind::Warning,
                QStringLiteral("Attenzione: il file non \u00E8 stato creato. Correggere i problemi "
                               "elencati e riprovare."));
        return;
    }
    const EInvoiceStore::Outcome o = EInvoiceStore::create(m_quote, *m_customer, r);
    if (!o.written) {
        // When create returns problems with errors, they replace the live list. Any other failure
        // is a write failure, reported with o.error.
        if (EInvoice::hasErrors(o.problems)) {
            listProblems(o.problems);
            if (messages)
                messages->show(
                    this, MessageKind::Warning,
                    QStringLiteral("Attenzione: il file non \u00E8 stato creato. Correggere i problemi "
                                   "elencati e riprovare."));
        } else if (messages) {
            messages->show(
                this, MessageKind::Error,
                QStringLiteral("Attenzione: non \u00E8 stato possibile creare il file della fattura "
                               "elettronica (%1).\n\r\n\rVerificare che la cartella del programma sia "
                               "accessibile in scrittura e riprovare.")
                    .arg(o.error));
        }
        return;
    }
    // o.numero and o.progressivo come from create, because an untouched number is only fixed at
    // write time. Problems returned with a written file are appended to the message.
    QString text =
        QStringLiteral("\u00C8 stato creato il file %1 (fattura n. %2 del %3, progressivo di invio %4) "
                       "nella cartella %5.")
            .arg(QFileInfo(o.file).fileName(), o.numero, r.choices.data.toString(kDateFormat), o.progressivo,
                 QDir::toNativeSeparators(QFileInfo(o.file).absolutePath()));
    for (const EInvoice::Problem &p : o.problems)
        text += QStringLiteral("\n\r\n\r") + p.message;
    text += QStringLiteral("\n\r\n\rAprire la cartella?");
    // The folder opens only on Yes and when a shell service exists. The dialog is accepted either
    // way.
    if (messages && messages->ask(this, text) && env().shell)
        env().shell->open(QFileInfo(o.file).absolutePath());
    accept();
}
