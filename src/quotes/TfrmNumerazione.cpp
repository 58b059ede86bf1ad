/*
 * Edits the start number of the quote numbering kept in Taccuino.ini. The caller's mode tag is
 * kept as the text of lblMemory, and the file is read and written only when that tag is
 * "preventivi". Each opening by the program reads the setting and fills the field, or leaves it
 * blank with a warning when the file cannot be read. m_unread and m_typed together make Applica
 * refuse to overwrite an unreadable value unless the user typed a number. Applica normalises the
 * text with QuoteNumbering::leaveStart before writing it with Taccuino::writeInizio.
 */
#include "TfrmNumerazione.h"

#include "QuoteNumbering.h"
#include "Taccuino.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"
#include "shell/card/CardFocus.h"
#include "shell/card/KeyFilters.h"
#include "shell/card/LeaveRule.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The only mode that touches the file; with any other tag the window reads nothing and Applica
// stores nothing.
const QString kModePreventivi = QStringLiteral("preventivi");
const QString kWriteFailed = QStringLiteral(
    "Attenzione: non è stato possibile salvare il numero iniziale nel file Taccuino.ini.\n\r\n\r"
    "Verificare che la cartella del programma sia accessibile in scrittura e riprovare.");

QString readFailedMessage(const QString &why)
{
    return QStringLiteral(
               "Attenzione: non è stato possibile leggere il numero iniziale dal file Taccuino.ini "
               "(%1).\n\r\n\rIl numero in uso non è noto: per cambiarlo digitare il nuovo "
               "numero iniziale, altrimenti premere Annulla.")
        .arg(why);
}

const QString kNothingTyped = QStringLiteral(
    "Attenzione: il numero iniziale in uso non è noto perché il file Taccuino.ini non si legge.\n\r\n\r"
    "Digitare il numero iniziale da usare, oppure premere Annulla per lasciare il file com'è.");

QString settingsPath()
{
    return programFile(Taccuino::fileName());
}

} // namespace

TfrmNumerazione::TfrmNumerazione(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmNumerazione"));

    txtInizio = new QLineEdit(this);
    txtInizio->setObjectName(QStringLiteral("txtInizio"));
    txtInizio->setMaxLength(5);
    txtInizio->setAlignment(Qt::AlignRight);
    QFont big = txtInizio->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    txtInizio->setFont(big);
    // The width fits eight zeros plus 16 pixels in the enlarged font, which is more than the five
    // characters the field accepts.
    txtInizio->setFixedWidth(txtInizio->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    txtInizio->installEventFilter(new DigitsOnlyFilter(txtInizio));
    // Changed or not: a stored "007" shown as it is still becomes 7.
    LeaveRule::install(txtInizio, QuoteNumbering::leaveStart);

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon::fromTheme(QStringLiteral("format-list-ordered")).pixmap(32, 32));

    auto *group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    group->setMinimumWidth(340);
    // The window as wide as its caption, which a title bar would otherwise cut in the middle: a
    // title bar's bold text, plus room for its icon and its buttons.
    connect(this, &QWidget::windowTitleChanged, group, [group](const QString &title) {
        QFont bold = group->font();
        bold.setBold(true);
        // Worked example: a title 300 pixels wide in bold gives 460, so the group is at least 428
        // wide; a 100-pixel title gives 228 and the 340 floor wins.
        const int captionWidth = QFontMetrics(bold).horizontalAdvance(title) + 160;
        group->setMinimumWidth(qMax(340, captionWidth - 32));
    });
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(12, 10, 12, 12);
    groupLayout->addWidget(icon);
    groupLayout->addSpacing(6);
    groupLayout->addWidget(txtInizio);
    groupLayout->addStretch();

    const DialogParts::ApplyCancel buttons = DialogParts::applyCancelRow(this);
    btnApplica = buttons.apply;
    btnAnnulla = buttons.cancel;
    lblMemory = DialogParts::memoryLabel(this);

    QVBoxLayout *root = DialogParts::fixedSizeLayout(this, {16, 14, 16, 14});
    root->addWidget(group);
    root->addSpacing(8);
    root->addLayout(buttons.row);

    auto *enter = new EnterChain(this);
    enter->setTarget(txtInizio, btnApplica);

    connect(btnApplica, &QPushButton::clicked, this, &TfrmNumerazione::btnApplicaClick);
    // textEdited fires only on user edits, not on setText, so filling the field in showEvent or
    // normalising it in Applica never counts as typing; blanks alone do not count either.
    connect(txtInizio, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_typed = !text.trimmed().isEmpty(); });
}

void TfrmNumerazione::run(QWidget *parent)
{
    TfrmNumerazione window(parent);
    // Setting the title fires windowTitleChanged, which widens the group to fit the caption.
    window.setWindowTitle(QStringLiteral(" Impostazione inizio numerazione preventivi"));
    window.setMode(kModePreventivi);
    window.exec();
}

void TfrmNumerazione::setMode(const QString &tag)
{
    // The mode lives only in the label's text; mode() reads it back from there.
    lblMemory->setText(tag);
}

QString TfrmNumerazione::mode() const
{
    return lblMemory->text();
}

void TfrmNumerazione::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Taccuino::Numbering numbering;
    // In any other mode the default-constructed Numbering is used as it is.
    if (mode() == kModePreventivi)
        numbering = Taccuino::readNumbering(settingsPath());
    m_unread = !numbering.read;
    // Reset on every opening, so an earlier session's typing cannot unlock Applica.
    m_typed = false;
    // An unknown start is not shown as 1, the number an empty setting means.
    txtInizio->setText(m_unread ? QString() : QuoteNumbering::shownStart(numbering.inizio));
    txtInizio->setFocus();
    if (m_unread)
        env().messages->show(this, MessageKind::Warning, readFailedMessage(numbering.why));
}

void TfrmNumerazione::btnApplicaClick()
{
    // Leaving the empty field makes it 1: only a number typed may replace the one not read.
    if (m_unread && !m_typed) {
        env().messages->show(this, MessageKind::Warning, kNothingTyped);
        txtInizio->setFocus();
        return;
    }
    // Applying by keyboard does not leave the field: the value is normalised here as well.
    txtInizio->setText(QuoteNumbering::leaveStart(txtInizio->text()));
    // Outside "preventivi" mode the check short-circuits and the window accepts without writing
    // anything.
    if (mode() == kModePreventivi && !Taccuino::writeInizio(settingsPath(), txtInizio->text().trimmed())) {
        env().messages->show(this, MessageKind::Warning, kWriteFailed);
        return;
    }
    accept();
}
