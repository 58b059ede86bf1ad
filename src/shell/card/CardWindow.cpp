// The operations of a card window: New, Duplicate, Save and the four arrows.
#include "CardWindow.h"

#include "core/TextField.h"
#include "core/Win1252.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QLabel>
#include <QShowEvent>

CommandSpec CommandSpec::of(const char *name, const char *icon, const char *word, const char *hint)
{
    // `name` and `icon` are taken as Latin-1, `word` and `hint` decoded from UTF-8.
    return {QLatin1StringView(name), QLatin1StringView(icon), QString::fromUtf8(word),
            QString::fromUtf8(hint)};
}

QString CardWindow::archivePath() const
{
    return programFile(m_config.fileName);
}

void CardWindow::notify(MessageKind kind, const QString &text)
{
    // Without a message service, notifications are silently dropped.
    if (MessageService *messages = env().messages)
        messages->show(this, kind, text);
}

void CardWindow::showArchiveAccessMessage(CardOp op)
{
    notify(m_config.accessKinds.of(op), CardMessages::archiveAccess());
}

bool CardWindow::runArchiveAction(CardOp op, const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (...) {
        // Whatever went wrong, the action ends here; what was already done stays done.
        showArchiveAccessMessage(op);
        return false;
    }
}

void CardWindow::showEvent(QShowEvent *event)
{
    // `qFatal` stops the program, so a card built without `finishCard()` fails on its first show.
    if (!m_finished)
        qFatal("CardWindow %s: the card must call finishCard() in its constructor", qPrintable(objectName()));
    AreaWindow::showEvent(event);
    // Shown from the menu: every card opens empty, whatever it showed when it was closed.
    if (!event->spontaneous())
        cardShown();
}

void CardWindow::showPosition()
{
    const std::optional<qint64> position = m_session.position();
    m_position->setText(position ? QString::number(*position) : QString());
}

void CardWindow::clearCard()
{
    // Controls are emptied before the session, then the label shows a blank position.
    m_bindings.clear();
    m_session.clear();
    showPosition();
    if (m_firstField)
        m_firstField->setFocus(Qt::OtherFocusReason);
}

void CardWindow::loadRecord(qint64 position, const QByteArray &bytes)
{
    // A result of false (bytes shorter than a record) changes nothing, and no message is shown.
    m_session.load(position, bytes);
}

void CardWindow::cmdNuovoClick()
{
    // The leaving hook settles work tied to the current card before `newCard()` empties it.
    m_session.leave();
    newCard();
}

void CardWindow::cmdGuidaClick()
{
    Help::show(this, m_config.helpPage);
}

void CardWindow::cmdEsciClick()
{
    close();
}

void CardWindow::showStep(CardSession::Step step, CardOp op)
{
    switch (step) {
    case CardSession::Step::Failed:
        showArchiveAccessMessage(op);
        break;
    case CardSession::Step::Empty:
        // The label is refreshed because `next()` drops the position when the archive turns out
        // empty.
        showPosition();
        notify(MessageKind::Information, CardMessages::emptyArchive());
        break;
    case CardSession::Step::Loaded: // shown by the session's hook
    case CardSession::Step::Stayed:
        break;
    }
}

void CardWindow::cmdPrimoClick()
{
    showStep(m_session.first(), CardOp::First);
}

void CardWindow::cmdUltimoClick()
{
    showStep(m_session.last(), CardOp::Last);
}

void CardWindow::cmdAvantiClick()
{
    showStep(m_session.next(), CardOp::Next);
}

void CardWindow::cmdIndietroClick()
{
    showStep(m_session.previous(), CardOp::Previous);
}

void CardWindow::cmdDuplicaClick()
{
    if (!m_session.position()) {
        notify(MessageKind::Warning, CardMessages::duplicateNeedsStoredCard());
        return;
    }
    // Controls are cleared for the duplicate and the session detached before the archive touch. If
    // the touch fails, the card is already a new one, and only the access message is shown.
    m_bindings.clearForDuplicate();
    m_session.detach();
    showPosition();
    afterDuplicate();
    if (!runArchiveAction(CardOp::Duplicate, [&] { archive().touch(); }))
        return;
    if (m_firstField)
        m_firstField->setFocus(Qt::OtherFocusReason);
    notify(MessageKind::Information, CardMessages::duplicated());
}

bool CardWindow::checkMandatory()
{
    for (const Mandatory &m : std::as_const(m_mandatory)) {
        QWidget *w = control(m.field);
        // Fields are checked in `addMandatory` order; the first empty one after trimming gets the
        // warning and the focus.
        if (TextField::trim(CardBindings::text(w)).isEmpty()) {
            notify(MessageKind::Warning, m.warning);
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

QString CardWindow::fieldCaption(int field) const
{
    QWidget *w = control(field);
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy() == w) {
            // A label such as "&Cognome: " gives "Cognome". Without a buddy label the caption is a
            // check box's own text, or else the layout's stored name.
            QString caption = label->text().remove(u'&');
            while (!caption.isEmpty() && (caption.back() == u':' || caption.back().isSpace()))
                caption.chop(1);
            return caption.trimmed();
        }
    }
    if (const auto *check = qobject_cast<const QCheckBox *>(w))
        return check->text();
    return recordLayout().name(field);
}

// The code page would turn what it cannot hold into "?": the user decides what to write instead.
bool CardWindow::checkStorable()
{
    for (const CardBindings::Binding &b : m_bindings.all()) {
        // Bindings are checked in binding order, and only the first field holding characters the
        // code page lacks is reported.
        const QStringList refused = Win1252::unencodable(TextField::trim(CardBindings::text(b.widget)));
        if (refused.isEmpty())
            continue;
        notify(MessageKind::Warning, CardMessages::unstorableCharacters(fieldCaption(b.field), refused));
        // Hidden fields and controls that take no focus are named in the warning but not focused.
        if (b.widget->isVisibleTo(this) && b.widget->focusPolicy() != Qt::NoFocus)
            b.widget->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

std::optional<qint64> CardWindow::storedPosition() const
{
    return m_session.storedPosition();
}

bool CardWindow::hasUnsavedChanges() const
{
    return m_session.hasUnsavedChanges();
}

void CardWindow::cmdSalvaClick()
{
    prepareSave();
    // `prepareSave` runs before every check; `validateSave` runs only after the mandatory and
    // code-page checks pass.
    if (!checkMandatory() || !checkStorable() || !validateSave())
        return;
    Record record = m_session.edited(); // fields no control edits are carried as they were read
    // Composed fields are filled after `edited()`, so they override what the controls gave.
    completeRecord(record);

    CardSession::Saved saved = m_session.save(record);
    if (saved == CardSession::Saved::ChangedElsewhere) {
        MessageService *messages = env().messages;
        // Without a message service the answer is false, which gives Kept and writes nothing.
        saved = m_session.answerChangedElsewhere(messages &&
                                                 messages->ask(this, CardMessages::changedElsewhere()));
    }
    switch (saved) {
    case CardSession::Saved::Inserted:
        notify(MessageKind::Information, m_config.insertedMessage);
        break;
    case CardSession::Saved::Overwritten:
        notify(MessageKind::Information, CardMessages::changesSaved());
        break;
    case CardSession::Saved::Failed:
        showArchiveAccessMessage(CardOp::Save);
        break;
    case CardSession::Saved::ChangedElsewhere:
    case CardSession::Saved::Kept:
        break;
    }
}
