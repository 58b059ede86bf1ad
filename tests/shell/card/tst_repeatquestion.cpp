// Save on the customer, supplier and quote cards asks before storing an identifier another record
// already holds: Yes saves, No writes nothing and keeps the card as typed, and no question comes
// when nothing repeats or when a stored repeat is saved again unchanged.
#include "CardKinds.h"
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "platform/QtPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QtTest>
#include <memory>

using namespace WindowTestKit;

namespace {

struct Fixture
{
    TestFolder folder;
    FakePlatform platform;
    CardKind kind;
    QString identifier; // the field that repeats
    std::unique_ptr<CardWindow> card;

    Fixture(const QString &name, const QString &field, const QByteArray &archive)
        : kind(cardKind(name)), identifier(field)
    {
        folder.write(kind.file(), archive);
        card.reset(kind.make());
        showActive(card.get());
        kind.open(card.get());
    }
    ~Fixture() { card->hide(); }
    QString path() const { return folder.file(kind.file()); }
    QByteArray stored(const Texts &texts) const { return record(kind.layout(), kind.stored + texts); }
    QLineEdit *edit(const QString &field) const
    {
        return card->control<QLineEdit>(kind.layout().indexOf(field));
    }
    // A new card holding `value` in the identifier and what Save needs.
    void typeNew(const QString &value)
    {
        click(card.get(), QStringLiteral("cmdNuovo")); // a quote's New numbers and dates it
        fill(card.get(), kind.typedForNew);
        edit(identifier)->setText(value);
        platform.messages.clear();
    }
    qsizetype records() const { return readFile(path()).size() / kind.layout().recordSize(); }
};

// Each card with the identifier it repeats, an archive holding it at position 1 (and a record
// without it at 2), the value as typed (the customer's in other case), and what the question says.
void addCards()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("customers") << "clienti"
                               << "CodFisc"
                               << "rssmra85t10a562s"
                               << "RSSMRA85T10A562S"
                               << "Il codice fiscale RSSMRA85T10A562S \u00E8 gi\u00E0 presente nella scheda "
                                  "cliente n. 1 (Bianchi Anna).";
    QTest::newRow("suppliers")
        << "fornitori"
        << "PartitaIva"
        << "01234567890"
        << "01234567890"
        << "La partita IVA 01234567890 \u00E8 gi\u00E0 presente nella scheda fornitore n. 1 "
           "(Carta & Penna Srl).";
    QTest::newRow("quotes")
        << "preventivi"
        << "txtNumFatt"
        << "7"
        << "7"
        << "Il numero 7 \u00E8 gi\u00E0 presente nella scheda preventivo n. 1 (Bianchi Anna).";
}

QByteArray twoRecords(const CardKind &kind, const QString &field, const QString &value)
{
    return record(kind.layout(), kind.stored + Texts{{field, value}}) +
           record(kind.layout(), kind.stored + Texts{{field, QStringLiteral("X") + value}});
}

} // namespace

class TestRepeatQuestion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useProgramLook(); }

    void yesSaves_data() { addCards(); }
    void yesSaves()
    {
        QFETCH(QString, card);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        Fixture f(card, field, twoRecords(cardKind(card), field, value));
        f.typeNew(typed);
        f.platform.messages.answerNext(true);
        click(f.card.get(), QStringLiteral("cmdSalva"));
        QCOMPARE(
            f.platform.messages.questions,
            QStringList{
                QStringLiteral("Attenzione: la scheda riporta dati gi\u00E0 presenti in archivio.\n\r\n\r") +
                sentence + QStringLiteral("\n\r\n\rSalvare comunque la scheda?")});
        QCOMPARE(f.records(), 3);
        QCOMPARE(f.card->positionLabel()->text(), QStringLiteral("3"));
        QCOMPARE(f.platform.messages.lastText(),
                 QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."));
        const Record saved =
            Record::decode(f.kind.layout(), recordAt(readFile(f.path()), f.kind.layout().recordSize(), 3));
        QCOMPARE(saved.text(f.kind.layout().indexOf(field)), typed);
    }

    void noWritesNothingAndKeepsTheCard_data() { addCards(); }
    void noWritesNothingAndKeepsTheCard()
    {
        QFETCH(QString, card);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, typed);
        Fixture f(card, field, twoRecords(cardKind(card), field, value));
        const QByteArray before = readFile(f.path());
        f.typeNew(typed);
        f.edit(f.kind.edited)->setText(QStringLiteral("scritto a mano"));
        // The real question box, answered No, as a picture of the card with the question over it.
        QtMessageService real;
        MessageService *fake = env().messages;
        env().messages = &real;
        withNextModal([&] { click(f.card.get(), QStringLiteral("cmdSalva")); },
                      [&](QDialog *dialog) {
                          auto *box = qobject_cast<QMessageBox *>(dialog);
                          QVERIFY(box);
                          QVERIFY(box->text().contains(typed));
                          WindowShot::keep(dialog, QStringLiteral("repeat-question-") + card);
                          WindowShot::keep(f.card.get(), QStringLiteral("repeat-card-") + card,
                                           QSize(1366, 768));
                          box->button(QMessageBox::No)->click();
                      });
        env().messages = fake;
        QCOMPARE(readFile(f.path()), before);
        QCOMPARE(f.card->positionLabel()->text(), QString());
        QCOMPARE(f.edit(field)->text(), typed);
        QCOMPARE(f.edit(f.kind.edited)->text(), QStringLiteral("scritto a mano"));
        QVERIFY(f.platform.messages.shown.isEmpty());
    }

    void noQuestionWithoutRepeat_data() { addCards(); }
    void noQuestionWithoutRepeat()
    {
        QFETCH(QString, card);
        QFETCH(QString, field);
        QFETCH(QString, value);
        Fixture f(card, field, twoRecords(cardKind(card), field, value));
        f.typeNew(QStringLiteral("9") + value); // unscripted questions fail the test
        click(f.card.get(), QStringLiteral("cmdSalva"));
        QVERIFY(f.platform.messages.questions.isEmpty());
        QCOMPARE(f.records(), 3);
        // Saved again unchanged: no question either.
        click(f.card.get(), QStringLiteral("cmdSalva"));
        QVERIFY(f.platform.messages.questions.isEmpty());
        QCOMPARE(
            f.platform.messages.lastText(),
            QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    }

    void storedRepeatSavedAgainAsksNothing_data() { addCards(); }
    void storedRepeatSavedAgainAsksNothing()
    {
        QFETCH(QString, card);
        QFETCH(QString, field);
        QFETCH(QString, value);
        const CardKind kind = cardKind(card);
        // Records 1 and 2 already share the identifier.
        Fixture f(card, field,
                  record(kind.layout(), kind.stored + Texts{{field, value}}) +
                      record(kind.layout(), kind.stored + Texts{{field, value}}));
        click(f.card.get(), QStringLiteral("cmdUltimo"));
        QCOMPARE(f.card->positionLabel()->text(), QStringLiteral("2"));
        f.edit(f.kind.edited)->setText(QStringLiteral("nota nuova"));
        f.platform.messages.clear();
        click(f.card.get(), QStringLiteral("cmdSalva"));
        QVERIFY(f.platform.messages.questions.isEmpty());
        QCOMPARE(
            f.platform.messages.lastText(),
            QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));

        // Changing the identifier to another record's asks again; No leaves the record as stored.
        const QByteArray before = readFile(f.path());
        f.edit(field)->setText(QStringLiteral("Z") + value);
        click(f.card.get(), QStringLiteral("cmdSalva")); // no repeat: saved without a question
        QVERIFY(f.platform.messages.questions.isEmpty());
        f.edit(field)->setText(value);
        f.platform.messages.answerNext(false);
        const QByteArray changed = readFile(f.path());
        QVERIFY(changed != before);
        click(f.card.get(), QStringLiteral("cmdSalva"));
        QCOMPARE(f.platform.messages.questions.size(), 1);
        QVERIFY(f.platform.messages.questions[0].contains(QStringLiteral(" n. 1 ")));
        QCOMPARE(readFile(f.path()), changed);
    }

    // The other archive cannot be read: the question says so, and Yes saves all the same.
    void unreadOtherArchiveIsAsked()
    {
        Fixture f(QStringLiteral("clienti"), QStringLiteral("CodFisc"), {});
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("Fornitori.pro")));
        f.typeNew(QStringLiteral("RSSMRA85T10A562S"));
        f.platform.messages.answerNext(true);
        click(f.card.get(), QStringLiteral("cmdSalva"));
        QCOMPARE(f.platform.messages.questions,
                 QStringList{QStringLiteral(
                     "Attenzione: non \u00E8 stato possibile leggere l'archivio Fornitori.pro per "
                     "controllare che i dati della scheda non siano gi\u00E0 presenti.\n\r\n\r"
                     "Salvare comunque la scheda?")});
        QCOMPARE(f.records(), 1);
    }

    // A quote's New skips a number given by hand: with 5 used, the proposal that would be 5 is 6.
    void newQuoteSkipsAUsedNumber()
    {
        const CardKind kind = cardKind(QStringLiteral("preventivi"));
        QByteArray archive;
        for (const char *number : {"1", "2", "5", "4"})
            archive +=
                record(kind.layout(),
                       kind.stored + Texts{{QStringLiteral("txtNumFatt"), QString::fromLatin1(number)}});
        Fixture f(QStringLiteral("preventivi"), QStringLiteral("txtNumFatt"), archive);
        click(f.card.get(), QStringLiteral("cmdNuovo"));
        QCOMPARE(f.edit(QStringLiteral("txtNumFatt"))->text(), QStringLiteral("6"));
        // Without the clash the proposal stays the count plus one.
        f.folder.write(kind.file(), archive.left(3 * kind.layout().recordSize()));
        click(f.card.get(), QStringLiteral("cmdNuovo"));
        QCOMPARE(f.edit(QStringLiteral("txtNumFatt"))->text(), QStringLiteral("4"));
    }
};

QTEST_MAIN(TestRepeatQuestion)
#include "tst_repeatquestion.moc"
