/*
 * Password prompt shown before the main menu. The typed text is first screened by
 * PasswordWindow::unstorableWarning, then checked by PasswordStore::check against a file of the
 * program; on acceptance the menu given to setMainMenu is shown maximized and this window hides.
 * The window given to setChangeWindow can be opened instead: this window hides while it is up, and
 * comes back with an empty field when that window emits closed. Every close of this window emits
 * endRequested. While setMainMenu has not been called, an accepted password only hides this
 * window; while setChangeWindow has not been called, Cambia Password does nothing.
 */
#include "TfrmPassword.h"

#include "PasswordField.h"
#include "PasswordStore.h"
#include "ShellLook.h"
#include "TfrmCambiaPassword.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Shown as a warning when PasswordStore::check refuses the text; the field is then cleared.
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
// Shown as a plain message when the store cannot be read; unlike a refusal, the typed text stays
// in the field, so pressing OK again retries.
const QString kReadFailed =
    QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                   "lettura della password. Si consiglia di reinstallare il software.");

// Makes one line of the fixed guide text and gives it an object name, so each line can be found by
// name.
QLabel *guideLine(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Each initializer uses the member before it: the edit comes from m_field and the OK button is
// built from the edit. This relies on the members being declared in this order in the header,
// since members are initialized in declaration order.
TfrmPassword::TfrmPassword(QWidget *parent)
    : QWidget(parent), m_field(new PasswordField(QStringLiteral("txtPassword"), this)),
      m_txtPassword(m_field->edit()), m_cmdOK(PasswordWindow::okButton({m_txtPassword}, this))
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Quadrivo - Accesso"));
    ShellLook::setFixedDialogFrame(this);

    auto *body = new QWidget(this);
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(22, 18, 22, 18);
    lines->setSpacing(0);
    lines->addWidget(guideLine(QStringLiteral("lblRigo01"),
                               QStringLiteral("E' possibile proteggere l'accesso al programma"), body));
    lines->addWidget(
        guideLine(QStringLiteral("lblRigo02"), QStringLiteral("con una password di propria scelta."), body));
    lines->addSpacing(10);
    lines->addWidget(guideLine(QStringLiteral("lblRigo03"),
                               QStringLiteral("Per il primo accesso dopo ogni installazione del software,"),
                               body));
    lines->addWidget(guideLine(QStringLiteral("lblRigo04"),
                               QStringLiteral("usare la password \"parolainiziale\" (senza le virgolette)."),
                               body));
    lines->addSpacing(14);
    QLabel *prompt =
        guideLine(QStringLiteral("lblRigo05"), QStringLiteral("Immettere la password e premere OK."), body);
    QFont bold = prompt->font();
    bold.setBold(true);
    prompt->setFont(bold);
    lines->addWidget(prompt);
    lines->addSpacing(4);
    lines->addWidget(m_field);
    lines->addSpacing(14);

    auto *btnCambiaPassword =
        new QPushButton(QIcon::fromTheme(QStringLiteral("preferences-desktop-user-password")),
                        QStringLiteral("Cambia Password"), body);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setAutoDefault(false);
    QPushButton *cmdEsci =
        PasswordWindow::exitButton(QStringLiteral("application-exit"), QStringLiteral("Esci"), body);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10); // a nested layout would take the guide lines' spacing of 0
    buttons->addWidget(btnCambiaPassword);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(cmdEsci);
    lines->addLayout(buttons);

    // The guide lines, the field and the buttons all live in body, which PasswordWindow::layOut
    // receives together with the heading text.
    PasswordWindow::layOut(this, QStringLiteral("Accesso al programma"), body);

    connect(m_txtPassword, &QLineEdit::returnPressed, this, &TfrmPassword::txtPasswordReturn);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    // Esci closes the window, which goes through closeEvent and so emits endRequested.
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmPassword::setMainMenu(QWidget *menu)
{
    m_menu = menu;
}

// The old change window's connections to this window are dropped first, so its closed signal can
// no longer bring this window back. Passing nullptr just clears the window.
void TfrmPassword::setChangeWindow(TfrmCambiaPassword *window)
{
    if (m_changeWindow)
        disconnect(m_changeWindow, nullptr, this, nullptr);
    m_changeWindow = window;
    if (window)
        connect(window, &TfrmCambiaPassword::closed, this, &TfrmPassword::changeWindowClosed);
}

// Centring and focus happen only on shows the program asks for, such as the first show and the
// show after the change window closes. Spontaneous shows from the window system, such as restoring
// from minimized, skip them.
void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    ShellLook::centreOnScreen(this);
    m_txtPassword->setFocus();
}

// Every close is accepted and reported through endRequested, whether it comes from Esci or from
// the window frame.
void TfrmPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT endRequested();
}

// Enter in the field acts like OK only while the button is enabled, so Enter cannot get round
// whatever keeps OK disabled.
void TfrmPassword::txtPasswordReturn()
{
    if (m_cmdOK->isEnabled())
        cmdOKClick();
}

// A text the store cannot hold is refused before any check: the field is cleared and the store
// file is not read.
void TfrmPassword::cmdOKClick()
{
    const QString warning =
        PasswordWindow::unstorableWarning(QStringLiteral("Password"), m_txtPassword->text());
    if (!warning.isEmpty()) {
        env().messages->show(this, MessageKind::Warning, warning);
        m_txtPassword->clear();
        m_txtPassword->setFocus();
        return;
    }
    // Accepted shows the menu, if one is set, and hides this window. Refused warns and clears the
    // field. ReadFailed only reports the failure.
    switch (PasswordStore::check(programFile(QStringLiteral("unins000.dll")), m_txtPassword->text())) {
    case PasswordStore::CheckResult::Accepted:
        if (m_menu)
            m_menu->showMaximized();
        hide();
        break;
    case PasswordStore::CheckResult::Refused:
        env().messages->show(this, MessageKind::Warning, kWrongPassword);
        m_txtPassword->clear();
        m_txtPassword->setFocus();
        break;
    case PasswordStore::CheckResult::ReadFailed:
        env().messages->show(this, MessageKind::Plain, kReadFailed);
        break;
    }
}

// Does nothing until setChangeWindow has given a window; otherwise this window hides while the
// other is open.
void TfrmPassword::btnCambiaPasswordClick()
{
    if (!m_changeWindow)
        return;
    m_changeWindow->show();
    hide();
}

// Reached through the change window's closed signal. The field is emptied, and the window is
// shown, activated and given focus again.
void TfrmPassword::changeWindowClosed()
{
    m_txtPassword->clear();
    show();
    activateWindow();
    m_txtPassword->setFocus();
}
