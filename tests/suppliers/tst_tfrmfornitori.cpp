// The supplier card: its fields and where they are stored, free typing everywhere but the
// digit fields, its one mandatory field, its own hints, Duplicate.
#include "../shell/card/ContactCardKit.h"
#include "WindowShot.h"
#include "suppliers/FornitoriRecord.h"
#include "suppliers/TfrmFornitori.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace WindowTestKit;

namespace {

// Tests the supplier card by driving its controls and then reading the file it writes, which is a
// run of fixed-size records of R bytes each. kStored lists each stored field with its offset and
// capacity. Each field takes one length byte and then its capacity, so Ditta at 0 with capacity 50
// ends just before Titolare at 51, and Desc03 at 3392 + 1 + 250 reaches 3643. sample() gives one
// value per field, and expectedRecord() turns those values into the bytes the card should save.
// Each test builds its own Fixture, so no card or file carries over from one test to the next.
constexpr int R = 3643;

const StoredField kStored[] = {
    {"Ditta", 0, 50},        {"Titolare", 51, 120},    {"Recapito", 172, 50},  {"IndirizzoRes", 223, 50},
    {"ProvRes", 274, 2},     {"ComuneRes", 277, 50},   {"CapRes", 328, 5},     {"Pagamento", 334, 250},
    {"TelCasa", 585, 30},    {"TelUff", 616, 30},      {"TelCel", 647, 30},    {"Fax", 678, 30},
    {"Email", 709, 50},      {"CodFisc", 760, 16},     {"Carta", 777, 30},     {"ScadeCarta", 808, 30},
    {"PartitaIva", 839, 11}, {"Iban", 851, 27},        {"Articoli", 879, 250}, {"Offerte", 1130, 250},
    {"Ordine", 1381, 250},   {"Questioni", 1632, 250}, {"Note", 1883, 250},    {"Ricontatta", 2134, 2},
    {"File01", 2137, 250},   {"File02", 2388, 250},    {"File03", 2639, 250},  {"Desc01", 2890, 250},
    {"Desc02", 3141, 250},   {"Desc03", 3392, 250},
};

// The order Enter must follow through the text fields, starting from the company name; the last
// one wraps round to the first.
const QStringList kEnterChain = {
    "txtDitta",    "txtTitolare",  "txtRecapito", "txtIndirizzoRes", "txtProvRes",    "txtComuneRes",
    "txtCapRes",   "txtPagamento", "txtTelCasa",  "txtTelUff",       "txtTelCel",     "txtFax",
    "txtEmail",    "txtCodFisc",   "txtCarta",    "txtScadeCarta",   "txtPartitaIva", "txtIban",
    "txtArticoli", "txtOfferte",   "txtOrdine",   "txtQuestioni",    "txtNote"};

struct Fixture : ContactCardFixture<TfrmFornitori>
{
    Fixture() : ContactCardFixture(QStringLiteral("Fornitori.pro")) {}
};

// Gives the value to put in a field: "Sì" for the Ricontatta flag, and for every other field its
// own name plus an accented suffix, so each stored value differs from the rest.
QString sample(const StoredField &f)
{
    if (QLatin1StringView(f.name) == QLatin1StringView("Ricontatta"))
        return QString::fromUtf8("S\u00EC");
    // Cut to the capacity, without a blank at the end (the store would drop it).
    // In capitals: the fields that upper-case what they show would otherwise rewrite it.
    return (QLatin1StringView(f.name) + QStringLiteral(" & c\u00F2")).toUpper().left(f.capacity).trimmed();
}

// Builds the full R-byte record that the card should write when every field holds sample().
QByteArray expectedRecord()
{
    return recordFromTable(R, kStored, sample);
}

} // namespace

class TestTfrmFornitori : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useProgramLook(); }

    void onlyTheCompanyNameIsNeeded()
    {
        Fixture f;
        // The expected title begins with a blank.
        QCOMPARE(f.card.windowTitle(), QStringLiteral(" Quadrivo - Anagrafica Fornitori"));
        // Saving an empty card must stop at the one mandatory field.
        click(&f.card, QStringLiteral("cmdSalva"));
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(f.platform.messages.shown[0].kind, MessageKind::Warning);
        QCOMPARE(
            f.platform.messages.shown[0].text,
            QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare la denominazione "
                           "della Ditta fornitrice."));
        // After the warning, focus goes back to the missing field.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtDitta"));
        // A refused save must not create the data file.
        QVERIFY(!QFile::exists(f.path()));

        type(f.edit(QStringLiteral("txtDitta")), QStringLiteral("Ferramenta Bassi"));
        click(&f.card, QStringLiteral("cmdSalva"));
        QCOMPARE(f.position(), QStringLiteral("1"));
        const QByteArray file = readFile(f.path());
        QCOMPARE(file.size(), R);
        // The first byte is the length of the name: "Ferramenta Bassi" has 16 characters, and that
        // count is written before the text.
        QCOMPARE(file.left(17), QByteArray("\x10"
                                           "Ferramenta Bassi"));
        // An unchecked Ricontatta flag is stored as length 2 followed by "No".
        QCOMPARE(file.mid(2134, 3), QByteArray("\x02No", 3));
    }

    void everyFieldIsStoredAtItsOffsetAndLoadsBack()
    {
        Fixture f;
        for (const StoredField &s : kStored) {
            // Every stored field must exist as a control, and QVERIFY2 names the field that is
            // missing.
            QWidget *w = controlOf(&f.card, QLatin1StringView(s.name));
            QVERIFY2(w, s.name);
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                // The control's length limit must equal the stored capacity, so typed text always
                // fits its slot.
                QCOMPARE(e->maxLength(), s.capacity);
                e->setText(sample(s));
            } else if (auto *c = qobject_cast<QComboBox *>(w)) {
                // The test fixes the number of items the combo box must hold.
                QCOMPARE(c->count(), 112);
                c->setEditText(sample(s));
            } else if (auto *l = qobject_cast<QLabel *>(w)) {
                // The File and Desc values sit in hidden labels, so they are set in code rather
                // than typed.
                QVERIFY(l->isHidden());
                l->setText(sample(s));
            } else {
                // Every control that is not an edit, combo box or label is taken to be the
                // Ricontatta check box. Checking it matches the "Sì" that sample() gives that
                // field.
                qobject_cast<QCheckBox *>(w)->setChecked(true);
            }
        }
        click(&f.card, QStringLiteral("cmdSalva"));
        // Compares the whole saved file, byte for byte, with the record built from the table.
        QCOMPARE(readFile(f.path()), expectedRecord());

        // Clearing the card first proves that the values seen next come from the file and not from
        // controls left filled.
        click(&f.card, QStringLiteral("cmdNuovo"));
        QCOMPARE(f.edit(QStringLiteral("txtDitta"))->text(), QString());
        click(&f.card, QStringLiteral("cmdUltimo"));
        // kStored[20] is Ordine and kStored[29] is Desc03, so these checks cover a text field and
        // a hidden label.
        QCOMPARE(f.edit(QStringLiteral("txtOrdine"))->text(), sample(kStored[20]));
        QCOMPARE(find<QLabel>(&f.card, QStringLiteral("lblDesc03"))->text(), sample(kStored[29]));
        QVERIFY(f.flag()->isChecked());
    }

    void typing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Ampersand, accents, slash, angle brackets and symbols: the free fields must keep all of
        // them as typed.
        const QString free = QString::fromUtf8("B&B \u00E8\u00F9/<>\u00B0\u00A3");
        // clang-format off
        for (const char *name :
             {"txtDitta", "txtTitolare", "txtRecapito", "txtIndirizzoRes", "txtComuneRes", "txtPagamento",
              "txtTelCasa", "txtTelUff", "txtTelCel", "txtFax", "txtScadeCarta", "txtArticoli", "txtOfferte",
              "txtOrdine", "txtQuestioni", "txtNote"})
            QTest::newRow(name) << name << free << free;
        QTest::newRow("postal code takes letters") << "txtCapRes" << "I-201" << "I-201";
        // Everything except digits is dropped, so "4111 x1" loses its blank and its "x" and shows
        // "41111".
        QTest::newRow("card number digits only") << "txtCarta" << "4111 x1" << "41111";
        // The letters "IT" are dropped and the leading zero stays.
        QTest::newRow("VAT number digits only") << "txtPartitaIva" << "IT012" << "012";
        // The blank is removed and the accented letter is upper-cased too.
        QTest::newRow("tax code upper-cased")
            << "txtCodFisc" << QString::fromUtf8("bss\u00E8 1") << QString::fromUtf8("BSS\u00E81");
        QTest::newRow("IBAN upper-cased") << "txtIban" << "it 60x" << "IT60X";
        QTest::newRow("province upper-cased")
            << "txtProvRes" << QString::fromUtf8("\u00E8o") << QString::fromUtf8("\u00E8O");
        // Blanks at both ends are trimmed, and the text between them stays as typed.
        QTest::newRow("e-mail trimmed") << "txtEmail" << " info@bassi.it " << "info@bassi.it";
        // clang-format on
    }
    void typing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        QWidget *w = f.w(field);
        // The widget gets focus before typing, so the keys reach it as they would from a user.
        w->setFocus();
        type(w, typed);
        QCOMPARE(shownText(w), shown);
    }

    void enterWalksTheTabOrderAndWrapsRound()
    {
        Fixture f;
        // The fixture is held only so the card exists while the walk runs.
        checkEnterWalksRound(kEnterChain);
    }

    void ownHints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        // clang-format off
        QTest::newRow("cmdRicontatta")
            << "cmdRicontatta" << "Visualizza l'elenco dei fornitori da ricontattare.";
        QTest::newRow("chkRicontatta")
            << "chkRicontatta"
            << QString::fromUtf8("Annota che il fornitore \u00E8 da ricontattare per questioni in sospeso.");
        QTest::newRow("btnEmail") << "btnEmail" << "Invia una e-mail all'indirizzo indicato.";
        QTest::newRow("cmdDuplica")
            << "cmdDuplica"
            << "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.";
        // clang-format on
    }
    void ownHints()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        Fixture f;
        // hintOver reads the tooltip shown over the named control.
        QCOMPARE(f.hintOver(name), hint);
    }

    void duplicateGivesASecondSupplierWithoutAttachments()
    {
        Fixture f;
        // The file starts with one full record, so the card has something to duplicate.
        writeFile(f.path(), expectedRecord());
        click(&f.card, QStringLiteral("cmdPrimo"));
        click(&f.card, QStringLiteral("cmdDuplica"));
        // Duplicate first shows an information message.
        QCOMPARE(f.platform.messages.shown.last().kind, MessageKind::Information);
        // The copy repeats the tax code, VAT number and IBAN of the card it came from: Save asks.
        f.platform.messages.answerNext(true);
        click(&f.card, QStringLiteral("cmdSalva"));
        // The copy is saved as a new record at position 2, not over the original.
        QCOMPARE(f.position(), QStringLiteral("2"));
        QCOMPARE(f.platform.messages.questions.size(), 1);
        // The question names the card that already holds the same codes.
        QVERIFY(f.platform.messages.questions[0].contains(QStringLiteral("nella scheda fornitore n. 1")));
        const QByteArray file = readFile(f.path());
        // Saving the copy must leave the original record unchanged.
        QCOMPARE(recordAt(file, R, 1), expectedRecord());
        QByteArray expected = expectedRecord();
        // The copy matches the original up to byte 2137. From File01 to the end of the record
        // every byte is zero, so the attachments and their descriptions are not copied.
        expected.replace(2137, R - 2137, QByteArray(R - 2137, '\0'));
        QCOMPARE(recordAt(file, R, 2), expected);
    }

    void emailButtonHandsTheAddressToTheShell()
    {
        Fixture f;
        // The leading blank tests that the address is trimmed before it is handed on.
        f.edit(QStringLiteral("txtEmail"))->setText(QStringLiteral(" ordini@bassi.it"));
        click(&f.card, QStringLiteral("btnEmail"));
        // The shell receives the address inside quotes, with the mailto: prefix.
        QCOMPARE(f.platform.shell.opened, QStringList{QStringLiteral("\"mailto:ordini@bassi.it\"")});
    }

    void taxCodeButtonChoosesTheCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("window");
        // clang-format off
        QTest::newRow("digits") << "01234567890" << "TfrmPartitaIva";
        QTest::newRow("letters") << "BSSFNC70A01F205X" << "TfrmCodFisc";
        // An empty field falls back to the tax code check, the same as text with letters.
        QTest::newRow("empty") << "" << "TfrmCodFisc";
        // clang-format on
    }
    void taxCodeButtonChoosesTheCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, window);
        Fixture f;
        f.edit(QStringLiteral("txtCodFisc"))->setText(text);
        // The button's window is modal, so the click runs inside the helper, which reports the
        // name of the window that opens.
        QCOMPARE(nextModalOpenedBy([&] { click(&f.card, QStringLiteral("btnCodFisc")); }).name, window);
    }

    void pictures()
    {
        Fixture f;
        f.setTexts({{"txtDitta", "Ferramenta Bassi & C. S.n.c."},
                    {"txtTitolare", "Franco Bassi"},
                    {"txtRecapito", "035 987654"},
                    {"txtIndirizzoRes", "Via Roma 45"},
                    {"txtComuneRes", "Bergamo"},
                    {"txtCapRes", "24121"},
                    {"txtPagamento", "Bonifico a 30 giorni data fattura"},
                    {"txtTelUff", "035 987654"},
                    {"txtTelCel", "333 7654321"},
                    {"txtFax", "035 987655"},
                    {"txtEmail", "ordini@bassi.example.it"},
                    {"txtPartitaIva", "01234567890"},
                    {"txtArticoli", "Viteria, utensili, minuteria metallica"},
                    {"txtOfferte", "Sconto 5% sopra 500 euro"},
                    {"txtOrdine", "Ordine via e-mail entro le 12"},
                    {"txtNote", "Consegna in 48 ore"}});
        f.combo(QStringLiteral("txtProvRes"))->setEditText(QStringLiteral("BG"));
        // The position is set by hand so the picture shows a card number.
        f.card.positionLabel()->setText(QStringLiteral("3"));
        f.edit(QStringLiteral("txtTitolare"))->setFocus();
        // Saves pictures of the filled card at each screen size, with focus on the owner field.
        WindowShot::keepAtScreenSizes(&f.card, QStringLiteral("TfrmFornitori"));
    }
};

QTEST_MAIN(TestTfrmFornitori)
#include "tst_tfrmfornitori.moc"
