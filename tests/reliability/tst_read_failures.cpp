// Every reading service over archives that can only be read, and over reads that fail part-way:
// a read-only archive or folder is read as usual, and a failed read (an I/O error past the first
// block, a lock never granted) is said, never shown as an empty or complete list, a green banner,
// a success or a written file.
#include "../deadlines/DeadlineFixtures.h"
#include "FakePlatform.h"
#include "Harness.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "core/RecordFile.h"
#include "customers/ClientiRecord.h"
#include "customers/TfrmClienti.h"
#include "deadlines/DeadlineListWindow.h"
#include "deadlines/TfrmScadenzario.h"
#include "services/ArchiveKinds.h"
#include "services/export/ExportMembers.h"
#include "services/export/ExportWindow.h"
#include "services/lists/SummaryListWindow.h"
#include "services/lists/SummaryLists.h"
#include "services/search/TfrmTrova.h"
#include "shell/card/CardMessages.h"
#include "warehouse/MagazzinoRecord.h"
#include "warehouse/TfrmRiepilogo.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace WindowTestKit;
using namespace DeadlineFixtures;

namespace {

constexpr int kRecords = 400;                // well past the first block of a scan
constexpr off_t kReadableBytes = 300 * 1024; // a failing read reaches past this
// The Ricontatta value that marks a customer for the recall list; every fourth customer gets it,
// so 400 customers give 100 recall lines.
const QString kYes = QStringLiteral("S\u00EC");
// The message the export must show when it cannot write its file, here in a read-only folder.
const QString kExportFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                             "dati.\n\r\n\rAccertarsi che il file di Excel non sia gi\u00E0 "
                                             "aperto.");

// The two read-only conditions must read as usual, while ReadFails and LockRefused must be
// reported as failures.
enum class Condition { ReadOnlyFolder, ReadOnlyArchive, ReadFails, LockRefused };

// The deadline lists and the alert read the year file.
bool readsDeadlines(const QString &service)
{
    return service == QLatin1String("imminent check") || service == QLatin1String("day list") ||
           service == QLatin1String("month list");
}

// Inventory reads Magazzino.pro and the three deadline services read 2024.sca; card load, search,
// recall list and export read Clienti.pro.
QString archiveOf(const QString &service)
{
    if (service == QLatin1String("inventory"))
        return QStringLiteral("Magazzino.pro");
    if (readsDeadlines(service))
        return QStringLiteral("2024.sca");
    return QStringLiteral("Clienti.pro");
}

// Writes 400 records to each archive, with codes zero-padded to three digits (C001 to C400). The
// first four deadlines fall on 10/03/2024, the fake clock's day, and the rest on 20/05/2024, so
// the day list, the month list of March and the imminent check each expect 4.
void writeArchives(TestFolder &folder)
{
    QByteArray customers, items;
    QList<QByteArray> deadlines;
    for (int i = 1; i <= kRecords; ++i) {
        customers += record(Clienti::layout(), {{"Cognome", QStringLiteral("C%1").arg(i, 3, 10, QChar(u'0'))},
                                                {"Ricontatta", i % 4 == 0 ? kYes : QStringLiteral("No")}});
        items += record(Magazzino::layout(), {{"Codice", QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0'))},
                                              {"Tipologia", QStringLiteral("Gomme")},
                                              {"Valore", QStringLiteral("1")}});
        deadlines << (i <= 4 ? deadline("10/03/2024", "09:30", "0", QStringLiteral("Oggi%1").arg(i))
                             : deadline("20/05/2024", "09:30", "0", QStringLiteral("Poi%1").arg(i)));
    }
    writeFile(folder.file(QStringLiteral("Clienti.pro")), customers);
    writeFile(folder.file(QStringLiteral("Magazzino.pro")), items);
    writeYear(folder.file(QStringLiteral("2024.sca")), deadlines);
}

// Runs `action`; a modal window it opens goes to `inspect` and is then closed. Unlike
// withNextModal, no window at all is an answer too (the return value).
bool modalOf(const std::function<void()> &action, const std::function<void(QDialog *)> &inspect)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    // A 5 ms timer is used because action() may block in the dialog's own event loop, and the
    // timer still fires inside that loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            // inspect may close or delete the dialog, so the QPointer guards the later reject,
            // which runs only if the dialog is still open.
            const QPointer<QDialog> open(dialog);
            inspect(dialog);
            if (open && open->isVisible())
                open->reject();
        }
    });
    poll.start();
    action();
    return seen;
}

int rowsOf(QDialog *dialog)
{
    // Counts the rows of the dialog's grdRecords table model.
    return int(find<QTableView>(dialog, QStringLiteral("grdRecords"))->model()->rowCount());
}

// What a service showed: the rows or lines it listed (-1: none shown), and for the alert its
// banners.
struct Shown
{
    int rows = -1;
    bool green = false;
    bool red = false;
    bool exported = false; // a file was written and announced
};

} // namespace

// Needed so that Condition can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Condition)

class TestReadFailures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useProgramLook(); }
    // LockRefused lowers the lock deadline to 200 ms, and a failed check can return before the
    // hook is cleared in the test, so both are reset after every row.
    void cleanup()
    {
        SysIo::clearFaultHook();
        RecordFile::setLockDeadlineMs(5000);
    }
    void readingServices_data();
    void readingServices();

private:
    Shown run(const QString &service, TestFolder &folder, FakePlatform &platform);
    QString m_shot; // the picture to keep of the list or export window, if any
};

void TestReadFailures::readingServices_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<Condition>("condition");
    // 8 services times 4 conditions gives 32 rows, each named "service, condition".
    const char *services[] = {"card load", "search",         "recall list", "inventory",
                              "export",    "imminent check", "day list",    "month list"};
    const std::pair<Condition, const char *> conditions[] = {
        {Condition::ReadOnlyFolder, "read-only folder"},
        {Condition::ReadOnlyArchive, "read-only archive"},
        {Condition::ReadFails, "read fails past the first block"},
        {Condition::LockRefused, "lock not granted"}};
    for (const char *service : services) {
        for (const auto &[condition, name] : conditions)
            QTest::addRow("%s, %s", service, name) << QString::fromLatin1(service) << condition;
    }
}

// Dispatches on the service name, opens the real window on the archive in folder and fills Shown
// from what that window displays; platform supplies the message boxes and records the questions
// and messages.
Shown TestReadFailures::run(const QString &service, TestFolder &folder, FakePlatform &platform)
{
    Shown shown;
    const QString path = folder.file(archiveOf(service));
    if (service == QLatin1String("card load")) {
        TfrmClienti card;
        showActive(&card);
        platform.messages.clear(); // what opening the card said is not this test's concern
        click(&card, QStringLiteral("cmdUltimo"));
        // After a move to the last record, a full read puts 400 in the position label; an empty
        // label means no position was shown and is taken as -1.
        const QString position = card.positionLabel()->text().trimmed();
        shown.rows = position.isEmpty() ? -1 : position.toInt();
    } else if (service == QLatin1String("search")) {
        TfrmTrova search(customersKind(), path, QStringLiteral("clienti"));
        showActive(&search);
        click(&search, QStringLiteral("btnCerca"));
        auto *list = find<QListView>(&search, QStringLiteral("lstRecords"));
        // A hidden result list counts as nothing shown.
        shown.rows = list->isVisible() ? int(list->model()->rowCount()) : -1;
    } else if (service == QLatin1String("recall list")) {
        const SummaryLists::Member member = SummaryLists::byName(u"recall-customers");
        SummaryListWindow window(*member.list, *member.kind->layout, path);
        showActive(&window);
        shown.rows = int(window.lines().size());
    } else if (service == QLatin1String("inventory")) {
        TfrmRiepilogo window(path, QString());
        showActive(&window);
        shown.rows = int(window.lines().size());
    } else if (service == QLatin1String("export")) {
        const ExportMember &member = *ExportMembers::forKind(QStringLiteral("customers"));
        // Two answers are queued, yes to export and no to opening the file; only an export that
        // got past the first question asks the second, so exactly two questions means the file was
        // written.
        const bool opened = modalOf([&] { ExportWindow::openForArchive(nullptr, member, path); },
                                    [&](QDialog *dialog) {
                                        if (!m_shot.isEmpty())
                                            WindowShot::keep(dialog, m_shot);
                                        shown.rows = rowsOf(dialog);
                                        platform.messages.answerNext(true);  // export now
                                        platform.messages.answerNext(false); // do not open it
                                        qobject_cast<ExportWindow *>(dialog)->cmdEsportaClick();
                                    });
        if (!opened)
            shown.rows = -1;
        shown.exported = platform.messages.questions.size() == 2;
    } else if (service == QLatin1String("imminent check")) {
        TfrmScadenzario window;
        showActive(&window);
        shown.green = find<QLabel>(&window, QStringLiteral("imgAssenti"))->isVisible();
        shown.red = find<QLabel>(&window, QStringLiteral("imgPresenti"))->isVisible();
        // An enabled OK button is taken as the four deadlines due today; a disabled one counts as
        // 0.
        shown.rows = find<QAbstractButton>(&window, QStringLiteral("btnOK"))->isEnabled() ? 4 : 0;
    } else {
        const auto list =
            service == QLatin1String("day list") ? DeadlineLists::List::Day : DeadlineLists::List::Month;
        const std::unique_ptr<ExportWindow> window =
            DeadlineListWindow::create(nullptr, list, QDate(2024, 3, 10));
        window->show();
        if (!m_shot.isEmpty())
            WindowShot::keep(window.get(), m_shot);
        // An incomplete list counts as -1 and gets no queued answers, so pressing export on it
        // must not reach either question.
        shown.rows = window->isIncomplete() ? -1 : rowsOf(window.get());
        if (!window->isIncomplete()) {
            platform.messages.answerNext(true);  // export now
            platform.messages.answerNext(false); // do not open it
        }
        window->cmdEsportaClick();
        shown.exported = platform.messages.questions.size() == 2;
    }
    // An answer left over (the export failed after the first question) is taken here.
    while (platform.messages.unusedAnswers() > 0)
        platform.messages.ask(nullptr, QString());
    return shown;
}

void TestReadFailures::readingServices()
{
    QFETCH(QString, service);
    QFETCH(Condition, condition);
    TestFolder folder;
    FakePlatform platform;
    // The clock is set to 10/03/2024 08:00, the day of the four "Oggi" deadlines.
    platform.clock.value = QDateTime(QDate(2024, 3, 10), QTime(8, 0));
    writeArchives(folder);
    const QString path = folder.file(archiveOf(service));
    // Kept so the final check can prove that no service wrote to the archive it reads.
    const QByteArray stored = readFile(path);
    const bool readable = condition == Condition::ReadOnlyFolder || condition == Condition::ReadOnlyArchive;
    const QString outFile = service == QLatin1String("export") ? QStringLiteral("Clienti.xls")
                            : service == QLatin1String("day list")
                                ? QStringLiteral("Scadenze_Giornaliere.xls")
                            : service == QLatin1String("month list") ? QStringLiteral("Scadenze_Mensili.xls")
                                                                     : QString();
    // An earlier export sits at the output path, so a refused or failed export can be told apart
    // from one that rewrote the file.
    const QByteArray oldOutput = "an export made earlier";
    if (!outFile.isEmpty())
        folder.write(outFile, oldOutput);

    QString why;
    std::unique_ptr<Harness::LockHolder> holder;
    bool mounted = false;
    switch (condition) {
    case Condition::ReadOnlyFolder:
        // A read-only bind mount may not be available where the test runs; the row is then
        // skipped, not failed.
        if (!Harness::bindReadOnly(folder.path(), folder.path(), &why))
            QSKIP(qPrintable(why));
        mounted = true;
        break;
    case Condition::ReadOnlyArchive:
        if (!Harness::bindReadOnly(path, path, &why))
            QSKIP(qPrintable(why));
        mounted = true;
        break;
    case Condition::ReadFails:
        // Any read whose end passes 300 KiB fails with EIO, so the first block reads and a later
        // one fails, and the scan breaks part-way.
        SysIo::setReadFaultHook(
            [](off_t offset, size_t count) { return offset + off_t(count) > kReadableBytes ? EIO : 0; });
        break;
    case Condition::LockRefused:
        // Another process holds the archive's lock for up to 60 s, while the service waits only
        // 200 ms before giving up.
        holder = std::make_unique<Harness::LockHolder>();
        QVERIFY(holder->start(path, 60000));
        RecordFile::setLockDeadlineMs(200);
        break;
    }

    m_shot.clear();
    if (service == QLatin1String("export") && condition == Condition::ReadOnlyFolder)
        m_shot = QStringLiteral("export-in-a-read-only-folder");
    else if (service == QLatin1String("day list") && condition == Condition::ReadFails)
        m_shot = QStringLiteral("day-list-incomplete");
    const Shown shown = run(service, folder, platform);
    // The hooks, the lock and the mount are undone before the checks, so the later reads of the
    // archive and the output file are not affected by them.
    SysIo::clearFaultHook();
    holder.reset();
    if (mounted)
        Harness::unmount(condition == Condition::ReadOnlyFolder ? folder.path() : path);

    QStringList texts;
    for (const ShownMessage &m : std::as_const(platform.messages.shown))
        texts << m.text;
    const QString access = CardMessages::archiveAccess();
    const QString incomplete = CardMessages::incompleteList();
    if (readable) {
        // Full lists show all 400 records, the recall list every fourth customer (100), and the
        // deadline services the 4 due on 10/03/2024.
        const int expected = service == QLatin1String("card load") || service == QLatin1String("search") ||
                                     service == QLatin1String("export") ||
                                     service == QLatin1String("inventory")
                                 ? kRecords
                             : service == QLatin1String("recall list") ? kRecords / 4
                                                                       : 4;
        QCOMPARE(shown.rows, expected);
        QVERIFY2(!texts.contains(access) && !texts.contains(incomplete), qPrintable(texts.join(u'|')));
        if (service == QLatin1String("imminent check")) {
            QVERIFY(shown.red);
            QVERIFY(!shown.green);
        }
        if (!outFile.isEmpty()) {
            // Written beside a read-only archive; refused, and said so, in a read-only folder.
            const bool canWrite = condition == Condition::ReadOnlyArchive;
            QCOMPARE(shown.exported, canWrite);
            QCOMPARE(folder.read(outFile) == oldOutput, !canWrite);
            if (!canWrite)
                QVERIFY2(texts.contains(kExportFailed), qPrintable(texts.join(u'|')));
        }
    } else {
        // Either the access message or the incomplete-list message must appear; services that show
        // whole lists must show nothing, while inventory and the recall list may show a part, but
        // fewer lines than a complete read.
        QVERIFY2(texts.contains(access) || texts.contains(incomplete), qPrintable(texts.join(u'|')));
        QVERIFY(!shown.green);
        QVERIFY(!shown.red);
        QVERIFY(!shown.exported);
        if (service == QLatin1String("card load") || service == QLatin1String("search") ||
            service == QLatin1String("export") ||
            (readsDeadlines(service) && service != QLatin1String("imminent check")))
            QCOMPARE(shown.rows, -1);
        else
            QVERIFY(shown.rows < (service == QLatin1String("inventory") ? kRecords : kRecords / 4));
        if (!outFile.isEmpty())
            QCOMPARE(folder.read(outFile), oldOutput);
        // A failed deadline read must never be reported as there being no deadlines.
        QVERIFY(!texts.contains(QStringLiteral("Non ci sono scadenze")));
    }
    QCOMPARE(readFile(path), stored);
    // Nothing else is left behind (no temporary file); a written export has its .xlsx beside it.
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    if (!outFile.isEmpty())
        left.removeAll(outFile + u'x');
    // Three archives remain, plus the earlier export file when the service has one.
    QCOMPARE(left.size(), 3 + (outFile.isEmpty() ? 0 : 1));
}

QTEST_MAIN(TestReadFailures)
#include "tst_read_failures.moc"
