// The shared pieces of the dialogs that act rather than only build: the busy cursor, given back
// however its scope ends, and the buttons that Enter presses.
#include "shell/DialogParts.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <stdexcept>

class TestDialogParts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void busyCursorIsGivenBack_data();
    void busyCursorIsGivenBack();
    void enterPressesTheButtonNeverTheDefault();
};

namespace {

// The ways busyWork can leave the scope that holds its BusyCursor.
enum class Leave { Normally, Return, Throw, Nested };

// Returns -1 if the guard did not put up a wait cursor. Otherwise it returns 0, 1 or 2 depending
// on the exit, or it throws. The caller then checks that no override cursor is left.
int busyWork(Leave leave)
{
    const DialogParts::BusyCursor busy;
    if (!QGuiApplication::overrideCursor() || QGuiApplication::overrideCursor()->shape() != Qt::WaitCursor)
        return -1;
    switch (leave) {
    case Leave::Return:
        return 1;
    case Leave::Throw:
        throw std::runtime_error("the archive went away");
    case Leave::Nested: {
        // A second guard inside the first. Both cursors must be taken back for overrideCursor() to
        // be null once busyWork returns.
        const DialogParts::BusyCursor inner;
        return 2;
    }
    case Leave::Normally:
        break;
    }
    return 0;
}

} // namespace

void TestDialogParts::busyCursorIsGivenBack_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("at the end") << Leave::Normally;
    QTest::newRow("by an early return") << Leave::Return;
    QTest::newRow("by an exception") << Leave::Throw;
    QTest::newRow("two guards in one another") << Leave::Nested;
}

void TestDialogParts::busyCursorIsGivenBack()
{
    QFETCH(Leave, leave);
    // No override cursor may be left over from an earlier row, or the final check would prove
    // nothing.
    QVERIFY(!QGuiApplication::overrideCursor());
    try {
        QVERIFY(busyWork(leave) >= 0);
        // Reached only when busyWork returned, so the Throw row must end in the catch below
        // instead.
        QVERIFY(leave != Leave::Throw);
    } catch (const std::runtime_error &) {
        QCOMPARE(leave, Leave::Throw);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestDialogParts::enterPressesTheButtonNeverTheDefault()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *button = DialogParts::button(QStringLiteral("btnCerca"), QStringLiteral("edit-find"),
                                       QStringLiteral("Cerca"), &window);
    DialogParts::enterMovesTo(edit, button);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->objectName(), QStringLiteral("btnCerca"));
    QCOMPARE(button->text(), QStringLiteral("Cerca"));
    // With autoDefault off, Return in the edit cannot reach the button as a default-button press.
    QVERIFY(!button->autoDefault());

    QSignalSpy clicked(button, &QPushButton::clicked);
    edit->setFocus();
    // Return in the edit only moves focus to the button; the click count stays at 0.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicked.size(), 0);
    QVERIFY(button->hasFocus());
    // Key_Enter is the keypad key. On the focused button it clicks once.
    QTest::keyClick(button, Qt::Key_Enter);
    QCOMPARE(clicked.size(), 1);
    button->setEnabled(false);
    // A disabled button ignores Return, so the count stays at 1.
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicked.size(), 1);
}

QTEST_MAIN(TestDialogParts)
#include "tst_dialogparts.moc"
