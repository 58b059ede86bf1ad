// The export windows write the .xls and the typed .xlsx in one export, an edit in the grid
// reaching both; when either cannot be written, the failure message comes and both earlier
// files stay.
#include "../../deadlines/DeadlineFixtures.h"
#include "ExportFixtures.h"
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowTestKit.h"
#include "deadlines/DeadlineListWindow.h"
#include "services/export/ExportWindow.h"
#include "services/export/SpreadsheetFiles.h"

#include <QDir>
#include <QTest>

namespace {

// The exact failure text, compared character by character, including its "\n\r\n\r" breaks.
const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                       "dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
                                       "aperto.");

// "month list" writes a 2024.sca holding one deadline on 5 March 2024, so the March 2024 month
// list has a row. Any other name builds an export window over the items fixture.
std::unique_ptr<ExportWindow> windowFor(const QString &which, const TestFolder &dir)
{
    if (which == QStringLiteral("month list")) {
        DeadlineFixtures::writeYear(dir.file(QStringLiteral("2024.sca")),
                                    {DeadlineFixtures::deadline("05/03/2024", "09:30", "0", "Rossi")});
        return DeadlineListWindow::create(nullptr, DeadlineLists::List::Month, QDate(2024, 3, 10));
    }
    const ExportMember &member = *ExportMembers::forKind(QStringLiteral("items"));
    dir.write(QStringLiteral("Magazzino.pro"), ExportFixtures::items());
    return std::make_unique<ExportWindow>(
        member, ExportWindow::readRows(member, dir.file(QStringLiteral("Magazzino.pro"))));
}

} // namespace

class TestExportBothFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { WindowTestKit::useProgramLook(); }
    void oneExportWritesBoth_data();
    void oneExportWritesBoth();
    void failureKeepsBothFiles();
};

void TestExportBothFiles::oneExportWritesBoth_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("xls");
    QTest::newRow("items") << QStringLiteral("items") << QStringLiteral("Magazzino.xls");
    QTest::newRow("month list") << QStringLiteral("month list") << QStringLiteral("Scadenze_Mensili.xls");
}

void TestExportBothFiles::oneExportWritesBoth()
{
    QFETCH(QString, which);
    QFETCH(QString, xls);
    FakePlatform platform;
    TestFolder dir;
    const auto window = windowFor(which, dir);
    window->show();
    // One queued answer per question; the failure test queues only one, since the second question
    // comes only after a successful export.
    platform.messages.answerNext(true);
    platform.messages.answerNext(true);
    WindowTestKit::click(window.get(), QStringLiteral("cmdEsporta"));
    QVERIFY(platform.messages.shown.isEmpty());
    // The .xls is checked as HTML, and the .xlsx by the zip signature it begins with.
    QVERIFY(dir.read(xls).startsWith("<html"));
    const QString xlsx = SpreadsheetFiles::xlsxBeside(xls);
    QVERIFY(dir.read(xlsx).startsWith("PK\x03\x04"));
    // The shell still opens the .xls.
    QCOMPARE(platform.shell.opened, QStringList{u'"' + dir.file(xls) + u'"'});
    // A successful export leaves no hidden .tmp file behind in the folder.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
             QStringList{});
}

void TestExportBothFiles::failureKeepsBothFiles()
{
    FakePlatform platform;
    TestFolder dir;
    const auto window = windowFor(QStringLiteral("items"), dir);
    // An earlier .xls with known bytes, and a non-empty directory where the .xlsx would go, so
    // writing the .xlsx cannot succeed.
    dir.write(QStringLiteral("Magazzino.xls"), "previous xls");
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Magazzino.xlsx/inside")));
    window->show();
    platform.messages.answerNext(true);
    WindowTestKit::click(window.get(), QStringLiteral("cmdEsporta"));
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(platform.messages.shown[0].text, kFailed);
    QCOMPARE(platform.messages.questions.size(), 1); // no success question
    // The .xls keeps its earlier bytes even though only the .xlsx path was blocked.
    QCOMPARE(dir.read(QStringLiteral("Magazzino.xls")), QByteArray("previous xls"));
    // The blocking directory is still there, so the failed export removed nothing.
    QVERIFY(QFileInfo(dir.file(QStringLiteral("Magazzino.xlsx/inside"))).isDir());
    QVERIFY(platform.shell.opened.isEmpty());
}

QTEST_MAIN(TestExportBothFiles)
#include "tst_exportbothfiles.moc"
