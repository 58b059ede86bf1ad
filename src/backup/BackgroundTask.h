#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs `work` on a thread of its own and waits for it with the event loop running, so windows
// still paint; a modal progress window with `text` appears when the work takes longer than half a
// second. Used where the program must wait: a snapshot or restore asked for, the closing snapshot.
void runWithProgress(QWidget *parent, const QString &text, const std::function<void()> &work);
