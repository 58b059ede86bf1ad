/*
 * Wraps a masked QLineEdit in a widget whose layout margins leave a band kFrameWidth pixels wide
 * around it. That band is painted as a rounded yellow frame only while the edit holds the focus,
 * which the frame learns through an event filter on the edit. The PasswordWindow functions build
 * what the password windows share: an OK button whose enabled state follows the required edits'
 * text, an exit button, a warning for characters Win1252 cannot encode, and a fixed-size layout
 * with the header band above the body.
 */
#include "PasswordField.h"

#include "ShellLook.h"
#include "card/KeyFilters.h"
#include "core/TextField.h"
#include "core/Win1252.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kFrameWidth = 4;
}

PasswordField::PasswordField(const QString &editName, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this))
{
    // The frame's name is the edit's with its first three characters replaced, e.g.
    // "txtPasswordOld" gives "shpPasswordOld".
    setObjectName(QStringLiteral("shp") + editName.mid(3));
    m_edit->setObjectName(editName);
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMaxLength(kMaxLength);
    m_edit->setMinimumHeight(m_edit->sizeHint().height() + 4);
    m_edit->installEventFilter(this);
    m_edit->installEventFilter(KeyFilter::create(KeyRule::Free, m_edit));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
    layout->addWidget(m_edit);
    // Focus given to the frame passes on to the edit.
    setFocusProxy(m_edit);
}

bool PasswordField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Set from the edit's own focus events. The event is never consumed, so the edit still
        // handles it.
        m_highlighted = event->type() == QEvent::FocusIn;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void PasswordField::paintEvent(QPaintEvent *)
{
    if (!m_highlighted)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel antialiased edge falls on pixel centres inside the
    // widget.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient edge(outer.topLeft(), outer.bottomLeft());
    edge.setColorAt(0.0, ShellLook::Palette::highlightEdge);
    edge.setColorAt(1.0, Qt::white);
    p.setPen(QPen(QBrush(edge), 1.0));
    p.setBrush(ShellLook::Palette::highlight);
    p.drawRoundedRect(outer, 4, 4);
}

namespace PasswordWindow {

QString unstorableWarning(const QString &caption, const QString &password)
{
    const QStringList refused = Win1252::unencodable(password);
    if (refused.isEmpty())
        return {};
    return QStringLiteral("Attenzione: il campo \"%1\" contiene caratteri che la password non pu\u00F2 "
                          "contenere (%2).")
        .arg(caption, refused.join(u' '));
}

QPushButton *okButton(const QList<QLineEdit *> &required, QWidget *parent)
{
    auto *ok = new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-ok")), QStringLiteral("OK"), parent);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Disabled until a required edit's text changes. With an empty list no connection is made, and
    // the button stays disabled.
    ok->setEnabled(false);
    ok->setAutoDefault(false);
    // The list is captured by copy, and each change to any required edit re-checks all of them.
    const auto update = [ok, required] {
        bool allFilled = true;
        for (const QLineEdit *edit : required)
            allFilled = allFilled && !TextField::trim(edit->text()).isEmpty();
        ok->setEnabled(allFilled);
    };
    for (QLineEdit *edit : required)
        QObject::connect(edit, &QLineEdit::textChanged, ok, update);
    return ok;
}

QPushButton *exitButton(const QString &icon, const QString &word, QWidget *parent)
{
    auto *button = new QPushButton(QIcon::fromTheme(icon), word, parent);
    button->setObjectName(QStringLiteral("cmdEsci"));
    button->setAutoDefault(false);
    return button;
}

void layOut(QWidget *window, const QString &subtitle, QWidget *body)
{
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(ShellLook::headerBand(subtitle, window));
    outer->addWidget(body);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace PasswordWindow
