// How the card builder lays out and names what a card asks for: captions above the fields of a
// captioned line, lists that are picked and never typed, lines in the middle of a tall section, and
// controls named after the stored names of a record that stores its control names.
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowTestKit.h"
#include "shell/card/CardOf.h"
#include "shell/card/CardSection.h"
#include "shell/card/CardWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace WindowTestKit;

namespace {

// The enumerators follow the order of the entries in dateLayout, so each value and the layout
// entry at the same position carry the same name, from Giorno at 0 to Ora at 5.
enum DateField { Giorno, Mese, Avviso, Nota, Flag, Ora };

const RecordLayout &dateLayout()
{
    // Built once, on the first call, and returned by reference, so every card and every test in
    // this file shares one layout object.
    static const RecordLayout layout(QStringLiteral("TSchedaData"), {{QStringLiteral("Giorno"), 2},
                                                                     {QStringLiteral("Mese"), 10},
                                                                     {QStringLiteral("Avviso"), 3},
                                                                     {QStringLiteral("Nota"), 20},
                                                                     {QStringLiteral("Flag"), 2},
                                                                     {QStringLiteral("Ora"), 5}});
    return layout;
}

// Chosen by overload on the field enum's type; the argument only selects it, and the result is
// always the date layout.
const RecordLayout &layoutOf(DateField)
{
    return dateLayout();
}

// Only two months, so a stored month such as "marzo" matches no entry, which
// aListIsPickedNeverTypedAndShowsNoOtherText relies on.
const QStringList kMonths{QStringLiteral("gennaio"), QStringLiteral("febbraio")};

// A date in two lists with the year beside them, a notice in a section as tall as the date's, and
// the same notice without centring for comparison.
class DateCard : public CardOf<DateField>
{
public:
    // Public so the layout test can measure where the tall widget lands and check that it keeps
    // its own font.
    QLabel *year = new QLabel(QStringLiteral("2024"));

    DateCard()
        : CardOf(
              Config(dateLayout(), QStringLiteral("Data.dat"), QStringLiteral(" Data"), HelpPage::Generale))
    {
        addCommand(CardCommand::Nuovo);
        addCommand(CardCommand::Salva);
        // The font is enlarged before the label joins the section, so the test can tell whether
        // the card later overrides it: a label at 10 points becomes 22.
        QFont big = year->font();
        big.setPointSizeF(big.pointSizeF() * 2.2);
        year->setFont(big);
        // Both lists get a caption above them, and the tall year label follows them on the same
        // captioned line, spanning the caption row and the field row.
        addSection(QStringLiteral("Data"), 0, 0)
            ->captionedRow(12)
            .list(Giorno, QStringLiteral("Giorno:"), {QStringLiteral("01"), QStringLiteral("02")}, 2)
            .list(Mese, QStringLiteral("Mese:"), kMonths, 9)
            .tall(year);
        // Built like the Nota section except for centred(), so the two lines can be compared in
        // one window; the test expects all three sections to share one height.
        addSection(QStringLiteral("Preavviso"), 0, 1)
            ->centred()
            .row()
            .edit(Avviso, QStringLiteral("Avvisa n."))
            .words(QStringLiteral("giorni prima."));
        addSection(QStringLiteral("Nota"), 0, 2)
            ->row()
            .edit(Nota, QStringLiteral("Nota:"))
            .check(Flag, QStringLiteral("Segno"), {});
        // Ora gets no control inside a section; the naming test expects a QLabel named lblOra for
        // it.
        addHiddenField(Ora);
        finishCard();
    }
};

enum QuoteField { txtNome, chkSaldata, memTarga };

const RecordLayout &quoteLayout()
{
    static const RecordLayout layout(QStringLiteral("TSchedaNomi"), {{QStringLiteral("txtNome"), 20},
                                                                     {QStringLiteral("chkSaldata"), 2},
                                                                     {QStringLiteral("memTarga"), 10}});
    return layout;
}

const RecordLayout &layoutOf(QuoteField)
{
    return quoteLayout();
}

class StoredNamesCard : public CardOf<QuoteField>
{
public:
    StoredNamesCard() : CardOf(config())
    {
        addSection(QStringLiteral("Nomi"), 0, 0)
            ->row()
            .edit(txtNome, QStringLiteral("Nome:"))
            .check(chkSaldata, QStringLiteral("Saldata"), {});
        addHiddenField(memTarga);
        finishCard();
    }
    static Config config()
    {
        Config c(quoteLayout(), QStringLiteral("Nomi.dat"), QStringLiteral(" Nomi"), HelpPage::Generale);
        // With this flag the controls take the stored names unchanged: txtNome stays txtNome
        // instead of becoming txttxtNome.
        c.storedNamesAreControlNames = true;
        return c;
    }
};

// Matches the field through the label's buddy and returns the first hit; a field with no caption
// ends the whole test run through qFatal instead of returning null, so callers use the result
// directly.
QLabel *captionOf(QWidget *window, const QWidget *field)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == field)
            return label;
    qFatal("%s has no caption", qPrintable(field->objectName()));
}

// Maps the widget's origin into window coordinates and keeps its size, so rectangles of widgets
// with different parents can be compared.
QRect in(const QWidget *window, const QWidget *w)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

} // namespace

class TestCardSection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useProgramLook(); }

    void captionsStandAboveTheirFieldsAndTheTallWidgetSpansBoth()
    {
        TestFolder folder;
        FakePlatform platform;
        DateCard card;
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto *giorno = find<QComboBox>(&card, QStringLiteral("txtGiorno"));
        auto *mese = find<QComboBox>(&card, QStringLiteral("txtMese"));
        // For each list the caption must end above the box's top edge and start at the same left
        // edge.
        for (QComboBox *field : {giorno, mese}) {
            const QRect caption = in(&card, captionOf(&card, field));
            const QRect box = in(&card, field);
            QVERIFY2(caption.bottom() < box.top(), qPrintable(field->objectName()));
            QCOMPARE(caption.left(), box.left());
        }
        QVERIFY(in(&card, mese).left() > in(&card, giorno).right());
        const QRect year = in(&card, card.year);
        QVERIFY(year.left() > in(&card, mese).right());
        // The year label spans both rows: its top at or above the Mese caption's top, its bottom
        // at or below the Mese box's bottom.
        QVERIFY(year.top() <= in(&card, captionOf(&card, mese)).top());
        QVERIFY(year.bottom() >= in(&card, mese).bottom());
        QCOMPARE(card.year->font().pointSizeF(), card.font().pointSizeF() * 2.2); // keeps its own font
    }

    void aListIsPickedNeverTypedAndShowsNoOtherText()
    {
        TestFolder folder;
        FakePlatform platform;
        // The stored record holds 02, which is in the Giorno list, and marzo, which is not in
        // kMonths.
        writeFile(folder.file(QStringLiteral("Data.dat")),
                  record(dateLayout(), {{QStringLiteral("Giorno"), QStringLiteral("02")},
                                        {QStringLiteral("Mese"), QStringLiteral("marzo")}}));
        DateCard card;
        showActive(&card);
        auto *giorno = find<QComboBox>(&card, QStringLiteral("txtGiorno"));
        auto *mese = find<QComboBox>(&card, QStringLiteral("txtMese"));
        QVERIFY(!giorno->isEditable());
        giorno->setFocus();
        // Typing into the new card's day list must select nothing, so its index stays at -1.
        type(giorno, QStringLiteral("0g"));
        QCOMPARE(giorno->currentIndex(), -1);
        // Enter moves the focus on to the next field, the month list.
        pressEnter(giorno);
        QCOMPARE(focusedName(), QStringLiteral("txtMese"));

        click(&card, QStringLiteral("cmdPrimo"));
        QCOMPARE(giorno->currentText(), QStringLiteral("02"));
        QCOMPARE(mese->currentIndex(), -1); // "marzo" is not in the list
        QCOMPARE(mese->currentText(), QString());
    }

    void aCentredLineHasAsMuchRoomAboveAsBelow()
    {
        TestFolder folder;
        FakePlatform platform;
        DateCard card;
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The three sections share the height of the tallest, the date with its captions.
        const QWidget *avviso = find(&card, QStringLiteral("txtAvviso"));
        const QWidget *nota = find(&card, QStringLiteral("txtNota"));
        const QWidget *centred = avviso->parentWidget();
        const QWidget *plain = nota->parentWidget();
        QCOMPARE(centred->height(), plain->height());
        // How much lower the centred line sits than the plain one, each measured from its own
        // section's top.
        const int moved = avviso->geometry().top() - nota->geometry().top();
        // QRect::bottom() is top + height - 1, so each value is the room below the line plus one;
        // the same extra one on both sides cancels in the difference.
        const int plainBelow = plain->height() - nota->geometry().bottom();
        const int centredBelow = centred->height() - avviso->geometry().bottom();
        // The shift must exceed 4 pixels to show that centring moved the line; then, for sections
        // 100 high with Nota at 10..29 and Avviso at 30..49, moved is 20, plainBelow 71 and
        // centredBelow 51, a difference of 20 that matches, with one pixel allowed either way.
        QVERIFY2(moved > 4, qPrintable(QString::number(moved)));
        QVERIFY2(
            qAbs((plainBelow - centredBelow) - moved) <= 1,
            qPrintable(QStringLiteral("%1 down, %2 less below").arg(moved).arg(plainBelow - centredBelow)));
        const QLabel *words = nullptr;
        // The last label with the trailing words is kept; the test only needs one, right of the
        // edit.
        for (const QLabel *label : centred->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("giorni prima."))
                words = label;
        QVERIFY(words);
        QVERIFY(words->geometry().left() > avviso->geometry().right());
    }

    void controlsAreNamedWithAPrefixUnlessTheRecordStoresTheirNames()
    {
        TestFolder folder;
        FakePlatform platform;
        DateCard prefixed;
        // Control names exist once the constructor returns, so neither card is shown.
        for (const char *name : {"txtAvviso", "txtNota", "chkFlag", "lblOra"})
            QVERIFY2(prefixed.findChild<QWidget *>(QLatin1StringView(name)), name);

        StoredNamesCard stored;
        // Each stored name is used as is, including for the hidden memTarga, whose label is named
        // memTarga rather than lblmemTarga; the prefixed forms must not exist.
        QVERIFY(stored.findChild<QLineEdit *>(QStringLiteral("txtNome")));
        QVERIFY(stored.findChild<QCheckBox *>(QStringLiteral("chkSaldata")));
        QVERIFY(stored.findChild<QLabel *>(QStringLiteral("memTarga")));
        for (const char *name : {"txttxtNome", "chkchkSaldata", "lblmemTarga"})
            QVERIFY2(!stored.findChild<QWidget *>(QLatin1StringView(name)), name);
    }
};

QTEST_MAIN(TestCardSection)
#include "tst_cardsection.moc"
