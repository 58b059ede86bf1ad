// The start panel's alert of imminent deadlines and the calendar's day and month lists.
#include "DeadlineListWindow.h"
#include "TfrmScadenzario.h"
#include "platform/Platform.h"
#include "shell/card/CardMessages.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using DeadlineLists::List;

namespace {

QDate today()
{
    return clockToday();
}

} // namespace

// At each showing: this year's file and next year's, when there is one, are read for deadlines
// inside their notice; the banner, OK and the sound follow. A file that cannot be read whole
// leaves the alert neither green nor red and says so: its deadlines are unknown, not absent.
void TfrmScadenzario::checkImminent()
{
    const QDate day = today();
    const DeadlineLists::ImminentCheck check =
        DeadlineLists::checkImminent(day, DeadlineLists::files(List::Imminent, day, env().programFolder));
    const bool found = check.count > 0;
    imgPresenti->setVisible(found && check.complete());
    imgAssenti->setVisible(!found && check.complete());
    imgNonLette->setVisible(!check.complete());
    btnOK->setEnabled(found);
    if (!check.complete()) {
        env().messages->show(this, MessageKind::Plain, CardMessages::archiveAccess());
        return;
    }
    // A missing sound file only means silence.
    const QString sound = programFile(QStringLiteral("Avviso.mp3"));
    if (found && env().sound && QFileInfo(sound).isFile())
        env().sound->playOnce(sound);
    if (check.damaged > 0)
        env().messages->show(this, MessageKind::Warning, DeadlineLists::damagedWarning(check.damaged));
}

void TfrmScadenzario::btnOKClick()
{
    DeadlineListWindow::open(this, List::Imminent, today());
}

void TfrmScadenzario::btnGiornoClick()
{
    DeadlineListWindow::open(this, List::Day, calAppuntamenti->selectedDate());
}

void TfrmScadenzario::btnMeseClick()
{
    DeadlineListWindow::open(this, List::Month, calAppuntamenti->selectedDate());
}
