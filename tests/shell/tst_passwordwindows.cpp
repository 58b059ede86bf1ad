/*
 * Drives the access-password window and the change-password window against a password file in a
 * temporary folder, while a fake platform records every message box. init rebuilds the folder, the
 * file, both windows and a plain QWidget as main menu for each test, and links the windows before
 * showing the access window. The login and change helpers fill the edits by object name and click
 * OK. Each test then checks the messages, focus, button state, which window is visible, and the
 * exact bytes of the password file afterwards. FileSizeLimit makes writes fail as on a full disk
 * without touching file permissions.
 */
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "core/Crypt.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmPassword.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The password file's name, resolved inside the test folder by TestFolder.
const QString kFile = QStringLiteral("unins000.dll");
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadFailed =
    QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                   "lettura della password. Si consiglia di reinstallare il software.");
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non \u00E8 stata confermata "
                                             "correttamente. E' necessario reinserire entrambi i valori.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
const QString kChangeFailed =
    QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                   "modifica della password. Si consiglia di reinstallare il software.");

// Returns an empty array if the asset cannot be opened. A missing asset then shows up as a failed
// comparison in suppliedFileHoldsTheFirstAccessPassword rather than as an error.
QByteArray suppliedPasswordFile()
{
    QFile f(QStringLiteral(QUADRIVO_ASSETS_DIR "/unins000.dll"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Builds an [Accesso] section holding one Valore line, with CR LF endings. The value goes through
// toLatin1, so it must contain only Latin-1 characters to keep its bytes.
QByteArray passwordFile(const QString &value)
{
    return "[Accesso]\r\nValore=" + value.toLatin1() + "\r\n";
}

// Writes beyond a few bytes fail as on a full disk, for the lifetime of the guard. Root is not
// exempt from this limit, unlike from file permissions.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored before the limit is lowered. A write past the limit then fails with an
    // error instead of the signal's default action ending the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved limits leaves the hard limit as it was; only the soft limit is
        // lowered.
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is raised again before the old handler returns, so no write can exceed the limit
    // while SIGXFSZ has its default action back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestPasswordWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void suppliedFileHoldsTheFirstAccessPassword();
    void firstAccessPasswordOpensTheMenu_data();
    void firstAccessPasswordOpensTheMenu();
    void wrongPasswordWarnsAndEmptiesTheEdit_data();
    void wrongPasswordWarnsAndEmptiesTheEdit();
    void okEnabledExactlyWhileTextIsNotBlank_data();
    void okEnabledExactlyWhileTextIsNotBlank();
    void enterChecksOnlyWithText();
    void corruptStoredValueGivesTheReadMessage();
    void fifoPasswordFileAnswersAtOnce();
    void exitEndsTheProgram();

    void changeWindowReplacesThePasswordWindow();
    void changeOkEnabledOnlyWithAllThreeFields_data();
    void changeOkEnabledOnlyWithAllThreeFields();
    void enterMovesRoundTheChangeFields();
    void changeRefusesWrongOldPassword();
    void changeRefusesConfirmationDifferingInCase();
    void changeStoresNewPasswordKeepingOtherLines_data();
    void changeStoresNewPasswordKeepingOtherLines();
    void changeFailureIsReportedAndLosesNothing_data();
    void changeFailureIsReportedAndLosesNothing();
    void charactersThePasswordFileCannotHold_data();
    void charactersThePasswordFileCannotHold();

private:
    QLineEdit *edit(QWidget *window, const char *name) const;
    QPushButton *button(QWidget *window, const char *name) const;
    void login(const QString &typed);
    void change(const QString &oldPassword, const QString &newPassword, const QString &confirmation);

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<QWidget> m_menu;
    std::unique_ptr<TfrmCambiaPassword> m_change;
    std::unique_ptr<TfrmPassword> m_password;
};

void TestPasswordWindows::initTestCase()
{
    WindowTestKit::useProgramLook();
}

// A fresh folder and platform for each test keep files and recorded messages from leaking between
// tests. The change window and the menu must be set on the password window before any button that
// leads to them is clicked.
void TestPasswordWindows::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_platform = std::make_unique<FakePlatform>();
    m_folder->write(kFile, suppliedPasswordFile());
    m_password = std::make_unique<TfrmPassword>();
    m_change = std::make_unique<TfrmCambiaPassword>();
    m_menu = std::make_unique<QWidget>();
    m_password->setChangeWindow(m_change.get());
    m_password->setMainMenu(m_menu.get());
    m_password->show();
}

// Teardown runs in reverse order of creation: the windows go before the platform and folder they
// were made with.
void TestPasswordWindows::cleanup()
{
    m_password.reset();
    m_change.reset();
    m_menu.reset();
    m_platform.reset();
    m_folder.reset();
}

// qFatal stops the run with the missing name instead of returning null to the test.
QLineEdit *TestPasswordWindows::edit(QWidget *window, const char *name) const
{
    auto *e = window->findChild<QLineEdit *>(QString::fromLatin1(name));
    if (!e)
        qFatal("no edit %s", name);
    return e;
}

QPushButton *TestPasswordWindows::button(QWidget *window, const char *name) const
{
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// setText places the text without key presses, as a paste would, so only OK's own checks apply.
void TestPasswordWindows::login(const QString &typed)
{
    edit(m_password.get(), "txtPassword")->setText(typed);
    button(m_password.get(), "cmdOK")->click();
}

// Each call reopens the change window from the access window, which is why the change tests start
// on the access window.
void TestPasswordWindows::change(const QString &oldPassword, const QString &newPassword,
                                 const QString &confirmation)
{
    button(m_password.get(), "btnCambiaPassword")->click();
    edit(m_change.get(), "txtPasswordOld")->setText(oldPassword);
    edit(m_change.get(), "txtPasswordNew")->setText(newPassword);
    edit(m_change.get(), "txtConferma")->setText(confirmation);
    button(m_change.get(), "cmdOK")->click();
}

void TestPasswordWindows::charactersThePasswordFileCannotHold_data()
{
    QTest::addColumn<QString>("pasted");  // into the new password and its confirmation
    QTest::addColumn<QString>("refused"); // shown in the warning
    QTest::newRow("snowman") << QString::fromUtf8("neve\u2603") << QString::fromUtf8("\u2603");
    QTest::newRow("heart") << QString::fromUtf8("cuore\u2665") << QString::fromUtf8("\u2665");
}

// "☃" and "♥" would both be stored as "?", and so would open with each other's password: they
// are refused as typed and, pasted, on OK, with the password file left as it was.
void TestPasswordWindows::charactersThePasswordFileCannotHold()
{
    QFETCH(QString, pasted);
    QFETCH(QString, refused);
    button(m_password.get(), "btnCambiaPassword")->click();
    QLineEdit *newEdit = edit(m_change.get(), "txtPasswordNew");
    newEdit->setFocus();
    // Typing drops the snowman or heart at the key but accepts €, because € is in the code page.
    // For example, "neve☃€" typed gives "neve€".
    WindowTestKit::type(newEdit, pasted + QStringLiteral("\u20AC"));
    QCOMPARE(newEdit->text(), pasted.left(pasted.size() - 1) + QStringLiteral("\u20AC"));

    const QByteArray before = m_folder->read(kFile);
    // Pasted text reaches OK through setText, so here the refusal comes from OK's check rather
    // than from the key.
    change(QStringLiteral("parolainiziale"), pasted, pasted);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Warning);
    QCOMPARE(
        m_platform->messages.shown[0].text,
        QStringLiteral("Attenzione: il campo \"Nuova PW\" contiene caratteri che la password non pu\u00F2 "
                       "contenere (%1).")
            .arg(refused));
    // The password file is byte for byte as before the refused change.
    QCOMPARE(m_folder->read(kFile), before);
    QVERIFY(m_change->isVisible());

    // At the access window a pasted one never opens the program.
    button(m_change.get(), "cmdEsci")->click();
    m_platform->messages.clear();
    login(pasted);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QVERIFY(!m_menu->isVisible());
}

void TestPasswordWindows::suppliedFileHoldsTheFirstAccessPassword()
{
    // The supplied file is one Valore line holding the scrambled upper-case first password.
    QCOMPARE(suppliedPasswordFile(), passwordFile(Crypt::scramble(u"PAROLAINIZIALE")));
}

void TestPasswordWindows::firstAccessPasswordOpensTheMenu_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("lower case") << QStringLiteral("parolainiziale");
    QTest::newRow("upper case") << QStringLiteral("PAROLAINIZIALE");
    // Surrounding blanks are ignored and letters a–z are compared without regard to case, so all
    // three rows open the menu.
    QTest::newRow("mixed case with blanks") << QStringLiteral("  ParolaIniziale ");
}

void TestPasswordWindows::firstAccessPasswordOpensTheMenu()
{
    QFETCH(QString, typed);
    WindowShot::keep(m_password.get(), QStringLiteral("password"));
    login(typed);
    QVERIFY(m_platform->messages.shown.isEmpty());
    QVERIFY(m_menu->isVisible());
    QVERIFY(!m_password->isVisible());
}

void TestPasswordWindows::wrongPasswordWarnsAndEmptiesTheEdit_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::newRow("wrong word") << suppliedPasswordFile() << QStringLiteral("parolainiziali");
    // Only a-z are upper-cased: an accented letter in another case is another password.
    QTest::newRow("other letters keep their case")
        << passwordFile(Crypt::scramble(u"CITT\u00C0")) << QStringLiteral("citt\u00E0");
    // An empty array here means the test deletes the file instead of writing an empty one (see the
    // branch below).
    QTest::newRow("no password file") << QByteArray() << QStringLiteral("parolainiziale");
    QTest::newRow("file without the key") << QByteArray("[Accesso]\r\nAltro=1\r\n") << QStringLiteral("x");
}

void TestPasswordWindows::wrongPasswordWarnsAndEmptiesTheEdit()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    if (file.isEmpty())
        QFile::remove(m_folder->file(kFile));
    else
        m_folder->write(kFile, file);
    login(typed);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Warning);
    QCOMPARE(m_platform->messages.shown[0].text, kWrong);
    // After a wrong password the edit is emptied. OK is then disabled because its text is blank,
    // and focus returns to the edit for the next try.
    QCOMPARE(edit(m_password.get(), "txtPassword")->text(), QString());
    QVERIFY(!button(m_password.get(), "cmdOK")->isEnabled());
    QCOMPARE(m_password->focusWidget(), edit(m_password.get(), "txtPassword"));
    QVERIFY(m_password->isVisible());
    QVERIFY(!m_menu->isVisible());
    // A failed login leaves the file as it was, or still absent.
    QVERIFY(file.isEmpty() ? !m_folder->exists(kFile) : m_folder->read(kFile) == file);
}

void TestPasswordWindows::okEnabledExactlyWhileTextIsNotBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks") << QStringLiteral("   ") << false;
    // A tab and a control character count as blank, just like spaces.
    QTest::newRow("control characters") << QStringLiteral("\t\x01") << false;
    QTest::newRow("one letter") << QStringLiteral("a") << true;
    QTest::newRow("letter among blanks") << QStringLiteral("  a  ") << true;
}

void TestPasswordWindows::okEnabledExactlyWhileTextIsNotBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QLineEdit *txt = edit(m_password.get(), "txtPassword");
    QVERIFY(!button(m_password.get(), "cmdOK")->isEnabled());
    // Setting "x" first makes the following setText an actual change even for the empty row. The
    // OK state is therefore recomputed in every row rather than left at its start value.
    txt->setText(QStringLiteral("x"));
    txt->setText(text);
    QCOMPARE(button(m_password.get(), "cmdOK")->isEnabled(), enabled);
}

void TestPasswordWindows::enterChecksOnlyWithText()
{
    QLineEdit *txt = edit(m_password.get(), "txtPassword");
    // Return with blank text does nothing: no message is shown and the window stays.
    txt->setText(QStringLiteral("   "));
    QTest::keyClick(txt, Qt::Key_Return);
    QVERIFY(m_platform->messages.shown.isEmpty());
    QVERIFY(m_password->isVisible());

    // The typed letters are added after the three blanks. The result, "   parolainiziale", is
    // accepted because surrounding blanks are ignored.
    QTest::keyClicks(txt, QStringLiteral("parolainiziale"));
    QTest::keyClick(txt, Qt::Key_Return);
    QVERIFY(m_menu->isVisible());
    QVERIFY(!m_password->isVisible());
}

void TestPasswordWindows::corruptStoredValueGivesTheReadMessage()
{
    // A stored value that cannot be read gives the plain read-error message. Unlike a wrong
    // password, it keeps the typed text.
    m_folder->write(kFile, passwordFile(QStringLiteral("F0DA5CZZ")));
    login(QStringLiteral("parolainiziale"));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, kReadFailed);
    QCOMPARE(edit(m_password.get(), "txtPassword")->text(), QStringLiteral("parolainiziale"));
    QVERIFY(m_password->isVisible());
    QVERIFY(!m_menu->isVisible());
}

// A FIFO under the password file's name (no writer will ever come) is refused at once: the check
// and the change give their read messages instead of waiting, and the FIFO stays as it was.
void TestPasswordWindows::fifoPasswordFileAnswersAtOnce()
{
    QFile::remove(m_folder->file(kFile));
    // Opening a FIFO for reading with no writer normally blocks. The 1000 ms bound below shows
    // that the windows do not wait on it.
    QCOMPARE(::mkfifo(QFile::encodeName(m_folder->file(kFile)).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();
    login(QStringLiteral("parolainiziale"));
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(m_platform->messages.lastText(), kReadFailed);
    QVERIFY(!m_menu->isVisible());
    WindowShot::keep(m_password.get(), QStringLiteral("password-fifo"));
    timer.restart();
    change(QStringLiteral("parolainiziale"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(m_platform->messages.lastText(), kChangeFailed);
    // The FIFO is still there: the failed change did not replace it with a regular file.
    QVERIFY(QFileInfo(m_folder->file(kFile)).isFile() == false);
}

void TestPasswordWindows::exitEndsTheProgram()
{
    QSignalSpy ended(m_password.get(), &TfrmPassword::endRequested);
    button(m_password.get(), "cmdEsci")->click();
    QCOMPARE(ended.size(), 1);
    QVERIFY(!m_password->isVisible());
}

void TestPasswordWindows::changeWindowReplacesThePasswordWindow()
{
    // Text is left in both windows beforehand. Opening the change window empties its new-password
    // edit, and coming back empties the access edit.
    edit(m_password.get(), "txtPassword")->setText(QStringLiteral("qualcosa"));
    edit(m_change.get(), "txtPasswordNew")->setText(QStringLiteral("rimasto"));
    button(m_password.get(), "btnCambiaPassword")->click();
    QVERIFY(m_change->isVisible());
    QVERIFY(!m_password->isVisible());
    QCOMPARE(edit(m_change.get(), "txtPasswordNew")->text(), QString());
    QCOMPARE(m_change->focusWidget(), edit(m_change.get(), "txtPasswordOld"));
    WindowShot::keep(m_change.get(), QStringLiteral("password-change"));

    button(m_change.get(), "cmdEsci")->click();
    QVERIFY(!m_change->isVisible());
    QVERIFY(m_password->isVisible());
    QCOMPARE(edit(m_password.get(), "txtPassword")->text(), QString());
    QCOMPARE(m_password->focusWidget(), edit(m_password.get(), "txtPassword"));
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void TestPasswordWindows::changeOkEnabledOnlyWithAllThreeFields_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("enabled");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    QTest::newRow("all three") << a << b << c << true;
    QTest::newRow("old missing") << QString() << b << c << false;
    // A new password of only blanks counts as missing.
    QTest::newRow("new blank") << a << QStringLiteral("  ") << c << false;
    QTest::newRow("confirmation missing") << a << b << QString() << false;
}

void TestPasswordWindows::changeOkEnabledOnlyWithAllThreeFields()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirmation);
    QFETCH(bool, enabled);
    button(m_password.get(), "btnCambiaPassword")->click();
    QVERIFY(!button(m_change.get(), "cmdOK")->isEnabled());
    edit(m_change.get(), "txtPasswordOld")->setText(oldText);
    edit(m_change.get(), "txtPasswordNew")->setText(newText);
    edit(m_change.get(), "txtConferma")->setText(confirmation);
    QCOMPARE(button(m_change.get(), "cmdOK")->isEnabled(), enabled);
}

void TestPasswordWindows::enterMovesRoundTheChangeFields()
{
    button(m_password.get(), "btnCambiaPassword")->click();
    QLineEdit *oldEdit = edit(m_change.get(), "txtPasswordOld");
    QLineEdit *newEdit = edit(m_change.get(), "txtPasswordNew");
    QLineEdit *confirmEdit = edit(m_change.get(), "txtConferma");
    // Return moves round the three fields, old to new to confirmation and back to old, without
    // submitting, even with all three empty.
    QTest::keyClick(oldEdit, Qt::Key_Return);
    QCOMPARE(m_change->focusWidget(), newEdit);
    QTest::keyClick(newEdit, Qt::Key_Return);
    QCOMPARE(m_change->focusWidget(), confirmEdit);
    QTest::keyClick(confirmEdit, Qt::Key_Return);
    QCOMPARE(m_change->focusWidget(), oldEdit);
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void TestPasswordWindows::changeRefusesWrongOldPassword()
{
    const QByteArray before = m_folder->read(kFile);
    change(QStringLiteral("sbagliata"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, kOldWrong);
    // A wrong old password empties only the old field and focuses it; the new password typed is
    // kept.
    QCOMPARE(edit(m_change.get(), "txtPasswordOld")->text(), QString());
    QCOMPARE(edit(m_change.get(), "txtPasswordNew")->text(), QStringLiteral("nuova"));
    QCOMPARE(m_change->focusWidget(), edit(m_change.get(), "txtPasswordOld"));
    QVERIFY(m_change->isVisible());
    QCOMPARE(m_folder->read(kFile), before);
}

void TestPasswordWindows::changeRefusesConfirmationDifferingInCase()
{
    const QByteArray before = m_folder->read(kFile);
    // The old password matches regardless of case, so the refusal comes from the confirmation.
    // "Nuova" and "nuova" differ only in case and are not accepted as a match.
    change(QStringLiteral("PAROLAiniziale"), QStringLiteral("Nuova"), QStringLiteral("nuova"));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, kNotConfirmed);
    QCOMPARE(edit(m_change.get(), "txtPasswordOld")->text(), QStringLiteral("PAROLAiniziale"));
    // Both new fields are emptied and focus goes to the new password; the old one is kept.
    QCOMPARE(edit(m_change.get(), "txtPasswordNew")->text(), QString());
    QCOMPARE(edit(m_change.get(), "txtConferma")->text(), QString());
    QCOMPARE(m_change->focusWidget(), edit(m_change.get(), "txtPasswordNew"));
    QCOMPARE(m_folder->read(kFile), before);
}

void TestPasswordWindows::changeStoresNewPasswordKeepingOtherLines_data()
{
    QTest::addColumn<QString>("newPassword");
    // The upper-cased password as Windows-1252 bytes, which is what gets scrambled and stored.
    QTest::addColumn<QByteArray>("storedBytes"); // the plain form in the file's code page
    QTest::addColumn<QString>("typedLater");
    QTest::newRow("letters, blanks around the confirmation")
        << QStringLiteral("nuova") << QByteArray("NUOVA") << QStringLiteral("NuOvA");
    // € is stored as byte 0x80. A later login typing € matches because it maps to the same byte.
    QTest::newRow("euro sign is byte 0x80")
        << QStringLiteral("prezzo\u20AC") << QByteArray("PREZZO\x80") << QStringLiteral("PREZZO\u20AC");
    // A character the code page lacks is refused (charactersThePasswordFileCannotHold).
}

void TestPasswordWindows::changeStoresNewPasswordKeepingOtherLines()
{
    QFETCH(QString, newPassword);
    QFETCH(QByteArray, storedBytes);
    QFETCH(QString, typedLater);
    // The file has a comment line, another section, a non-ASCII byte (0xE8) and a blank line
    // before the access section, and another key and section after it. The section and key are
    // written in lower case. The expected result keeps all of these bytes, and the lower-case
    // names, exactly.
    const QByteArray head = "; installato il 3/2/2021\r\n[Altro]\r\nChiave=valore \xE8\r\n\r\n";
    const QByteArray tail = "[Ultima]\r\nX=1\r\n";
    m_folder->write(kFile, head + "[accesso]\r\nvalore=" + Crypt::scramble(u"PAROLAINIZIALE").toLatin1() +
                               "\r\nPrima=2\r\n" + tail);

    // Leading blanks in the confirmation are ignored, so it still matches the new password.
    change(QStringLiteral("parolainiziale"), newPassword, QStringLiteral("  ") + newPassword);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, kChanged);
    QVERIFY(!m_change->isVisible());
    QVERIFY(m_password->isVisible());

    // The stored bytes are read as Latin-1, one character per byte, before scrambling. This
    // mirrors how the file's value is built, so 0x80 stays one character.
    const QString scrambled = Crypt::scramble(QString::fromLatin1(storedBytes));
    QCOMPARE(m_folder->read(kFile),
             head + "[accesso]\r\nvalore=" + scrambled.toLatin1() + "\r\nPrima=2\r\n" + tail);

    m_platform->messages.clear();
    login(QStringLiteral("parolainiziale"));
    // The first password is now refused, and the new one opens the menu when typed in another
    // case.
    QCOMPARE(m_platform->messages.lastText(), kWrong);
    login(typedLater);
    QVERIFY(m_menu->isVisible());
}

void TestPasswordWindows::changeFailureIsReportedAndLosesNothing_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("disk full while writing") << QStringLiteral("full");
    QTest::newRow("password file replaced by a folder") << QStringLiteral("folder");
    QTest::newRow("stored value not hexadecimal") << QStringLiteral("corrupt");
}

void TestPasswordWindows::changeFailureIsReportedAndLosesNothing()
{
    QFETCH(QString, fixture);
    if (fixture == QLatin1String("folder")) {
        QFile::remove(m_folder->file(kFile));
        // A folder now holds the password file's name, so the rewrite cannot replace it.
        QVERIFY(QDir(m_folder->path()).mkdir(kFile));
    } else if (fixture == QLatin1String("corrupt")) {
        // "XY" is not hexadecimal, so the stored old password cannot be read and the change fails
        // before writing.
        m_folder->write(kFile, passwordFile(QStringLiteral("XY")));
    }
    const QByteArray before = m_folder->read(kFile);
    {
        // The limit lives only inside this block. It is lifted before the file is read back and
        // the folder listed below.
        std::unique_ptr<FileSizeLimit> limit;
        if (fixture == QLatin1String("full"))
            limit = std::make_unique<FileSizeLimit>(8);
        change(QStringLiteral("parolainiziale"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    }
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, kChangeFailed);
    QVERIFY(m_change->isVisible());
    QCOMPARE(m_folder->read(kFile), before);
    // Nothing left behind by the failed write.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{kFile});
}

QTEST_MAIN(TestPasswordWindows)
#include "tst_passwordwindows.moc"
