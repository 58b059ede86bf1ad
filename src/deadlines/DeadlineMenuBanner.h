#pragma once

#include "DeadlineLists.h"

#include <QFrame>

class QLabel;
class QPushButton;
class TfrmAvvio;

// The main menu's notice of imminent deadlines: each time the menu it watches appears, this
// year's and next year's files are read on a worker thread, so the menu shows at once, with the
// rule of the deadlines window (neither file is created). With deadlines inside their notice it
// shows their number and a button to the deadlines window; a file that could not be read, or
// records that could not be judged, give a warning instead of silence. Otherwise it stays hidden.
class DeadlineMenuBanner : public QFrame
{
    Q_OBJECT
public:
    explicit DeadlineMenuBanner(QWidget *menu, QWidget *parent = nullptr);
    // Puts a banner on `menu`, its button opening the deadlines area (on its start panel).
    static DeadlineMenuBanner *addTo(TfrmAvvio &menu);

    // The texts for a check's outcome: the headline and, when the check is not whole, a warning.
    struct Texts
    {
        QString headline; // empty: nothing to show
        QString warning;
    };
    static Texts textsFor(const DeadlineLists::ImminentCheck &check);

Q_SIGNALS:
    void openRequested();
    // A check has come back and the banner shows its outcome (for tests and a look).
    void checked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startCheck();
    void showOutcome(const DeadlineLists::ImminentCheck &check);

    QLabel *lblScadenze = nullptr;
    QLabel *lblAvviso = nullptr;
    QPushButton *btnScadenze = nullptr;
    int m_round = 0; // only the latest check is shown
};
