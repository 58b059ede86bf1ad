/*
 * Tests the quotes year window, TfrmMenuPreventivi. Each test builds a TestFolder and a
 * FakePlatform before the window, so the window is destroyed first. It then shows the window and
 * drives the year field, the Apri button, the exit paths and the links. Results are checked
 * through the fake platform's clock and messages, the openYear and closedToMenu signal spies, the
 * lblMemory tag and the files in the folder. The controls helper finds the three common widgets by
 * object name.
 */
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "quotes/TfrmMenuPreventivi.h"
#include "shell/LinkLabel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using WindowTestKit::showActive;
using WindowTestKit::withNextModal;

class TestYearWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void showingFillsTheComputersYear();
    void apriRefusesAnythingButFourDigits_data();
    void apriRefusesAnythingButFourDigits();
    void apriOpensTheYearFile();
    void typedKeysReachApriByEnter();
    void leavingWithoutApriGoesBackToTheMenu_data();
    void leavingWithoutApriGoesBackToTheMenu();
    void logoLinkOpensTheLogoWindow();
    void guidaOpensTheQuotesHelp();
    void shots();

private:
    // The three widgets most tests touch; the pointers belong to the window and are valid only
    // while it lives.
    struct Opened
    {
        QLineEdit *year;
        QPushButton *apri;
        QLabel *memory;
    };
    static Opened controls(TfrmMenuPreventivi &window);
};

void TestYearWindow::initTestCase()
{
    WindowTestKit::useProgramLook();
}

TestYearWindow::Opened TestYearWindow::controls(TfrmMenuPreventivi &window)
{
    Opened c{window.findChild<QLineEdit *>(QStringLiteral("txtAnnoPreventivi")),
             window.findChild<QPushButton *>(QStringLiteral("btnApriPreventivi")),
             window.findChild<QLabel *>(QStringLiteral("lblMemory"))};
    // qFatal rather than QVERIFY, because QVERIFY's early return only works in a void function; a
    // missing widget stops the whole run.
    if (!c.year || !c.apri || !c.memory)
        qFatal("year window controls missing");
    return c;
}

void TestYearWindow::showingFillsTheComputersYear()
{
    TestFolder folder;
    FakePlatform platform;
    // The year comes from the fake clock, not real time: 2 January 2031 must show "2031".
    platform.clock.value = QDateTime(QDate(2031, 1, 2), QTime(8, 0));
    TfrmMenuPreventivi window;
    const Opened c = controls(window);
    showActive(&window);
    QCOMPARE(c.year->text(), QStringLiteral("2031"));
    // "avvio" is the tag of a fresh visit; it becomes "preventivi" once a year is opened (see
    // apriOpensTheYearFile).
    QCOMPARE(c.memory->text(), QStringLiteral("avvio"));
    QVERIFY(c.year->hasFocus());
    QCOMPARE(c.year->maxLength(), 4);
    QCOMPARE(window.windowTitle(), QStringLiteral(" Quadrivo - Emissione preventivi"));

    // A later visit starts again from the computer's year, whatever was typed before.
    c.year->setText(QStringLiteral("19"));
    // Hide and show again with the clock moved to 2032: the typed "19" is replaced by "2032".
    window.hide();
    platform.clock.value = QDateTime(QDate(2032, 6, 1), QTime(8, 0));
    window.show();
    QCOMPARE(c.year->text(), QStringLiteral("2032"));
}

void TestYearWindow::apriRefusesAnythingButFourDigits_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("two digits") << QStringLiteral("24");
    // A null QString: zero characters, refused like any other length but four.
    QTest::newRow("empty") << QString();
    QTest::newRow("three digits") << QStringLiteral("202");
    // Pasted texts escape the typing filter; four characters are not a year unless all are digits.
    QTest::newRow("pasted blanks") << QStringLiteral("24  ");
    QTest::newRow("pasted letters") << QStringLiteral("ab12");
    QTest::newRow("pasted path") << QStringLiteral("../x");
}

void TestYearWindow::apriRefusesAnythingButFourDigits()
{
    QFETCH(QString, year);
    TestFolder folder;
    FakePlatform platform;
    TfrmMenuPreventivi window;
    const Opened c = controls(window);
    showActive(&window);
    // Spies are made after showActive, so only signals caused by the click are counted.
    QSignalSpy opened(&window, &TfrmMenuPreventivi::openYear);
    QSignalSpy toMenu(&window, &AreaWindow::closedToMenu);

    c.year->setText(year);
    // Focus is put on Apri first, so the later focus check proves the refusal sends it back to the
    // year field.
    c.apri->setFocus();
    c.apri->click();

    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Warning);
    QCOMPARE(platform.messages.shown[0].text,
             QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    QVERIFY(window.isVisible());
    QVERIFY(c.year->hasFocus());
    QCOMPARE(c.memory->text(), QStringLiteral("avvio"));
    QCOMPARE(opened.size(), 0);
    QCOMPARE(toMenu.size(), 0);
    // The folder must stay empty: a refused year creates nothing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TestYearWindow::apriOpensTheYearFile()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmMenuPreventivi window;
    const Opened c = controls(window);
    showActive(&window);
    QSignalSpy opened(&window, &TfrmMenuPreventivi::openYear);
    QSignalSpy toMenu(&window, &AreaWindow::closedToMenu);
    // What the quote window will see when it takes over: the tag already says where to go.
    QString tagWhenOpened;
    // Connected before the click and run during the emission, so it records the tag as it is at
    // the moment openYear fires.
    connect(&window, &TfrmMenuPreventivi::openYear, this, [&] { tagWhenOpened = c.memory->text(); });

    c.year->setText(QStringLiteral("2024"));
    c.apri->click();

    QCOMPARE(platform.messages.shown.size(), 0);
    QCOMPARE(opened.size(), 1);
    // The path is both programFile("2024.pre") and inside the TestFolder, so programFile resolves
    // into the test folder.
    QCOMPARE(opened[0][0].toString(), programFile(QStringLiteral("2024.pre")));
    QCOMPARE(opened[0][0].toString(), folder.file(QStringLiteral("2024.pre")));
    // The second argument is the window title with " anno 2024" appended.
    QCOMPARE(opened[0][1].toString(), QStringLiteral(" Quadrivo - Emissione preventivi anno 2024"));
    QCOMPARE(window.yearFilePath(), folder.file(QStringLiteral("2024.pre")));
    QCOMPARE(tagWhenOpened, QStringLiteral("preventivi"));
    QCOMPARE(toMenu.size(), 0);
    // Opening hides the window without emitting closedToMenu.
    QVERIFY(!window.isVisible());
    // The year file is created by the first quote operation, not here.
    QVERIFY(!folder.exists(QStringLiteral("2024.pre")));

    // Coming back from the menu is a new visit: leaving now returns to the menu.
    window.show();
    QCOMPARE(c.memory->text(), QStringLiteral("avvio"));
    // After re-showing, a plain close counts as leaving: closedToMenu reaches 1 while openYear
    // stays at 1.
    window.close();
    QCOMPARE(toMenu.size(), 1);
    QCOMPARE(opened.size(), 1);
}

void TestYearWindow::typedKeysReachApriByEnter()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmMenuPreventivi window;
    const Opened c = controls(window);
    showActive(&window);
    QSignalSpy opened(&window, &TfrmMenuPreventivi::openYear);

    c.year->clear();
    // Only digits get through typing: "2a0-2 .9x" keeps 2, 0, 2, 9, giving "2029" at the
    // four-character limit.
    QTest::keyClicks(c.year, QStringLiteral("2a0-2 .9x"));
    QCOMPARE(c.year->text(), QStringLiteral("2029"));
    // Backspace drops the 9 and 5 is typed in its place, giving "2025".
    QTest::keyClick(c.year, Qt::Key_Backspace);
    QTest::keyClick(c.year, Qt::Key_5);
    QCOMPARE(c.year->text(), QStringLiteral("2025"));

    // Return in the year field only moves focus to Apri; a second Return on Apri opens the year.
    QTest::keyClick(c.year, Qt::Key_Return);
    QVERIFY(c.apri->hasFocus());
    QCOMPARE(opened.size(), 0);
    QTest::keyClick(c.apri, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][1].toString(), QStringLiteral(" Quadrivo - Emissione preventivi anno 2025"));
}

void TestYearWindow::leavingWithoutApriGoesBackToTheMenu_data()
{
    // true leaves through the imgEsci tool button; false closes the window as its frame would.
    QTest::addColumn<bool>("byExitButton");
    QTest::newRow("imgEsci") << true;
    QTest::newRow("window frame") << false;
}

void TestYearWindow::leavingWithoutApriGoesBackToTheMenu()
{
    QFETCH(bool, byExitButton);
    TestFolder folder;
    FakePlatform platform;
    TfrmMenuPreventivi window;
    showActive(&window);
    QSignalSpy opened(&window, &TfrmMenuPreventivi::openYear);
    QSignalSpy toMenu(&window, &AreaWindow::closedToMenu);

    // A refused year first: the warning does not turn the exit into an opening.
    controls(window).year->setText(QStringLiteral("24"));
    // The warning goes through the fake platform and does not block, so the exit runs right after
    // it.
    controls(window).apri->click();
    if (byExitButton)
        window.findChild<QToolButton *>(QStringLiteral("imgEsci"))->click();
    else
        window.close();

    QCOMPARE(toMenu.size(), 1);
    QCOMPARE(opened.size(), 0);
    QVERIFY(!window.isVisible());
}

void TestYearWindow::logoLinkOpensTheLogoWindow()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmMenuPreventivi window;
    showActive(&window);
    auto *link = window.findChild<LinkLabel *>(QStringLiteral("lnkWeb"));
    auto *picture = window.findChild<QLabel *>(QStringLiteral("imgEmail"));
    QVERIFY(link && picture);
    QCOMPARE(link->text(), QStringLiteral("Imposta logo Ditta"));

    // Both the link and its picture must open the same logo dialog and drive the link's colour.
    for (QWidget *target : {static_cast<QWidget *>(link), static_cast<QWidget *>(picture)}) {
        QTest::mousePress(target, Qt::LeftButton);
        // A press on either target turns the link to the pressed colour.
        QCOMPARE(link->palette().color(QPalette::WindowText), LinkLabel::pressedColor());

        QString opened;
        QColor colourWhileOpen;
        // withNextModal releases the mouse and handles the dialog this opens; the handler records
        // name|title and the colour while the dialog is open, then closes it.
        withNextModal([&] { QTest::mouseRelease(target, Qt::LeftButton); },
                      [&](QDialog *modal) {
                          opened = modal->objectName() + u'|' + modal->windowTitle();
                          colourWhileOpen = link->palette().color(QPalette::WindowText);
                          modal->close();
                      });
        QCOMPARE(opened, QStringLiteral("TfrmLogo| Impostazione logo Ditta"));
        // The colour is already back to normal while the dialog is open, so release resets it
        // before the dialog runs.
        QCOMPARE(colourWhileOpen, LinkLabel::normalColor());
        QCOMPARE(link->palette().color(QPalette::WindowText), LinkLabel::normalColor());
    }
    // Looking at the logo writes nothing.
    QVERIFY(!folder.exists(QStringLiteral("Logo.bmp")));
}

void TestYearWindow::guidaOpensTheQuotesHelp()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmMenuPreventivi window;
    showActive(&window);
    QString title;
    // If the help dialog has no lblTitolo, title stays empty and the comparison fails.
    withNextModal([&] { WindowTestKit::click(&window, QStringLiteral("imgGuida")); },
                  [&](QDialog *modal) {
                      if (auto *label = modal->findChild<QLabel *>(QStringLiteral("lblTitolo")))
                          title = label->text();
                      modal->close();
                  });
    QCOMPARE(title, QStringLiteral("Applicazione Emissione Preventivi."));
    // Closing the help leaves the year window on screen.
    QVERIFY(window.isVisible());
}

void TestYearWindow::shots()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmMenuPreventivi window;
    window.show();
    WindowShot::keepAtScreenSizes(&window, QStringLiteral("TfrmMenuPreventivi"));
}

QTEST_MAIN(TestYearWindow)
#include "tst_yearwindow.moc"
