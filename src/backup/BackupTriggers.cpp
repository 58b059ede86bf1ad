#include "BackupTriggers.h"

#include "AutomaticBackup.h"
#include "BackgroundTask.h"
#include "TfrmCopieSicurezza.h"
#include "platform/Platform.h"
#include "shell/TfrmAvvio.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

BackupTriggers::BackupTriggers(TfrmAvvio &menu, QWidget *firstWindow)
    : m_menu(menu), m_firstWindow(firstWindow), m_folder(env().programFolder)
{
    menu.addFooterCommand(QStringLiteral("imgCopie"), QStringLiteral("drive-harddisk"),
                          QStringLiteral("Copie di sicurezza"), [this] {
                              TfrmCopieSicurezza window(&m_menu);
                              window.exec();
                          });
}

BackupTriggers::~BackupTriggers()
{
    if (m_start)
        m_start->wait();
}

void BackupTriggers::atStart()
{
    // A failure of the last closing snapshot, not told yet: taken now, before the start snapshot
    // (which clears it when it goes through), and told once the windows are up.
    if (const auto earlier = Backup::lastFailure(m_folder); earlier && !earlier->told) {
        Backup::markFailureTold(m_folder);
        QTimer::singleShot(0, this, [this, failure = *earlier] { tell(failure); });
    }
    m_start.reset(QThread::create([this] {
        m_startOutcome = Backup::automaticSnapshot(m_folder, Backup::Moment::Start, &m_startFailureKept);
    }));
    connect(m_start.get(), &QThread::finished, this, [this] {
        if (!m_startOutcome.failed())
            return;
        if (!m_startFailureKept) {
            tell(*Backup::failureOf(m_startOutcome)); // now or never
            return;
        }
        if (const auto failure = Backup::lastFailure(m_folder); failure && !failure->told) {
            Backup::markFailureTold(m_folder);
            tell(*failure);
        }
    });
    m_start->start(QThread::LowPriority);
}

void BackupTriggers::atClose()
{
    // The start snapshot may still be running: the closing one comes after it.
    Backup::SnapshotOutcome outcome;
    bool kept = true;
    runWithProgress(nullptr, QStringLiteral("Copia di sicurezza dei dati in corso..."), [&] {
        if (m_start)
            m_start->wait();
        outcome = Backup::automaticSnapshot(m_folder, Backup::Moment::Close, &kept);
    });
    // Kept, it is told at the next start; not kept, the next start would never know of it.
    if (!kept)
        tell(*Backup::failureOf(outcome));
}

void BackupTriggers::tell(const Backup::Failure &failure)
{
    QWidget *parent = m_menu.isVisible() ? static_cast<QWidget *>(&m_menu) : m_firstWindow;
    env().messages->show(
        parent, MessageKind::Warning,
        QStringLiteral("L'ultima copia di sicurezza automatica non è riuscita (%1): %2\n\n"
                       "Le copie precedenti sono intatte. Le copie si vedono dal menu principale, "
                       "Copie di sicurezza.")
            .arg(failure.time.toString(QStringLiteral("dd/MM/yyyy HH:mm")), failure.text));
}
