/*
 * Qt Test cases for the TfrmDatiVeicolo transport-details dialog. They check that applying hands
 * back trimmed texts, that leaving without applying keeps the caller's record, and that fields
 * have length limits and labels. They also check Enter navigation with the focus frame, and what
 * Applica does when no mode is set. Modal runs go through withNextModal: the first lambda opens
 * the dialog through TfrmDatiVeicolo::edit, and the second acts on the dialog while it is open.
 * Each test first builds a TestFolder and a FakePlatform, and later checks rely on them, such as
 * no file written and no message shown.
 */
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "quotes/TfrmDatiVeicolo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using WindowTestKit::withNextModal;

namespace {

const QStringList kEdits = {QStringLiteral("txtVeicolo"),       QStringLiteral("txtMarca"),
                            QStringLiteral("txtColore"),        QStringLiteral("txtImmatricolazione"),
                            QStringLiteral("txtAlimentazione"), QStringLiteral("txtTarga")};

// Reference record with already-trimmed values, so after an apply only the members a test edits
// may differ from it.
DatiTrasporto stored()
{
    return {QStringLiteral("Via Roma 1, Milano"),
            QStringLiteral("Corriere Espresso"),
            QStringLiteral("Scatole"),
            QStringLiteral("Franco"),
            QStringLiteral("Vendita"),
            QStringLiteral("3")};
}

QLineEdit *edit(QWidget *window, const QString &name)
{
    return WindowTestKit::find<QLineEdit>(window, name);
}

} // namespace

class TestTransportWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other slot, so all dialogs are built with the same look.
    void initTestCase() { WindowTestKit::useProgramLook(); }
    void applicaHandsBackTheTrimmedTexts();
    void leavingWithoutApplyingChangesNothing_data();
    void leavingWithoutApplyingChangesNothing();
    void fieldsShowTheQuotesTextsWithTheirLimits();
    void enterWalksTheFieldsRound();
    void otherModesHandBackNothing();
};

// Pads two fields, clicks Applica, and expects only those two members to change, trimmed: "
// Vettore Nuovo  " becomes "Vettore Nuovo" and " 12" becomes "12".
void TestTransportWindow::applicaHandsBackTheTrimmedTexts()
{
    TestFolder folder;
    FakePlatform platform;
    DatiTrasporto data = stored();
    QString focused;
    QString title;
    bool applied = false;
    withNextModal([&] { applied = TfrmDatiVeicolo::edit(nullptr, data); },
                  [&](QDialog *dialog) {
                      focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
                      title = dialog->windowTitle();
                      edit(dialog, QStringLiteral("txtMarca"))->setText(QStringLiteral("  Vettore Nuovo  "));
                      edit(dialog, QStringLiteral("txtTarga"))->setText(QStringLiteral(" 12"));
                      WindowShot::keep(dialog, QStringLiteral("TfrmDatiVeicolo"));
                      WindowTestKit::click(dialog, QStringLiteral("btnApplica"));
                  });
    QVERIFY(applied);

    DatiTrasporto expected = stored();
    expected.memMarca = QStringLiteral("Vettore Nuovo");
    expected.memTarga = QStringLiteral("12");
    QCOMPARE(data, expected);
    QCOMPARE(title, QStringLiteral(" Altre informazioni"));
    QCOMPARE(focused, QStringLiteral("txtVeicolo"));
    // Nothing is written: the values reach the file with the quote's Save.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(platform.messages.shown.size(), 0);
}

// Two rows: leaving through the Annulla button and leaving by closing the window.
void TestTransportWindow::leavingWithoutApplyingChangesNothing_data()
{
    QTest::addColumn<bool>("byAnnulla");
    QTest::newRow("Annulla") << true;
    QTest::newRow("window frame") << false;
}

void TestTransportWindow::leavingWithoutApplyingChangesNothing()
{
    QFETCH(bool, byAnnulla);
    TestFolder folder;
    FakePlatform platform;
    DatiTrasporto data = stored();
    // The padded value shows that cancelling leaves even untrimmed stored text as it was, not just
    // unedited text.
    data.memColore = QStringLiteral("  Sfuso "); // as a damaged record might hold it
    const DatiTrasporto before = data;
    bool applied = true;
    withNextModal([&] { applied = TfrmDatiVeicolo::edit(nullptr, data); },
                  [&](QDialog *dialog) {
                      for (const QString &name : kEdits)
                          edit(dialog, name)->setText(QStringLiteral("cambiato"));
                      if (byAnnulla)
                          WindowTestKit::click(dialog, QStringLiteral("btnAnnulla"));
                      else
                          dialog->close();
                  });
    QVERIFY(!applied);
    QCOMPARE(data, before);
}

void TestTransportWindow::fieldsShowTheQuotesTextsWithTheirLimits()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmDatiVeicolo dialog;
    DatiTrasporto data = stored();
    // Padding here checks that setData shows trimmed text.
    data.memVeicolo = QStringLiteral("  Via Roma 1, Milano  ");
    dialog.setData(data);
    dialog.show();
    QCOMPARE(edit(&dialog, QStringLiteral("txtVeicolo"))->text(), QStringLiteral("Via Roma 1, Milano"));
    QCOMPARE(edit(&dialog, QStringLiteral("txtTarga"))->text(), QStringLiteral("3"));

    const QList<int> limits = {50, 50, 50, 30, 50, 30};
    for (int i = 0; i < kEdits.size(); ++i) {
        QLineEdit *e = edit(&dialog, kEdits[i]);
        e->clear();
        // Typing 60 characters leaves the field's maximum, for example 30 for txtImmatricolazione.
        QTest::keyClicks(e, QString(60, u'x'));
        QCOMPARE(e->text().size(), limits[i]);
    }
    // The labels, in the order of the fields.
    QStringList labels;
    // Only labels with a buddy are kept; the comparison depends on findChildren returning them in
    // field order.
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->buddy())
            labels << label->text();
    }
    QCOMPARE(labels,
             (QStringList{QStringLiteral("Destinazione merce:"), QStringLiteral("Vettore:"),
                          QStringLiteral("Aspetto esteriore dei beni:"), QStringLiteral("Porto:"),
                          QStringLiteral("Causale del trasporto:"), QStringLiteral("Numero colli:")}));
}

void TestTransportWindow::enterWalksTheFieldsRound()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmDatiVeicolo dialog;
    // The mode is set before showing, as the Enter walk expects the dialog in quote mode.
    dialog.setMode(QStringLiteral("preventivi"));
    WindowTestKit::showActive(&dialog);
    QVERIFY(edit(&dialog, kEdits[0])->hasFocus());

    WindowTestKit::checkEnterWalksRound(kEdits);
    // Failures inside the helper don't return from this slot, so the slot stops here to avoid
    // stacking further failures.
    if (QTest::currentTestFailed())
        return;
    // Enter never closes the dialog as a default button would.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // The focused field, and only it, sits on its yellow frame.
    for (const QString &name : {kEdits[0], kEdits[3]}) {
        QLineEdit *focused = edit(&dialog, name);
        focused->setFocus();
        QWidget *shownFrame = nullptr;
        int shown = 0;
        // Exactly one frame named focusFrame must be visible, and it must enclose the focused
        // edit; this is tried for the first and fourth field.
        for (QWidget *frame : dialog.findChildren<QWidget *>(QStringLiteral("focusFrame"))) {
            if (frame->isVisible()) {
                ++shown;
                shownFrame = frame;
            }
        }
        QCOMPARE(shown, 1);
        QVERIFY(shownFrame->geometry().contains(focused->geometry()));
    }
}

// With no mode set, Applica hides the dialog but leaves the result Rejected, so a caller would
// read it as not applied.
void TestTransportWindow::otherModesHandBackNothing()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmDatiVeicolo dialog;
    dialog.setData(stored());
    dialog.show();
    edit(&dialog, QStringLiteral("txtMarca"))->setText(QStringLiteral("altro"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnApplica"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestTransportWindow)
#include "tst_transportwindow.moc"
