/*
 * Builds the widgets and layouts that the small modal dialogs share, the two key filters that
 * route Enter, and a wait cursor tied to a scope. Each filter is a QObject parented to the widget
 * it watches, so it is deleted with that widget. Apart from Annulla's reject, the functions create
 * and name parts and leave their actions to the dialog.
 */
#include "DialogParts.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogParts {

ApplyCancel applyCancelRow(QDialog *dialog)
{
    auto *apply = new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-ok-apply")),
                                  QStringLiteral("Applica e chiudi"), dialog);
    apply->setObjectName(QStringLiteral("btnApplica"));
    auto *cancel =
        new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-cancel")), QStringLiteral("Annulla"), dialog);
    cancel->setObjectName(QStringLiteral("btnAnnulla"));
    // Only Annulla is wired; the apply button's action is left to the dialog.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(apply);
    row->addWidget(cancel);
    return {apply, cancel, row};
}

QVBoxLayout *fixedSizeLayout(QDialog *dialog, const QMargins &margins)
{
    auto *root = new QVBoxLayout(dialog);
    root->setContentsMargins(margins);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and it
    // follows its contents.
    root->setSizeConstraint(QLayout::SetFixedSize);
    return root;
}

void layOutEntryDialog(QDialog *dialog, QLayout *instruction, QLayout *fields, QLayout *buttons)
{
    // The margins are left, top, right and bottom in pixels, with fixed gaps of 12 and 16 between
    // the three parts.
    QVBoxLayout *root = fixedSizeLayout(dialog, {18, 16, 18, 14});
    root->addLayout(instruction);
    root->addSpacing(12);
    root->addLayout(fields);
    root->addSpacing(16);
    root->addLayout(buttons);
}

QHBoxLayout *instructionRow(const QString &text, QWidget *parent, QLabel **label)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-information")).pixmap(32, 32));
    auto *info = new QLabel(text, parent);
    info->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(6);
    row->addWidget(info, 1);
    if (label)
        *label = info;
    return row;
}

CaptionedEdit captionedEdit(const QString &name, const QString &caption, int maxLength, int widthInChars,
                            QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // The width follows the edit's own font; for example, an average of 7 px and widthInChars 20
    // give at least 140 px.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * widthInChars);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(edit);
    return {label, edit};
}

void setTabChain(const QList<QWidget *> &widgets)
{
    // Each widget is linked after the one before it, so n widgets make n−1 links and a list of
    // fewer than two does nothing.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QLabel *memoryLabel(QWidget *parent, const QString &mode)
{
    auto *label = new QLabel(mode, parent);
    label->setObjectName(QStringLiteral("lblMemory"));
    // Kept hidden: it only stores the mode for the dialog's code to read.
    label->hide();
    return label;
}

namespace {

class EnterPresses : public QObject
{
public:
    // Parented to the button, so the filter is deleted together with it.
    explicit EnterPresses(QAbstractButton *button) : QObject(button), m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Auto-repeat is ignored so that holding Enter presses the button once; a disabled button
        // still consumes the key.
        if (!key->isAutoRepeat() && m_button->isEnabled())
            m_button->click();
        // Consuming the key keeps it from reaching the dialog, so the default button is not
        // pressed as well.
        return true;
    }

private:
    QAbstractButton *m_button;
};

// Enter in the edit moves to the button rather than pressing the dialog's default button.
class EnterToButton : public QObject
{
public:
    EnterToButton(QLineEdit *edit, QAbstractButton *button) : QObject(edit), m_button(button)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Focus moves as if by Tab, and the key is consumed so the dialog's default button does
        // not fire.
        m_button->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QAbstractButton *m_button;
};

} // namespace

void enterPresses(QAbstractButton *button)
{
    // No pointer is kept; the button owns the filter through its parent.
    new EnterPresses(button);
}

QPushButton *button(const QString &name, const QString &icon, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(QIcon::fromTheme(icon), text, parent);
    b->setObjectName(name);
    // With auto-default off, a focused button does not become the dialog's default; enterPresses
    // gives Enter back to the button itself.
    b->setAutoDefault(false);
    enterPresses(b);
    return b;
}

void enterMovesTo(QLineEdit *edit, QAbstractButton *button)
{
    new EnterToButton(edit, button);
}

BusyCursor::BusyCursor()
{
    // Qt override cursors stack, so this one push is matched by the single restore in the
    // destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace DialogParts
