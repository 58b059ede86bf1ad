/*
 * Runs work on its own thread while a local event loop waits, ignoring user input but still
 * painting. A single-shot timer shows the modal busy window after 500 ms. The thread's finished
 * signal quits the loop.
 */
#include "BackgroundTask.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

void runWithProgress(QWidget *parent, const QString &text, const std::function<void()> &work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    QDialog progress(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    progress.setObjectName(QStringLiteral("frmAttesa"));
    progress.setWindowTitle(QStringLiteral("Copie di sicurezza"));
    progress.setWindowModality(Qt::ApplicationModal);
    auto *column = new QVBoxLayout(&progress);
    auto *label = new QLabel(text, &progress);
    label->setObjectName(QStringLiteral("lblAttesa"));
    auto *bar = new QProgressBar(&progress);
    bar->setRange(0, 0); // no measure of how far it is: a busy bar
    column->addWidget(label);
    column->addWidget(bar);
    progress.setMinimumWidth(380);

    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &progress, &QWidget::show);
    thread->start();
    // The timer can only fire while the loop runs. When the work has already ended before the
    // check below, the loop is skipped and the window never shows.
    later.start(500);
    if (thread->isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joins the thread before the unique_ptr destroys it.
    thread->wait();
}
