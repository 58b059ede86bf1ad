#pragma once

#include "AutomaticBackup.h"

#include <QObject>
#include <memory>

class QThread;
class TfrmAvvio;

// The snapshots the program takes by itself, and the menu's "Copie di sicurezza". The start
// snapshot runs on a thread of its own while the windows are in use; the closing one waits with a
// progress window when it takes longer than half a second. A failure is told once: when the start
// snapshot fails, as soon as it does; when the closing one fails, at the next start.
class BackupTriggers : public QObject
{
    Q_OBJECT
public:
    BackupTriggers(TfrmAvvio &menu, QWidget *firstWindow);
    ~BackupTriggers() override;

    void atStart();
    void atClose();

private:
    void tell(const Backup::Failure &failure);

    TfrmAvvio &m_menu;
    QWidget *m_firstWindow;
    QString m_folder;
    std::unique_ptr<QThread> m_start;
    Backup::SnapshotOutcome m_startOutcome;
    bool m_startFailureKept = true;
};
