/*
 * Builds the main menu's deadline banner and runs its checks. A non-spontaneous show of the
 * watched menu queues startCheck, which counts imminent deadlines over the year files on a worker
 * thread without creating any file. The thread's finished signal brings the result back to the
 * banner, and only the newest round reaches showOutcome. There textsFor turns the count, the
 * damaged records and the read error into a headline and a warning, and the banner is visible only
 * when the headline is not empty.
 */
#include "DeadlineMenuBanner.h"

#include "platform/Platform.h"
#include "shell/ShellLook.h"
#include "shell/TfrmAvvio.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using DeadlineLists::List;

namespace {

// showOutcome passes true when no deadline is imminent, so a banner carrying only warnings gets
// the wash background with an alert edge. One or more imminent deadlines get warningBack and
// warningText. The edge colour (%2) also colours the headline and the button, and the button's
// hover uses that colour made darker by a factor of 1.2.
QString styleFor(bool warning)
{
    using namespace ShellLook::Palette;
    const QColor back = warning ? wash : warningBack;
    const QColor edge = warning ? alert : warningText;
    return QStringLiteral(
               "QFrame#bkgScadenze { background: %1; border: 1px solid %2; border-radius: 10px; }"
               "QFrame#bkgScadenze QLabel { background: transparent; border: none; }"
               "QLabel#lblScadenze { color: %2; }"
               "QLabel#lblAvvisoScadenze { color: %3; }"
               "QPushButton#btnScadenze { background: %2; color: white; border: none; border-radius: 8px;"
               "  padding: 7px 20px; font-weight: bold; }"
               "QPushButton#btnScadenze:hover { background: %4; }")
        .arg(back.name(), edge.name(), ink.name(), edge.darker(120).name());
}

} // namespace

// The object names set here are the selectors of styleFor's style sheet, so renaming one of them
// silently drops its styling.
DeadlineMenuBanner::DeadlineMenuBanner(QWidget *menu, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("bkgScadenze"));
    // Makes the frame paint the style sheet's background and border.
    setAttribute(Qt::WA_StyledBackground);

    auto *picture = new QLabel;
    picture->setPixmap(QIcon(ShellLook::picturePath(QStringLiteral("scadenzario"))).pixmap(44, 44));
    lblScadenze = new QLabel;
    lblScadenze->setObjectName(QStringLiteral("lblScadenze"));
    QFont headline = lblScadenze->font();
    headline.setPointSizeF(headline.pointSizeF() * 1.3);
    headline.setBold(true);
    lblScadenze->setFont(headline);
    lblAvviso = new QLabel;
    lblAvviso->setObjectName(QStringLiteral("lblAvvisoScadenze"));
    lblAvviso->setWordWrap(true);
    lblAvviso->hide();
    btnScadenze = new QPushButton(QStringLiteral("Apri lo scadenzario"));
    btnScadenze->setObjectName(QStringLiteral("btnScadenze"));
    btnScadenze->setCursor(Qt::PointingHandCursor);
    btnScadenze->setMinimumHeight(36);
    connect(btnScadenze, &QPushButton::clicked, this, &DeadlineMenuBanner::openRequested);

    auto *words = new QVBoxLayout;
    words->setSpacing(4);
    words->addWidget(lblScadenze);
    words->addWidget(lblAvviso);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 10, 18, 10);
    row->setSpacing(14);
    row->addWidget(picture);
    row->addLayout(words, 1);
    row->addWidget(btnScadenze);
    hide(); // until a check finds something to say

    // Without a menu no show event arrives, so the banner is never checked and stays hidden.
    if (menu)
        menu->installEventFilter(this);
}

// The banner is created with no parent and handed to the menu through addBanner. The lambda holds
// the menu by reference, and the connection is tied to the menu, so it ends when the menu is
// destroyed.
DeadlineMenuBanner *DeadlineMenuBanner::addTo(TfrmAvvio &menu)
{
    auto *banner = new DeadlineMenuBanner(&menu);
    connect(banner, &DeadlineMenuBanner::openRequested, &menu, [&menu] { menu.openArea(Area::Scadenzario); });
    menu.addBanner(banner);
    return banner;
}

// With 3 imminent deadlines, 2 damaged records and a read error, the headline is "Ci sono 3
// scadenze imminenti" and the warning is the "could be more" sentence followed by the "2 schede"
// sentence. With none imminent but an error, the headline falls back to "Scadenze da verificare".
// With no count, no damage and no error, both texts are empty.
DeadlineMenuBanner::Texts DeadlineMenuBanner::textsFor(const DeadlineLists::ImminentCheck &check)
{
    Texts texts;
    if (check.count == 1)
        texts.headline = QStringLiteral("C'è una scadenza imminente");
    else if (check.count > 1)
        texts.headline = QStringLiteral("Ci sono %1 scadenze imminenti").arg(check.count);

    QStringList warnings;
    if (!check.complete()) {
        warnings << (check.count > 0
                         ? QStringLiteral("Attenzione: non è stato possibile leggere per intero "
                                          "l'archivio delle scadenze; quelle imminenti potrebbero "
                                          "essere di più.")
                         : QStringLiteral("Attenzione: non è stato possibile leggere l'archivio "
                                          "delle scadenze; non si sa se ci sono scadenze imminenti."));
    }
    if (check.damaged == 1)
        warnings << QStringLiteral(
            "Una scheda ha la data o il preavviso illeggibile e non è stata controllata.");
    else if (check.damaged > 1)
        warnings << QStringLiteral("%1 schede hanno la data o il preavviso illeggibile e non sono state "
                                   "controllate.")
                        .arg(check.damaged);
    texts.warning = warnings.join(u' ');
    if (texts.headline.isEmpty() && !texts.warning.isEmpty())
        texts.headline = QStringLiteral("Scadenze da verificare");
    return texts;
}

// The zero-delay timer lets the show finish before the check starts. Spontaneous shows, which come
// from the window system, start none. The event is never consumed.
bool DeadlineMenuBanner::eventFilter(QObject *watched, QEvent *event)
{
    // Each time the menu appears: after the password and on coming back from a working window.
    if (event->type() == QEvent::Show && !event->spontaneous())
        QTimer::singleShot(0, this, &DeadlineMenuBanner::startCheck);
    return QFrame::eventFilter(watched, event);
}

void DeadlineMenuBanner::startCheck()
{
    const QDate today = clockToday();
    QList<DeadlineLists::YearFile> files = DeadlineLists::files(List::Imminent, today, env().programFolder);
    for (DeadlineLists::YearFile &file : files)
        file.create = false; // the menu only looks; the deadlines window makes this year's file

    // Each check takes a new round number. A slower, older thread that finishes after a newer one
    // has started is ignored, so its stale outcome cannot overwrite the newer one.
    const int round = ++m_round;
    // The result is shared between the worker's lambda and the finished slot. That slot runs in
    // the banner's thread after the worker has written the result, and the files are captured by
    // copy.
    auto result = std::make_shared<DeadlineLists::ImminentCheck>();
    QThread *worker = QThread::create([result, today, files] {
        *result = DeadlineLists::checkImminent(today, files);
        // Something else under a year file's name (a folder, a device) is not "no deadlines".
        for (const DeadlineLists::YearFile &file : files) {
            const QFileInfo info(file.path);
            // Only the first problem is kept. A read error already reported by checkImminent is
            // never replaced by this one.
            if (result->error.isEmpty() && info.exists() && !info.isFile())
                result->error = QStringLiteral("%1 is not a regular file").arg(file.path);
        }
    });
    // The thread object deletes itself once it has finished, and the slot's context `this` drops
    // the connection if the banner is destroyed first.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, result, round] {
        if (round == m_round)
            showOutcome(*result);
    });
    worker->start();
}

void DeadlineMenuBanner::showOutcome(const DeadlineLists::ImminentCheck &check)
{
    const Texts texts = textsFor(check);
    setStyleSheet(styleFor(check.count == 0));
    lblScadenze->setText(texts.headline);
    lblAvviso->setText(texts.warning);
    lblAvviso->setVisible(!texts.warning.isEmpty());
    // A warning always brings a headline with it (textsFor sees to that), so hiding the banner on
    // an empty headline never hides a warning.
    setVisible(!texts.headline.isEmpty());
    Q_EMIT checked();
}
