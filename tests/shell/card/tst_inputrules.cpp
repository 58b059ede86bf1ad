// The key filters and text rules of card fields, on a bare edit: what typing keeps, what
// pasting keeps, and how upper-casing and trimming rewrite the text.
#include "WindowTestKit.h"
#include "shell/card/KeyFilters.h"
#include "shell/card/TextRuleWatcher.h"

#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace WindowTestKit;

Q_DECLARE_METATYPE(KeyRule)
Q_DECLARE_METATYPE(TextRules)

namespace {

// A window with the edit under test and a second edit to move the focus to.
struct Host
{
    QWidget window;
    QLineEdit *edit = new QLineEdit;
    QLineEdit *other = new QLineEdit;

    Host(KeyRule keys, TextRules rules = {})
    {
        auto *l = new QVBoxLayout(&window);
        l->addWidget(edit);
        l->addWidget(other);
        if (KeyFilter *f = KeyFilter::create(keys, edit))
            edit->installEventFilter(f);
        if (rules)
            new TextRuleWatcher(edit, edit, rules, edit);
        showActive(&window);
        edit->setFocus();
    }
};

// Every character the Restricted rule refuses, in one string; typed key by key under that rule,
// none of them should stay.
const QString kRefusedByRestricted = QString::fromUtf8(
    "&/"
    "<>\u00A3\u00B0\u00C0\u00C1\u00C2\u00C4\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE\u00CF\u00D1\u00D2"
    "\u00D3\u00D4\u00D6\u00D9\u00DA\u00DB\u00DC\u00E0\u00E1\u00E2\u00E4\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC"
    "\u00ED\u00EE\u00EF\u00F1\u00F2\u00F3\u00F4\u00F6\u00F9\u00FA\u00FB\u00FC");

} // namespace

class TestInputRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row types a string key by key into an edit guarded by one key rule and gives the text
    // that should remain.
    void typedKeys_data()
    {
        QTest::addColumn<KeyRule>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // clang-format off
        QTest::newRow("digits only") << KeyRule::Digits << "a1-2 3,4" << "1234";
        QTest::newRow("digits and comma") << KeyRule::DigitsComma << "1a,5.-" << "1,5";
        // Under DigitsComma a typed dot is turned into the comma, but only while the text holds no
        // comma yet: "1.5.2" keeps its first dot as the comma and drops the second, giving "1,52".
        QTest::newRow("a dot is typed as the comma") << KeyRule::DigitsComma << "19.90" << "19,90";
        QTest::newRow("a second dot is ignored") << KeyRule::DigitsComma << "1.5.2" << "1,52";
        QTest::newRow("a dot after a comma is ignored") << KeyRule::DigitsComma << "12,5.0" << "12,50";
        QTest::newRow("a leading dot") << KeyRule::DigitsComma << ".5" << ",5";
        // Digits has no comma to turn the dot into, so the dot is simply dropped.
        QTest::newRow("whole numbers still refuse the dot") << KeyRule::Digits << "1.5" << "15";
        QTest::newRow("restricted refuses its whole set") << KeyRule::Restricted << kRefusedByRestricted << "";
        const QString others = QString::fromUtf8("D'Angelo-Rossi \u00C3\u00C5\u00D5\u00E5 @.,+()\"");
        // Letters and signs outside the refused set pass unchanged, so the expected text is the
        // typed text itself.
        QTest::newRow("restricted keeps other letters and signs") << KeyRule::Restricted << others << others;
        QTest::newRow("restricted with ampersand")
            << KeyRule::RestrictedAmpersand << QString::fromUtf8("B&B \u00E8/\u00B0") << "B&B ";
        QTest::newRow("free keeps everything")
            << KeyRule::Free << QString::fromUtf8("&\u00E8\u00A3/") << QString::fromUtf8("&\u00E8\u00A3/");
        QTest::newRow("no typing") << KeyRule::NoTyping << "12ab" << "";
        // Even Free drops characters the archive cannot hold; here only three of the six typed
        // characters stay.
        QTest::newRow("free refuses what the archive cannot hold")
            << KeyRule::Free << QString::fromUtf8("\u0151x\u2713\u20AC\u0141\u2013") << QString::fromUtf8("x\u20AC\u2013");
        QTest::newRow("restricted refuses it too")
            << KeyRule::Restricted << QString::fromUtf8("a\u0151b") << "ab";
        // clang-format on
    }
    void typedKeys()
    {
        QFETCH(KeyRule, rule);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The Host gets no text rules, so only the key filter decides what stays.
        Host h(rule);
        type(h.edit, typed);
        QCOMPARE(h.edit->text(), kept);
    }

    // The keypad's decimal key, and a dot that replaces a selection holding the comma.
    void dotFromTheKeypadAndOverASelection()
    {
        Host h(KeyRule::DigitsComma);
        // A length of 6 lets the last step fill the edit exactly and show that the comma counts
        // against the limit.
        h.edit->setMaxLength(6);
        type(h.edit, QStringLiteral("12"));
        // The keypad's decimal key, sent with KeypadModifier, is treated like a typed dot; a
        // second one is refused because the text already holds a comma.
        QTest::keyClick(h.edit, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(h.edit, Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(h.edit->text(), QStringLiteral("12,5"));
        QTest::keyClick(h.edit, Qt::Key_Period, Qt::KeypadModifier);
        QCOMPARE(h.edit->text(), QStringLiteral("12,5"));

        // The selection starts at 2 and is 2 long, so it covers ",5"; the dot replacing it is
        // accepted because the selected comma goes with it, and "12,75" results.
        h.edit->setSelection(2, 2); // ",5"
        type(h.edit, QStringLiteral(".75"));
        QCOMPARE(h.edit->text(), QStringLiteral("12,75"));

        // The comma respects the edit's length like any typed key.
        h.edit->setText(QStringLiteral("123456"));
        // The text already has six characters, so the comma the dot would become does not fit and
        // nothing changes.
        type(h.edit, QStringLiteral("."));
        QCOMPARE(h.edit->text(), QStringLiteral("123456"));
    }

    void editingKeysStillWorkInDigitFields()
    {
        Host h(KeyRule::Digits);
        type(h.edit, QStringLiteral("12345"));
        // Two Left moves place the cursor between 3 and 4 in "12345"; Backspace and Delete remove
        // the digits on either side, and Right moves past 5, so 9 is added at the end.
        QTest::keyClick(h.edit, Qt::Key_Left);
        QTest::keyClick(h.edit, Qt::Key_Left);
        QTest::keyClick(h.edit, Qt::Key_Backspace); // removes 3
        QTest::keyClick(h.edit, Qt::Key_Delete);    // removes 4
        QTest::keyClick(h.edit, Qt::Key_Right);
        type(h.edit, QStringLiteral("9"));
        QCOMPARE(h.edit->text(), QStringLiteral("1259"));
    }

    void noTypingAlsoRefusesDeletion()
    {
        Host h(KeyRule::NoTyping);
        // setText goes around the key filter, so the edit has text for the refused Backspace and
        // Delete to act on.
        h.edit->setText(QStringLiteral("Marzo"));
        QTest::keyClick(h.edit, Qt::Key_Backspace);
        QTest::keyClick(h.edit, Qt::Key_Home);
        QTest::keyClick(h.edit, Qt::Key_Delete);
        QCOMPARE(h.edit->text(), QStringLiteral("Marzo"));
    }

    void pastedTextIsNotFiltered_data()
    {
        QTest::addColumn<KeyRule>("rule");
        // clang-format off
        QTest::newRow("digits") << KeyRule::Digits;
        QTest::newRow("restricted") << KeyRule::Restricted;
        QTest::newRow("restricted with ampersand") << KeyRule::RestrictedAmpersand;
        // clang-format on
    }
    void pastedTextIsNotFiltered()
    {
        QFETCH(KeyRule, rule);
        Host h(rule);
        // The clipboard text holds characters that these rules refuse when typed; after Ctrl+V all
        // of them stay, because the filter does not act on a paste.
        QApplication::clipboard()->setText(QString::fromUtf8("\u00E8/&x"));
        QTest::keyClick(h.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.edit->text(), QString::fromUtf8("\u00E8/&x"));
    }

    void rewriteOnChange_data()
    {
        QTest::addColumn<TextRules>("rules");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("upper only a-z, blanks kept")
            << TextRules(TextRuleSets::Upper) << QString::fromUtf8(" m\u00E8 x") << QString::fromUtf8(" M\u00E8 X");
        // Under TrimUpper the blanks inside the text go as well, so " it60 x" becomes "IT60X".
        QTest::newRow("trim and upper") << TextRules(TextRuleSets::TrimUpper) << " it60 x" << "IT60X";
        QTest::newRow("trim only") << TextRules(TextRuleSets::Trim) << " a@b.it " << "a@b.it";
        // clang-format on
    }
    void rewriteOnChange()
    {
        QFETCH(TextRules, rules);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Free keeps every key that can be stored, so only the text rules change what is shown.
        Host h(KeyRule::Free, rules);
        type(h.edit, typed);
        QCOMPARE(h.edit->text(), shown);
    }

    void pastedTextIsRewrittenToo()
    {
        // The paste gets past the Restricted filter, but the TrimUpper change rule still rewrites
        // the pasted text.
        Host h(KeyRule::Restricted, TextRuleSets::TrimUpper);
        QApplication::clipboard()->setText(QStringLiteral("  rssmra80a01h501u "));
        QTest::keyClick(h.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.edit->text(), QStringLiteral("RSSMRA80A01H501U"));
    }

    void upperCasingKeepsTheCursorWhereTheUserTypes()
    {
        Host h(KeyRule::Free, TextRuleSets::TrimUpper);
        type(h.edit, QStringLiteral("abc"));
        QTest::keyClick(h.edit, Qt::Key_Left);
        QTest::keyClick(h.edit, Qt::Key_Left);
        // After "abc" and two Left moves the cursor is at 1; typing x gives "axbc", which is
        // upper-cased to "AXBC", and the cursor stays at 2, just after the x, instead of jumping
        // to the end.
        type(h.edit, QStringLiteral("x"));
        QCOMPARE(h.edit->text(), QStringLiteral("AXBC"));
        QCOMPARE(h.edit->cursorPosition(), 2);
    }

    // Change rules act on every change, the program's too (a loaded record shows as Save stores
    // it); leave rules when the user leaves the field.
    void textRulesOnSettingAndLeaving_data()
    {
        QTest::addColumn<TextRules>("rules");
        QTest::addColumn<QString>("afterSetting");
        QTest::addColumn<QString>("afterLeaving");
        // clang-format off
        QTest::newRow("trim and upper, on change and on leaving")
            << TextRules(TextRuleSets::TrimUpperAlsoOnLeave) << "MI" << "MI";
        // On setting, only the upper-casing change rule runs, so the blanks stay; trimming comes
        // on leaving.
        QTest::newRow("upper on change, trim and upper on leaving (provinces)")
            << (TextRule::UpperOnChange | TextRule::TrimOnLeave | TextRule::UpperOnLeave) << " MI " << "MI";
        // With leave rules only, the text is left exactly as set until the focus goes elsewhere.
        QTest::newRow("only on leaving") << (TextRule::TrimOnLeave | TextRule::UpperOnLeave) << " mi " << "MI";
        QTest::newRow("only on change") << TextRules(TextRuleSets::TrimUpper) << "MI" << "MI";
        // Trim on change does not touch the case, and leaving adds nothing.
        QTest::newRow("trim only") << TextRules(TextRuleSets::Trim) << "mi" << "mi";
        QTest::newRow("no rules") << TextRules() << " mi " << " mi ";
        // clang-format on
    }
    void textRulesOnSettingAndLeaving()
    {
        QFETCH(TextRules, rules);
        Host h(KeyRule::Free, rules);
        // setText stands for the program's own change, so the change rules act on it just as they
        // do on typing.
        h.edit->setText(QStringLiteral(" mi ")); // as a loaded record sets it
        QTEST(h.edit->text(), "afterSetting");
        // Moving the focus to the second edit counts as leaving the field, so the leave rules run
        // here.
        h.other->setFocus();
        QTEST(h.edit->text(), "afterLeaving");
    }
};

// QTEST_MAIN creates the application object that the windows and the clipboard need, then runs
// each private slot with its data rows.
QTEST_MAIN(TestInputRules)
#include "tst_inputrules.moc"
