/*
 * Tests the electronic-invoice window opened on a quote, working in a temporary program folder
 * that has a customer archive and a fixed clock. Each case builds a WindowCase, whose constructor
 * writes the customer cards before open() creates and shows the window. It then checks the
 * preselected customer, the proposed fields and the problems listed. It also checks what pressing
 * create writes, asks or refuses. One case compares the window's invoice file with the one the
 * command-line tool writes, and the last case reaches the window through the quote window's
 * command.
 */
#include "EInvoiceKit.h"
#include "QuoteWindowKit.h"
#include "ToolRun.h"
#include "UnreadableFile.h"
#include "WindowShot.h"
#include "core/RecordFile.h"
#include "einvoice/TfrmFatturaElettronica.h"
#include "services/search/TfrmTrova.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace EInvoiceKit;

namespace {

// The program folder of one test: the customer cards, and the invoice window on a quote.
struct WindowCase
{
    // Holds the customer archive, and receives the invoice files that files() lists.
    TestFolder folder;
    // Gives the window its clock; the tests read its recorded messages and questions, queue
    // answers with answerNext, and read the folders opened through its shell.
    FakePlatform platform;
    // Stays null until open() is called, so find() and files() that use the window need open()
    // first.
    std::unique_ptr<TfrmFatturaElettronica> window;

    // The clock is fixed at 5 April 2024, 09:00, which is why the proposed date is 05/04/2024. The
    // cards must be written here, before open(), because opening the window reads the customer
    // archive.
    explicit WindowCase(const QList<Record> &cards)
    {
        platform.clock.value = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
        folder.write(QStringLiteral("Clienti.pro"), records(cards));
    }
    void open(const Record &quote)
    {
        // Shown as the active window so that isVisible checks and clicks reach it; a second call
        // replaces the previous window.
        window = std::make_unique<TfrmFatturaElettronica>(quote, TfrmFatturaElettronica::programPaths());
        WindowTestKit::showActive(window.get());
    }
    template <class T = QWidget> T *find(const QString &name) const
    {
        return WindowTestKit::find<T>(window.get(), name);
    }
    QStringList files() const
    {
        // Lists plain files only; if no invoice was ever created the list is empty.
        return QDir(folder.file(QStringLiteral("FattureElettroniche"))).entryList(QDir::Files);
    }
};

// Starts from the kit's customer() card and overrides company, VAT number and recipient code; the
// default empty code clears that field.
Record namedCard(const QString &name, const QString &vat, const QString &code = {})
{
    Record c = customer();
    c.setText(Clienti::Ditta, name);
    c.setText(Clienti::PartitaIva, vat);
    c.setText(Clienti::CodiceDest, code);
    return c;
}

} // namespace

class TestEInvoiceWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        WindowTestKit::useProgramLook();
        // Runs once before every test: record-file lock waits are capped at 300 ms.
        RecordFile::setLockDeadlineMs(300);
    }

    // Cards 2 and 3 both carry the quote's VAT number. The window picks position 2, the first
    // match, so its recipient code XYZ7890 is proposed and the duplicate is ignored.
    void customerPreselectedByVatNumber()
    {
        WindowCase w(
            {namedCard(QStringLiteral("Primo"), QStringLiteral("12345670967")),
             namedCard(QStringLiteral("Il cliente del preventivo"), kCustomerVat, QStringLiteral("XYZ7890")),
             namedCard(QStringLiteral("Doppione"), kCustomerVat)});
        w.open(exampleQuote());
        // Positions are 1-based, counted in Clienti.pro.
        QCOMPARE(w.window->customerPosition(), std::optional<qint64>(2));
        QVERIFY(w.find<QLabel>(QStringLiteral("lblCliente"))
                    ->text()
                    .startsWith(QStringLiteral("Il cliente del preventivo\n")));
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("txtCodiceDest"))->text(), QStringLiteral("XYZ7890"));
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("txtPec"))->text(), QString());
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QStringLiteral("1"));
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("txtData"))->text(), QStringLiteral("05/04/2024"));
        QCOMPARE(w.window->shownProblems(),
                 QStringList{QStringLiteral("Nessun problema: il file pu\u00F2 essere creato.")});
        // Keeps a picture of the window in this state under the given name.
        WindowShot::keep(w.window.get(), QStringLiteral("TfrmFatturaElettronica"));
    }

    void anotherCustomerFromTheSearchWindow()
    {
        // The only card has no VAT number, so nothing matches the quote and no customer is
        // preselected.
        WindowCase w({namedCard(QStringLiteral("Scelto a mano"), {}, QStringLiteral("QWE4567"))});
        w.open(exampleQuote());
        // No card has the quote's identifiers: the window says so and refuses.
        QVERIFY(!w.window->customer());
        QVERIFY(w.window->shownProblems().join(u'\n').contains(QStringLiteral("Nessun cliente in archivio")));
        QString searchWindow;
        QuoteWindowKit::withNextModal(
            [&] { WindowTestKit::click(w.window.get(), QStringLiteral("cmdCercaCliente")); },
            [&](QDialog *dialog) {
                searchWindow = dialog->objectName();
                // Double-clicks entry 1, the only card, which closes the search window with that
                // choice.
                qobject_cast<TfrmTrova *>(dialog)->lstRecordsDblClick({1, QString()});
            });
        QCOMPARE(searchWindow, QStringLiteral("TfrmTrovaClienti"));
        QCOMPARE(w.window->customerPosition(), std::optional<qint64>(1));
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("txtCodiceDest"))->text(), QStringLiteral("QWE4567"));
        // Without a VAT number the card still has no tax code: the check says what is missing.
        QVERIFY(w.window->shownProblems().join(u'\n').contains(QStringLiteral("(CodiceFiscale)")));
    }

    // Two rows: the quote with an exempt line, and a quote whose lines are all taxable.
    void natureAskedOnlyWithExemptLines_data()
    {
        QTest::addColumn<bool>("exempt");
        QTest::newRow("with an exempt line") << true;
        QTest::newRow("all lines taxable") << false;
    }

    void natureAskedOnlyWithExemptLines()
    {
        QFETCH(bool, exempt);
        WindowCase w({customer()});
        Record quote = exampleQuote();
        if (!exempt) {
            // One line of 2 × 19,99 = 39,98, with VAT at 22% = 8,80 (from 8,7956), for a total of
            // 48,78. No line is exempt.
            quote = EInvoiceKit::quote(
                {line(QStringLiteral("2"), QStringLiteral("19,99"), QStringLiteral("39,98"))},
                QStringLiteral("22"),
                {QStringLiteral("39,98"), QStringLiteral("8,80"), QStringLiteral("48,78"),
                 QStringLiteral("0,00"), QStringLiteral("48,78")});
        }
        w.open(quote);
        // The nature group is shown only when some line is exempt; isVisible is meaningful because
        // open() showed the window.
        QCOMPARE(w.find<QGroupBox>(QStringLiteral("fraEsenti"))->isVisible(), exempt);
    }

    void refusalIsListedAndNothingWritten()
    {
        WindowCase w({customer()});
        Record quote = exampleQuote();
        // A three-digit postcode is the only problem in an otherwise valid quote.
        quote.setText(Preventivi::txtCapDitta, QStringLiteral("209"));
        w.open(quote);
        const QStringList shown = w.window->shownProblems();
        QVERIFY2(shown.size() == 1 && shown.first().contains(QStringLiteral("(CAP)")),
                 qPrintable(shown.join(u'\n')));
        // A problem made in the window is listed as it is typed.
        QLineEdit *code = w.find<QLineEdit>(QStringLiteral("txtCodiceDest"));
        // Typing "ABC" as recipient code adds a problem at once, without pressing create.
        code->setText(QStringLiteral("ABC"));
        QVERIFY(w.window->shownProblems().join(u'\n').contains(QStringLiteral("(CodiceDestinatario)")));
        WindowShot::keep(w.window.get(), QStringLiteral("TfrmFatturaElettronica-problemi"));

        // With problems listed, create shows one warning. It writes no invoice, keeps the window
        // open and does not create Taccuino.ini.
        WindowTestKit::click(w.window.get(), QStringLiteral("cmdCrea"));
        QCOMPARE(w.platform.messages.shown.size(), 1);
        QCOMPARE(w.platform.messages.shown.first().kind, MessageKind::Warning);
        QVERIFY(w.files().isEmpty());
        QVERIFY(w.window->isVisible());
        QVERIFY(!w.folder.exists(QStringLiteral("Taccuino.ini")));
    }

    void createWritesWhatTheToolWrites()
    {
        WindowCase w({customer()});
        // The quote archive is written so that the tool run below can read the same quote at
        // position 1.
        w.folder.write(QStringLiteral("2024.pre"), records({exampleQuote()}));
        w.open(exampleQuote());
        // Answers yes to the question asked after creation; the recorded folder opening below
        // follows that answer.
        w.platform.messages.answerNext(true);
        WindowTestKit::click(w.window.get(), QStringLiteral("cmdCrea"));
        QCOMPARE(w.files(), QStringList{QStringLiteral("IT12345670967_00001.xml")});
        QCOMPARE(w.platform.messages.questions.size(), 1);
        QVERIFY2(w.platform.messages.questions.first().startsWith(QStringLiteral(
                     "\u00C8 stato creato il file IT12345670967_00001.xml (fattura n. 1 del 05/04/2024")),
                 qPrintable(w.platform.messages.questions.first()));
        QCOMPARE(w.platform.shell.opened, QStringList{w.folder.file(QStringLiteral("FattureElettroniche"))});
        QVERIFY(!w.window->isVisible());

        // The tool, in a copy of the folder as it was before, writes the same bytes.
        TestFolder copy;
        copy.write(QStringLiteral("Clienti.pro"), w.folder.read(QStringLiteral("Clienti.pro")));
        copy.write(QStringLiteral("2024.pre"), w.folder.read(QStringLiteral("2024.pre")));
        // Runs the tool on quote 1, writing into the copy's invoice folder. --date matches the
        // fake clock, so both files carry 05/04/2024.
        const ToolRun run = runTool({QStringLiteral("einvoice"), copy.file(QStringLiteral("2024.pre")),
                                     QStringLiteral("1"), copy.file(QStringLiteral("FattureElettroniche")),
                                     QStringLiteral("--date"), QStringLiteral("05/04/2024")});
        QCOMPARE(run.status, 0);
        const QString name = QStringLiteral("FattureElettroniche/IT12345670967_00001.xml");
        // Byte-for-byte equality with the window's file.
        QCOMPARE(w.folder.read(name), copy.read(name));
        // The window remembered its choices beside the counters; the tool only moved the counters.
        QVERIFY(w.folder.read(QStringLiteral("Taccuino.ini")).contains("Modalita Pagamento=MP05"));
        QVERIFY(copy.read(QStringLiteral("Taccuino.ini")).contains("Ultimo Progressivo Invio=1"));
    }

    // Puts a folder where the settings file should be, for as long as the Scope lives. The
    // expected reason text is obtained through the same Cause.
    void unreadableSettingsAreToldAtOnce()
    {
        WindowCase w({customer()});
        // Opening the window reads the customers too, so the settings alone stay unreadable here
        // through a folder in their place; the model's test goes through the other causes.
        const UnreadableFile::Scope unreadable(UnreadableFile::Cause::Folder,
                                               w.folder.file(QStringLiteral("Taccuino.ini")));
        const QString why = UnreadableFile::reason(UnreadableFile::Cause::Folder);
        w.open(exampleQuote());
        // The only message on opening is the warning that names the file and the reason.
        QCOMPARE(w.platform.messages.shown.size(), 1);
        const ShownMessage told = w.platform.messages.shown[0];
        QCOMPARE(told.kind, MessageKind::Warning);
        QVERIFY2(told.text.startsWith(QStringLiteral("Attenzione: ")) &&
                     told.text.contains(QStringLiteral("Taccuino.ini")) && told.text.contains(why),
                 qPrintable(told.text));
        // No number, transmission number or code is proposed as if read.
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QString());
        QCOMPARE(w.find<QLabel>(QStringLiteral("lblProgressivo"))->text(), QString());
        // No selection (index -1) in any of the three lists.
        for (const char *name : {"cboModalita", "cboRegime", "cboNatura"})
            QVERIFY2(w.find<QComboBox>(QLatin1StringView(name))->currentIndex() == -1, name);
        const QStringList shown = w.window->shownProblems();
        QVERIFY2(!shown.isEmpty() && shown.first().contains(QStringLiteral("Taccuino.ini")) &&
                     shown.first().contains(why),
                 qPrintable(shown.join(u'\n')));
        WindowShot::keep(w.window.get(), QStringLiteral("TfrmFatturaElettronica-impostazioni"));

        // Create is refused with an error rather than a warning. Nothing is written, and the
        // folder standing in place of Taccuino.ini is left as it is.
        WindowTestKit::click(w.window.get(), QStringLiteral("cmdCrea"));
        QCOMPARE(w.platform.messages.shown.size(), 2);
        QCOMPARE(w.platform.messages.shown[1].kind, MessageKind::Error);
        QVERIFY(w.files().isEmpty());
        QVERIFY(w.window->isVisible());
        QVERIFY(QFileInfo(w.folder.file(QStringLiteral("Taccuino.ini"))).isDir());
    }

    void quoteWindowCommand()
    {
        // The quote window's fixture with one stored quote; the customer archive is added to the
        // same folder.
        QuoteWindowKit::Fixture f({}, records({exampleQuote()}));
        f.folder.write(QStringLiteral("Clienti.pro"), records({customer()}));
        // A new quote is saved first: declining leaves the window where it was.
        f.messages().answerNext(false);
        f.click(QStringLiteral("cmdFatturaElettronica"));
        QCOMPARE(f.messages().questions.size(), 1);
        QVERIFY(f.messages().questions.first().contains(QStringLiteral("non \u00E8 ancora stato salvato")));

        // After moving to stored quote 1, the command opens the invoice window without asking, so
        // the question count stays at 1.
        f.click(QStringLiteral("cmdPrimo"));
        const QuoteWindowKit::OpenedWindow opened =
            QuoteWindowKit::nextModalOpenedBy([&] { f.click(QStringLiteral("cmdFatturaElettronica")); });
        QCOMPARE(opened.name, QStringLiteral("TfrmFatturaElettronica"));
        QCOMPARE(f.messages().questions.size(), 1);

        // A change not yet saved is asked about; saving it first opens the invoice window on it.
        QuoteWindowKit::type(f.edit(QStringLiteral("txtNote")), QStringLiteral(" Grazie."));
        // Typing in the notes makes the quote modified. Answering yes saves it, and the invoice
        // window then opens on the saved quote.
        f.messages().answerNext(true);
        QString causale;
        QuoteWindowKit::withNextModal([&] { f.click(QStringLiteral("cmdFatturaElettronica")); },
                                      [&](QDialog *dialog) {
                                          auto *window = qobject_cast<TfrmFatturaElettronica *>(dialog);
                                          QVERIFY(window);
                                          causale = window->windowTitle();
                                      });
        QCOMPARE(f.messages().questions.size(), 2);
        QVERIFY(f.messages().questions.last().contains(QStringLiteral("\u00E8 stato modificato")));
        // The stored record 1 now ends with the typed text, which shows the save came before the
        // window.
        QVERIFY(f.stored(1).text(Preventivi::txtNote).endsWith(QStringLiteral("Grazie.")));
        // The title carries the quote's number and date.
        QCOMPARE(causale, QStringLiteral("Fattura elettronica del preventivo n. 17 del 12/03/2024"));
    }
};

// QTEST_MAIN with a full application, since the test creates widgets and dialogs.
QTEST_MAIN(TestEInvoiceWindow)
#include "tst_einvoice_window.moc"
