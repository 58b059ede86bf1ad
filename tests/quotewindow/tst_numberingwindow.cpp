/*
 * Tests TfrmNumerazione, which edits the starting quote number kept as Inizio in section
 * [Numerazione Preventivi] of Taccuino.ini in the test folder. Only after setMode("preventivi"),
 * which run() also sets, does the window read and write that key; without it the field shows 1 and
 * Applica writes nothing. The field accepts up to five digits and normalises when left: leading
 * zeros drop and empty becomes 1. Applica rewrites just the Inizio line, keeping every other byte,
 * while Annulla writes nothing. When the file cannot be read, the field stays empty after a
 * warning, and Applica refuses to write until a number is typed.
 */
#include "FakePlatform.h"
#include "TestFolder.h"
#include "UnreadableFile.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "quotes/TfrmNumerazione.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Settings file name relative to the test folder.
const QString kIni = QStringLiteral("Taccuino.ini");

// A settings file as a user's installation holds it: issuer data, a comment, the numbering keys
// with the year flag set by hand, and a section of someone else's.
const QByteArray kFixture = "[Ditta Emittente]\r\n"
                            "Nome=Rossi S.r.l.\r\n"
                            "Aliquota Iva=22\r\n"
                            "\r\n"
                            "; numerazione impostata a mano\r\n"
                            "[Numerazione Preventivi]\r\n"
                            "Inizio=3\r\n"
                            "Indicazione Anno Solare=S\xEC\r\n"
                            "\r\n"
                            "[Altro]\r\n"
                            "Chiave=valore\r\n";

} // namespace

class TestNumberingWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { WindowTestKit::useProgramLook(); }
    void showsTheStoredStart_data();
    void showsTheStoredStart();
    void applyStoresTheNormalisedStart_data();
    void applyStoresTheNormalisedStart();
    void applyKeepsEveryOtherLine();
    void annullaWritesNothing();
    void enterGoesToApplicaAndLeavingNormalises();
    void otherModesLeaveTheSettingAlone();
    void writeFailureWarnsAndKeepsTheWindow();
    void anUnreadableStartIsNotShownAsOne_data();
    void anUnreadableStartIsNotShownAsOne();
    void runOpensInQuoteMode();

private:
    // The three controls every test drives, looked up once by object name.
    struct Controls
    {
        QLineEdit *inizio;
        QPushButton *applica;
        QPushButton *annulla;
    };
    static Controls controls(TfrmNumerazione &window);
};

TestNumberingWindow::Controls TestNumberingWindow::controls(TfrmNumerazione &window)
{
    Controls c{window.findChild<QLineEdit *>(QStringLiteral("txtInizio")),
               window.findChild<QPushButton *>(QStringLiteral("btnApplica")),
               window.findChild<QPushButton *>(QStringLiteral("btnAnnulla"))};
    // Any missing control aborts the run instead of dereferencing null.
    if (!c.inizio || !c.applica || !c.annulla)
        qFatal("numbering window controls missing");
    return c;
}

void TestNumberingWindow::showsTheStoredStart_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("shown");
    // No file shows 1, a stored 0 stays 0 rather than the default, and an empty value shows 1.
    QTest::newRow("no file") << QByteArray() << QStringLiteral("1");
    QTest::newRow("stored 50") << QByteArray("[Numerazione Preventivi]\r\nInizio=50\r\n")
                               << QStringLiteral("50");
    QTest::newRow("stored 0") << QByteArray("[Numerazione Preventivi]\r\nInizio=0\r\n")
                              << QStringLiteral("0");
    QTest::newRow("empty value") << QByteArray("[Numerazione Preventivi]\r\nInizio=\r\n")
                                 << QStringLiteral("1");
    // Section and key match in any case, with spaces around "=" and LF line endings.
    QTest::newRow("other case, LF") << QByteArray("[numerazione preventivi]\ninizio = 12\n")
                                    << QStringLiteral("12");
}

void TestNumberingWindow::showsTheStoredStart()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, shown);
    TestFolder folder;
    FakePlatform platform;
    if (!ini.isEmpty())
        folder.write(kIni, ini);
    TfrmNumerazione window;
    window.setMode(QStringLiteral("preventivi"));
    window.show();
    QCOMPARE(controls(window).inizio->text(), shown);
    // Five characters is what allows the largest row, 99999.
    QCOMPARE(controls(window).inizio->maxLength(), 5);
}

void TestNumberingWindow::applyStoresTheNormalisedStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << QStringLiteral("50") << QStringLiteral("50");
    // Typed "007" is stored as 7 and an emptied field as 1.
    QTest::newRow("leading zeros") << QStringLiteral("007") << QStringLiteral("7");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("emptied") << QString() << QStringLiteral("1");
    QTest::newRow("largest") << QStringLiteral("99999") << QStringLiteral("99999");
}

void TestNumberingWindow::applyStoresTheNormalisedStart()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestFolder folder;
    FakePlatform platform;
    TfrmNumerazione window;
    window.setMode(QStringLiteral("preventivi"));
    window.show();
    const Controls c = controls(window);
    c.inizio->clear();
    QTest::keyClicks(c.inizio, typed);
    c.applica->click();

    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    QCOMPARE(platform.messages.shown.size(), 0);
    // Without a file beforehand, the written file holds only the section and key, with CRLF
    // endings.
    QCOMPARE(folder.read(kIni),
             QByteArray("[Numerazione Preventivi]\r\nInizio=" + stored.toLatin1() + "\r\n"));
}

void TestNumberingWindow::applyKeepsEveryOtherLine()
{
    TestFolder folder;
    FakePlatform platform;
    folder.write(kIni, kFixture);
    TfrmNumerazione window;
    window.setMode(QStringLiteral("preventivi"));
    window.show();
    const Controls c = controls(window);
    QCOMPARE(c.inizio->text(), QStringLiteral("3"));
    c.inizio->setText(QStringLiteral("50"));
    c.applica->click();

    QByteArray expected = kFixture;
    // Expected file: the fixture with only the Inizio line changed from 3 to 50.
    expected.replace("Inizio=3\r\n", "Inizio=50\r\n");
    QCOMPARE(folder.read(kIni), expected);
}

void TestNumberingWindow::annullaWritesNothing()
{
    TestFolder folder;
    FakePlatform platform;
    folder.write(kIni, kFixture);
    {
        TfrmNumerazione window;
        window.setMode(QStringLiteral("preventivi"));
        window.show();
        controls(window).inizio->setText(QStringLiteral("50"));
        controls(window).annulla->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!window.isVisible());
    }
    // Annulla leaves the fixture byte-identical even after the field was edited.
    QCOMPARE(folder.read(kIni), kFixture);

    // Without a settings file, cancelling does not create one.
    TestFolder empty;
    TfrmNumerazione window;
    window.setMode(QStringLiteral("preventivi"));
    window.show();
    controls(window).annulla->click();
    QVERIFY(!empty.exists(kIni));
}

void TestNumberingWindow::enterGoesToApplicaAndLeavingNormalises()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmNumerazione window;
    window.setMode(QStringLiteral("preventivi"));
    // Shown active so focus can be checked; the field starts focused.
    WindowTestKit::showActive(&window);
    const Controls c = controls(window);
    QVERIFY(c.inizio->hasFocus());

    c.inizio->clear();
    // Letters, the comma and the minus are refused, leaving "007".
    QTest::keyClicks(c.inizio, QStringLiteral("0a0,7-"));
    QCOMPARE(c.inizio->text(), QStringLiteral("007"));
    // Return moves focus to Applica without applying: the field is normalised to 7 and no file is
    // written yet.
    QTest::keyClick(c.inizio, Qt::Key_Return);
    QVERIFY(c.applica->hasFocus());
    QVERIFY(window.isVisible());
    QCOMPARE(c.inizio->text(), QStringLiteral("7"));
    QVERIFY(!folder.exists(kIni));

    // Emptied and left by Tab: back to 1.
    c.inizio->setFocus();
    c.inizio->clear();
    // An emptied field left by Tab becomes 1.
    QTest::keyClick(c.inizio, Qt::Key_Tab);
    QVERIFY(!c.inizio->hasFocus());
    QCOMPARE(c.inizio->text(), QStringLiteral("1"));

    // Enter on the focused button applies.
    c.applica->setFocus();
    // Return on the focused Applica accepts and writes the normalised 1.
    QTest::keyClick(c.applica, Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(folder.read(kIni), QByteArray("[Numerazione Preventivi]\r\nInizio=1\r\n"));
}

void TestNumberingWindow::otherModesLeaveTheSettingAlone()
{
    TestFolder folder;
    FakePlatform platform;
    folder.write(kIni, kFixture);
    // No setMode: the stored 3 is not shown, and Applica closes without touching the file.
    TfrmNumerazione window;
    window.show();
    const Controls c = controls(window);
    QCOMPARE(c.inizio->text(), QStringLiteral("1"));
    c.inizio->setText(QStringLiteral("80"));
    c.applica->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(folder.read(kIni), kFixture);
}

void TestNumberingWindow::writeFailureWarnsAndKeepsTheWindow()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmNumerazione window;
    window.setMode(QStringLiteral("preventivi"));
    window.show();
    // A folder where the settings file should be, once the start was read: nothing can be written.
    QVERIFY(QDir(folder.path()).mkdir(kIni));
    const Controls c = controls(window);
    c.inizio->setText(QStringLiteral("50"));
    c.applica->click();

    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Warning);
    QVERIFY(platform.messages.shown[0].text.startsWith(QStringLiteral("Attenzione: ")));
    QVERIFY(platform.messages.shown[0].text.contains(QStringLiteral("Taccuino.ini")));
    QVERIFY(window.isVisible());
    // After the warning naming Taccuino.ini the window stays open and the typed 50 is kept.
    QCOMPARE(c.inizio->text(), QStringLiteral("50"));
    QVERIFY(QFileInfo(folder.file(kIni)).isDir());
}

void TestNumberingWindow::anUnreadableStartIsNotShownAsOne_data()
{
    // Rows, one per way the file can be unreadable, come from UnreadableFile.
    UnreadableFile::addRows();
}

void TestNumberingWindow::anUnreadableStartIsNotShownAsOne()
{
    QFETCH(UnreadableFile::Cause, cause);
    // For the Folder cause the path itself is a directory and unchanged() checks it still is; for
    // the other causes the fixture is written first and must stay byte-identical.
    const bool folderInPlace = cause == UnreadableFile::Cause::Folder;
    TestFolder folder;
    FakePlatform platform;
    if (!folderInPlace)
        folder.write(kIni, kFixture);
    TfrmNumerazione window;
    window.setMode(QStringLiteral("preventivi"));
    {
        // The file is unreadable only while the window shows and reads the start; after the block
        // a write can succeed again, except for the Folder cause, where the path stays a
        // directory.
        UnreadableFile::Scope unreadable(cause, folder.file(kIni));
        WindowTestKit::showActive(&window);
    }
    const Controls c = controls(window);
    // The unread start shows as an empty field, with one warning naming the file and the cause's
    // reason.
    QCOMPARE(c.inizio->text(), QString());
    QCOMPARE(platform.messages.shown.size(), 1);
    const ShownMessage told = platform.messages.shown[0];
    QCOMPARE(told.kind, MessageKind::Warning);
    QVERIFY2(told.text.startsWith(QStringLiteral("Attenzione: ")) &&
                 told.text.contains(QStringLiteral("Taccuino.ini")) &&
                 told.text.contains(UnreadableFile::reason(cause)),
             qPrintable(told.text));
    const auto unchanged = [&] {
        return folderInPlace ? QFileInfo(folder.file(kIni)).isDir() : folder.read(kIni) == kFixture;
    };

    // Applied untouched (the click leaves the field, which makes it 1), or after typing a digit and
    // taking it back: no number was chosen, so none is written and the window stays.
    QTest::mouseClick(c.applica, Qt::LeftButton);
    // Each refused Applica adds one message; the second refusal repeats the first one's text.
    QCOMPARE(platform.messages.shown.size(), 2);
    QVERIFY(window.isVisible());
    QVERIFY(unchanged());
    c.inizio->setFocus();
    c.inizio->selectAll();
    QTest::keyClick(c.inizio, Qt::Key_5);
    QTest::keyClick(c.inizio, Qt::Key_Backspace);
    QTest::mouseClick(c.applica, Qt::LeftButton);
    QCOMPARE(platform.messages.shown.size(), 3);
    QCOMPARE(platform.messages.shown[2].text, platform.messages.shown[1].text);
    QVERIFY(window.isVisible());
    QVERIFY(unchanged());

    // A number typed is the user's choice: written where the file reads again, refused where not.
    c.inizio->setFocus();
    c.inizio->selectAll();
    QTest::keyClicks(c.inizio, QStringLiteral("50"));
    QTest::mouseClick(c.applica, Qt::LeftButton);
    // For the Folder cause the typed 50 cannot be written: a fourth message about saving the
    // start, and the window stays.
    if (folderInPlace) {
        QCOMPARE(platform.messages.shown.size(), 4);
        QVERIFY(platform.messages.shown[3].text.contains(QStringLiteral("salvare il numero iniziale")));
        QVERIFY(window.isVisible());
        QVERIFY(unchanged());
        return;
    }
    // Otherwise no further message appears, the dialog accepts, and only the Inizio line changes
    // from 3 to 50.
    QCOMPARE(platform.messages.shown.size(), 3);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QByteArray expected = kFixture;
    expected.replace("Inizio=3\r\n", "Inizio=50\r\n");
    QCOMPARE(folder.read(kIni), expected);
}

void TestNumberingWindow::runOpensInQuoteMode()
{
    TestFolder folder;
    FakePlatform platform;
    folder.write(kIni, kFixture);
    QString title, shown;
    // run(nullptr) opens the window modally; the handler records its title and the stored 3, then
    // applies 50.
    WindowTestKit::withNextModal([] { TfrmNumerazione::run(nullptr); },
                                 [&](QDialog *dialog) {
                                     auto *window = qobject_cast<TfrmNumerazione *>(dialog);
                                     QVERIFY(window);
                                     title = window->windowTitle();
                                     shown = controls(*window).inizio->text();
                                     WindowShot::keep(window, QStringLiteral("TfrmNumerazione"));
                                     controls(*window).inizio->setText(QStringLiteral("50"));
                                     controls(*window).applica->click();
                                 });

    // The title starts with a space, and the comparison keeps it.
    QCOMPARE(title, QStringLiteral(" Impostazione inizio numerazione preventivi"));
    QCOMPARE(shown, QStringLiteral("3"));
    QVERIFY(folder.read(kIni).contains("Inizio=50\r\n"));
}

QTEST_MAIN(TestNumberingWindow)
#include "tst_numberingwindow.moc"
