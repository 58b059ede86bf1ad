// What the later cards configure on the machinery, through a tiny card of our own: defaults,
// hidden fields, a card without Duplicate, its own message kinds and insert message, and the
// hooks around loading and saving.
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowTestKit.h"
#include "customers/ClientiRecord.h"
#include "shell/card/CardMessages.h"
#include "shell/card/CardOf.h"
#include "shell/card/CardSection.h"
#include "shell/card/CardWindow.h"
#include "warehouse/MagazzinoRecord.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace WindowTestKit;

namespace {

// A card binds only its own record's fields: another record's handle, or a bare index, does not
// compile.
template <class Section, class Handle> constexpr bool sectionTakes = requires(Section &s, Handle h)
{
    s.edit(h, QString());
};
// The positive case is asserted first, so the negative ones cannot pass just because the
// requires-expression itself is malformed.
static_assert(sectionTakes<CardSectionOf<Clienti::Field>, Clienti::Field>);
static_assert(!sectionTakes<CardSectionOf<Clienti::Field>, Magazzino::Field>);
static_assert(!sectionTakes<CardSectionOf<Clienti::Field>, int>);
template <class Section> constexpr bool editsByIndex = requires(Section &s)
{
    // Binding by a bare index through the untyped section does not compile either.
    s.addEdit(0, QString(), FieldOptions());
};
static_assert(!editsByIndex<CardSection>);

// The using-declarations make these CardOf members public in this struct, so the
// requires-expression below can call them from outside.
struct CustomerBinder : CardOf<Clienti::Field>
{
    using CardOf::addHiddenField;
    using CardOf::addMandatory;
    using CardOf::bindField;
};
template <class Card, class Handle> constexpr bool cardBinds = requires(Card &c, Handle h, QWidget *w)
{
    c.bindField(h, w);
    c.addHiddenField(h);
    c.addMandatory(h, QString());
};
static_assert(cardBinds<CustomerBinder, Clienti::Field>);
static_assert(!cardBinds<CustomerBinder, Magazzino::Field>);
static_assert(!cardBinds<CustomerBinder, int>);

// Enumerators follow the layout's field order: Codice is field 0 and Extra is field 5.
enum ProbeField { Codice, Importo, Somma, Cartella, Flag, Extra };

const RecordLayout &probeLayout()
{
    // A function-local static, built on the first call and then shared by the card, the fixture
    // and the probe records.
    static const RecordLayout layout(QStringLiteral("TSchedaProva"), {{QStringLiteral("Codice"), 10},
                                                                      {QStringLiteral("Importo"), 15},
                                                                      {QStringLiteral("Somma"), 30},
                                                                      {QStringLiteral("Cartella"), 40},
                                                                      {QStringLiteral("Flag"), 2},
                                                                      {QStringLiteral("Extra"), 20}});
    return layout;
}

// Maps the handle type to its layout; every ProbeField gives the same one.
const RecordLayout &layoutOf(ProbeField)
{
    return probeLayout();
}

// Kinds as a card with mixed kinds has them: warnings for first, duplicate and save.
AccessMessageKinds probeKinds()
{
    // Starts with Error for every kind, then moves three to Warning.
    // theArchiveMessageHasTheCardsKind expects exactly this split across first, next, previous,
    // last and save.
    AccessMessageKinds k = AccessMessageKinds::all(MessageKind::Error);
    k.first = MessageKind::Warning;
    k.duplicate = MessageKind::Warning;
    k.save = MessageKind::Warning;
    return k;
}

class ProbeCard : public CardOf<ProbeField>
{
public:
    // Names of the hooks in the order they ran; tests clear the list between steps.
    QStringList calls;
    // When set, validateSave returns false, so Save stops before anything is written.
    bool refuse = false;

    // config() is static because it has to run before the base class is constructed.
    ProbeCard() : CardOf(config())
    {
        // No Duplicate command is added. aCardMayHaveNoDuplicateButton relies on this, and
        // duplication is driven through cmdDuplicaClick instead.
        addCommand(CardCommand::Nuovo);
        addCommand(CardCommand::Salva);
        addCommand(CardCommand::Esci);
        // Codice's text rule upper-cases both loaded and typed text. Importo's default '0,00' is
        // what a new card shows.
        addSection(QStringLiteral("Prova"), 0, 0)
            ->row()
            .edit(Codice, QStringLiteral("Codice:"), {KeyRule::Free, TextRuleSets::TrimUpper})
            .edit(Importo, QStringLiteral("Importo:"),
                  FieldOptions(KeyRule::DigitsComma).withDefault(QStringLiteral("0,00")))
            .check(Flag, QStringLiteral("Segno"), QStringLiteral("Un segno."));
        // Cartella has no edit: a label named memCartella holds it, and Duplicate empties it.
        addHiddenField(Cartella, QStringLiteral("memCartella"), FieldOptions().clearedOnDuplicate());
        // Save with an empty Codice stops with this text after prepareSave but before
        // validateSave.
        addMandatory(Codice, QStringLiteral("Manca il codice."));
        // Called last, once the commands, the section and the bindings are in place.
        finishCard();
    }

    static Config config()
    {
        // The fixture's path() uses the same file name, Prova.dat, in its test folder.
        Config c(probeLayout(), QStringLiteral("Prova.dat"), QStringLiteral(" Prova"), HelpPage::Generale);
        c.accessKinds = probeKinds();
        // Replaces the message shown after an insert; hooksRunAroundTheMandatoryChecks expects
        // this text.
        c.insertedMessage = QStringLiteral("La scheda corrente \u00E8 stata salvata in archivio.");
        return c;
    }

protected:
    void prepareSave() override { calls << QStringLiteral("prepare"); }
    bool validateSave() override
    {
        calls << QStringLiteral("validate");
        return !refuse;
    }
    void completeRecord(Record &r) override
    {
        calls << QStringLiteral("complete");
        // Fills a field with no control from the texts the card shows. With 'a1' typed and the
        // default amount, Somma stores 'A1+0,00'.
        r.setText(Somma, control<QLineEdit>(Codice)->text() + u'+' + control<QLineEdit>(Importo)->text());
    }
    void afterLoad() override { calls << QStringLiteral("load"); }
    void afterDuplicate() override { calls << QStringLiteral("duplicate"); }
};

// Members are built in declaration order, so the folder and platform doubles exist before the card
// is constructed.
struct Fixture
{
    TestFolder folder;
    FakePlatform platform;
    ProbeCard card;

    Fixture() { card.show(); }
    QString path() const { return folder.file(QStringLiteral("Prova.dat")); }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(&card, QLatin1StringView(name)); }
    QLabel *hidden() { return find<QLabel>(&card, QStringLiteral("memCartella")); }
    QCheckBox *flag() { return find<QCheckBox>(&card, QStringLiteral("chkFlag")); }
    // Reads the file again on every call and decodes the record at `position`, counted from 1.
    Record stored(int position = 1) const
    {
        return Record::decode(probeLayout(),
                              recordAt(readFile(path()), probeLayout().recordSize(), position));
    }
};

// One stored record with fixed Importo and Cartella; Somma is left empty.
QByteArray probe(const QString &codice, const QString &flag, const QString &extra = {})
{
    return record(probeLayout(), {{QStringLiteral("Codice"), codice},
                                  {QStringLiteral("Importo"), QStringLiteral("1,50")},
                                  {QStringLiteral("Cartella"), QStringLiteral("/dati/cartella")},
                                  {QStringLiteral("Flag"), flag},
                                  {QStringLiteral("Extra"), extra}});
}

} // namespace

class TestCardHooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newPutsDefaultsAndEmptiesHiddenFields()
    {
        Fixture f;
        QCOMPARE(f.edit("txtImporto")->text(), QStringLiteral("0,00")); // shown from the menu
        f.edit("txtCodice")->setText(QStringLiteral("A1"));
        f.edit("txtImporto")->setText(QStringLiteral("5"));
        // Text set straight on the hidden label stands in for a loaded Cartella.
        f.hidden()->setText(QStringLiteral("/dati"));
        f.flag()->setChecked(true);
        click(&f.card, QStringLiteral("cmdNuovo"));
        QCOMPARE(f.edit("txtCodice")->text(), QString());
        QCOMPARE(f.edit("txtImporto")->text(), QStringLiteral("0,00"));
        QCOMPARE(f.hidden()->text(), QString());
        QVERIFY(!f.flag()->isChecked());
        QCOMPARE(f.card.positionLabel()->text(), QString());
    }

    void aCardMayHaveNoDuplicateButton()
    {
        Fixture f;
        QVERIFY(!f.card.findChild<QToolButton *>(QStringLiteral("cmdDuplica")));
        QVERIFY(f.card.findChild<QToolButton *>(QStringLiteral("cmdSalva")));
    }

    void hooksRunAroundTheMandatoryChecks()
    {
        Fixture f;
        click(&f.card, QStringLiteral("cmdSalva"));
        // The preparation runs first (a quote computes its totals), then the checks stop the save.
        QCOMPARE(f.card.calls, QStringList{QStringLiteral("prepare")});
        QCOMPARE(f.platform.messages.lastText(), QStringLiteral("Manca il codice."));

        f.card.calls.clear();
        // type goes through the key and text rules, so the stored Somma shows the code
        // upper-cased.
        type(f.edit("txtCodice"), QStringLiteral("a1"));
        click(&f.card, QStringLiteral("cmdSalva"));
        QCOMPARE(f.card.calls, (QStringList{QStringLiteral("prepare"), QStringLiteral("validate"),
                                            QStringLiteral("complete")}));
        QCOMPARE(f.stored().text(Somma), QStringLiteral("A1+0,00"));
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("La scheda corrente \u00E8 stata salvata in archivio."));
    }

    void aRefusedValidationWritesNothing()
    {
        Fixture f;
        f.card.refuse = true;
        type(f.edit("txtCodice"), QStringLiteral("A1"));
        click(&f.card, QStringLiteral("cmdSalva"));
        // Nothing is written, no message is shown and the position stays blank.
        QVERIFY(!QFile::exists(f.path()));
        QVERIFY(f.platform.messages.shown.isEmpty());
        QCOMPARE(f.card.positionLabel()->text(), QString());
    }

    void fieldsWithoutAControlAreCarriedThroughASave()
    {
        Fixture f;
        // Extra has no control, so only the loaded record can carry 'tenuto' into the save.
        writeFile(f.path(), probe(QStringLiteral("A1"), QStringLiteral("No"), QStringLiteral("tenuto")));
        click(&f.card, QStringLiteral("cmdPrimo"));
        // Loading through First runs afterLoad once and no other hook.
        QCOMPARE(f.card.calls, QStringList{QStringLiteral("load")});
        f.edit("txtImporto")->setText(QStringLiteral("2,00"));
        click(&f.card, QStringLiteral("cmdSalva"));
        QCOMPARE(f.stored().text(Extra), QStringLiteral("tenuto"));
        QCOMPARE(f.stored().text(Importo), QStringLiteral("2,00"));

        // A new card starts from an empty record.
        click(&f.card, QStringLiteral("cmdNuovo"));
        f.edit("txtCodice")->setText(QStringLiteral("B2"));
        click(&f.card, QStringLiteral("cmdSalva"));
        // The second record, written by the new card's save, has an empty Extra.
        QCOMPARE(f.stored(2).text(Extra), QString());
    }

    void duplicateEmptiesOnlyTheMarkedFields()
    {
        Fixture f;
        writeFile(f.path(), probe(QStringLiteral("A1"), QString::fromUtf8("S\u00EC")));
        click(&f.card, QStringLiteral("cmdPrimo"));
        QCOMPARE(f.hidden()->text(), QStringLiteral("/dati/cartella"));
        // Called directly, because this card has no Duplicate button.
        f.card.cmdDuplicaClick();
        QCOMPARE(f.card.calls.last(), QStringLiteral("duplicate"));
        QCOMPARE(f.hidden()->text(), QString());
        QCOMPARE(f.edit("txtImporto")->text(), QStringLiteral("1,50"));
        // 'Sì' in the file ticks the box, and Duplicate leaves it ticked.
        QVERIFY(f.flag()->isChecked());
    }

    // A lower-case code in the file shows upper-cased, and Save stores what the card shows.
    void loadedTextIsRewrittenLikeTypedText()
    {
        Fixture f;
        writeFile(f.path(), probe(QStringLiteral("abc"), QStringLiteral("No")));
        click(&f.card, QStringLiteral("cmdPrimo"));
        QCOMPARE(f.edit("txtCodice")->text(), QStringLiteral("ABC"));
        f.edit("txtCodice")->setFocus();
        f.edit("txtCodice")->end(false);
        type(f.edit("txtCodice"), QStringLiteral("d"));
        QCOMPARE(f.edit("txtCodice")->text(), QStringLiteral("ABCD"));
        click(&f.card, QStringLiteral("cmdSalva"));
        QCOMPARE(f.stored(1).text(Codice), QStringLiteral("ABCD"));
    }

    void aFlagThatIsNeitherYesNorNoLeavesTheCheckBox_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        // clang-format off
        QTest::newRow("empty") << "" << true;
        QTest::newRow("other text") << "Si" << true;
        QTest::newRow("no") << "No" << false;
        QTest::newRow("yes") << QString::fromUtf8("S\u00EC") << true;
        // clang-format on
    }
    void aFlagThatIsNeitherYesNorNoLeavesTheCheckBox()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        Fixture f;
        writeFile(f.path(), probe(QStringLiteral("A"), stored));
        // Ticked beforehand, so that leaving the box alone can be told apart from clearing it.
        f.flag()->setChecked(true);
        click(&f.card, QStringLiteral("cmdPrimo"));
        QCOMPARE(f.flag()->isChecked(), ticked);
    }

    void theArchiveMessageHasTheCardsKind_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<MessageKind>("kind");
        // clang-format off
        QTest::newRow("first") << "cmdPrimo" << MessageKind::Warning;
        QTest::newRow("next") << "cmdAvanti" << MessageKind::Error;
        QTest::newRow("previous") << "cmdIndietro" << MessageKind::Error;
        QTest::newRow("last") << "cmdUltimo" << MessageKind::Error;
        QTest::newRow("save") << "cmdSalva" << MessageKind::Warning;
        // clang-format on
    }
    void theArchiveMessageHasTheCardsKind()
    {
        QFETCH(QString, button);
        QFETCH(MessageKind, kind);
        Fixture f;
        // Codice is set so Save passes the mandatory check and reaches the archive.
        f.edit("txtCodice")->setText(QStringLiteral("A1"));
        {
            // While this object lives, archive access fails, as the single archiveAccess message
            // shows. The braces end it right after the click.
            OpenFails fails;
            click(&f.card, button);
        }
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(f.platform.messages.shown[0].kind, kind);
        QCOMPARE(f.platform.messages.shown[0].text, CardMessages::archiveAccess());
    }
};

// Unlike the appless main of the registry test, QTEST_MAIN creates an application object, which
// the widgets need.
QTEST_MAIN(TestCardHooks)
#include "tst_cardhooks.moc"
