#pragma once

#include "Backup.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The window "Copie di sicurezza": the snapshots of the program folder (date, files, records,
// size) and the files of the chosen one; takes one now, restores one whole or one archive of it,
// and sets the second folder.
class TfrmCopieSicurezza : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCopieSicurezza(QWidget *parent = nullptr);

    void refresh();

private:
    void cmdCopiaOraClick();
    void cmdRipristinaClick(bool oneFile);
    void cmdVerificaClick();
    void cmdSecondaCartellaClick();
    bool cmdSfogliaCartellaClick(); // true when a folder was chosen
    void showFiles();
    const Backup::Snapshot *chosen() const;
    QString folder() const;

    QList<Backup::Snapshot> m_snapshots;
    QLabel *m_failure;
    QTreeWidget *m_list;
    QTreeWidget *m_files;
    QLineEdit *m_second;
    QPushButton *m_restoreAll;
    QPushButton *m_restoreOne;
    QPushButton *m_verify;
};
