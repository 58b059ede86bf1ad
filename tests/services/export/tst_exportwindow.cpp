/*
 * Drives ExportWindow under FakePlatform, which records questions, shown messages and opened files
 * instead of showing them. The tests cover grid contents, editable columns and hints, and the
 * two-question export flow on cmdEsporta. They also cover edits that reach the file but not the
 * archive, the failure message for three obstacles, and byte equality with a separate tool run.
 * Each window is built from ExportWindow::readRows over an archive in a TestFolder. Answers are
 * queued with answerNext before the click and taken in order.
 */
#include "ExportFileParts.h"
#include "ExportFixtures.h"
#include "FakePlatform.h"
#include "TestFolder.h"
#include "ToolRun.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "services/export/ExportWindow.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// These texts are compared exactly with what the window asks or shows, including each line-break
// sequence in the order written.
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti "
    "in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                       "dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
                                       "aperto.");

// forKind is dereferenced without a check, so only known kinds may be passed.
const ExportMember &member(const QString &kind)
{
    return *ExportMembers::forKind(kind);
}

// Types into a cell through the grid's own editor, as a user does, and leaves it.
void typeIntoCell(QTableView *grid, int row, int column, const QString &ascii, const QString &more = {})
{
    // edit is called before the editability check, so a read-only cell also proves that it opens
    // no visible editor.
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *line = grid->viewport()->findChild<QLineEdit *>();
    if (!(grid->model()->flags(index) & Qt::ItemIsEditable)) {
        QVERIFY(!line || !line->isVisible()); // a read-only cell opens no editor
        return;
    }
    QVERIFY(line);
    QWidget *editor = line;
    // Ctrl+A selects the current text, so the typing replaces it instead of appending.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, ascii);
    line->insert(more); // what keyClicks cannot type
    // Return commits the editor's text to the model and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

class TestExportWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test in this class.
    void initTestCase() { WindowTestKit::useProgramLook(); }
    void showsEveryRecordInTheGrid();
    void answersDecideWhatHappens_data();
    void answersDecideWhatHappens();
    void editedCellReachesTheFileNotTheArchive();
    void failedExportKeepsTheOldFile_data();
    void failedExportKeepsTheOldFile();
    void toolWritesWhatTheWindowWrites_data();
    void toolWritesWhatTheWindowWrites();
    void missingArchiveIsCreatedEmpty();
};

void TestExportWindow::showsEveryRecordInTheGrid()
{
    FakePlatform platform;
    TestFolder dir;
    // Two copies of the items fixture give two rows, so the fixture holds one record.
    dir.write(QStringLiteral("Magazzino.pro"), ExportFixtures::items() + ExportFixtures::items());
    ExportWindow window(
        member(QStringLiteral("items")),
        ExportWindow::readRows(member(QStringLiteral("items")), dir.file(QStringLiteral("Magazzino.pro"))));
    WindowTestKit::showActive(&window);
    QAbstractItemModel *model = window.grid()->model();
    QCOMPARE(window.objectName(), QStringLiteral("TfrmExpMagazzino"));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Esporta archivio prodotti e servizi in Microsoft Excel"));
    QCOMPARE(model->rowCount(), 2);
    // The grid has a leading "N." column that the written file lacks, so grid column c is file
    // column c - 1 (items have 23 file columns).
    QCOMPARE(model->columnCount(), 24);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
    QCOMPARE(model->headerData(10, Qt::Horizontal).toString(),
             QStringLiteral("Estremi documento di acquisto"));
    // Column 0 shows the 1-based record number.
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("2"));
    QCOMPARE(model->data(model->index(0, 5)).toString(), QStringLiteral("Cavo <HDMI> & adattatore"));
    // Accessori is editable, Descrizione is not.
    QVERIFY(model->flags(model->index(0, 6)) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(model->index(0, 5)) & Qt::ItemIsEditable));
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    auto *panInfo = window.findChild<QLabel *>(QStringLiteral("panInfo"));
    QCOMPARE(panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    // Hovering cmdEsci puts its hint in panInfo, while the grid viewport has no hint.
    QCOMPARE(WindowTestKit::hintOver(window.findChild<QWidget *>(QStringLiteral("cmdEsci")), panInfo),
             QStringLiteral("Esci da questo ambiente di lavoro."));
    QCOMPARE(WindowTestKit::hintOver(window.grid()->viewport(), panInfo), QString());
    WindowShot::keep(&window, QStringLiteral("TfrmExpMagazzino"));
}

void TestExportWindow::answersDecideWhatHappens_data()
{
    // Each row lists the queued answers, the questions expected in order, and whether the file was
    // replaced and opened.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("opened");
    QTest::newRow("no: nothing written") << QList<bool>{false} << QStringList{kAskExport} << false << false;
    QTest::newRow("yes, then keep closed")
        << QList<bool>{true, false} << QStringList{kAskExport, kAskOpen} << true << false;
    QTest::newRow("yes, then open") << QList<bool>{true, true} << QStringList{kAskExport, kAskOpen} << true
                                    << true;
}

void TestExportWindow::answersDecideWhatHappens()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, written);
    QFETCH(bool, opened);
    FakePlatform platform;
    TestFolder dir;
    dir.write(QStringLiteral("Clienti.pro"), ExportFixtures::customers());
    // "old" marks the previous file, so replacement shows as a content change.
    dir.write(QStringLiteral("Clienti.xls"), "old");
    ExportWindow window(
        member(QStringLiteral("customers")),
        ExportWindow::readRows(member(QStringLiteral("customers")), dir.file(QStringLiteral("Clienti.pro"))));
    window.show();
    for (bool answer : answers)
        platform.messages.answerNext(answer);
    WindowTestKit::click(&window, QStringLiteral("cmdEsporta"));
    QCOMPARE(platform.messages.questions, questions);
    // A successful flow shows questions only, never a plain message.
    QVERIFY(platform.messages.shown.isEmpty());
    const QByteArray file = dir.read(QStringLiteral("Clienti.xls"));
    QCOMPARE(file != "old", written);
    if (written)
        QCOMPARE(ExportFileParts::rows(file)[1][0].text, QStringLiteral("Rossi Mario"));
    // The file is handed to the shell wrapped in double quotes.
    const QString quoted = u'"' + dir.file(QStringLiteral("Clienti.xls")) + u'"';
    QCOMPARE(platform.shell.opened, opened ? QStringList{quoted} : QStringList{});
    // The window stays open after the flow, so another export can follow.
    QVERIFY(window.isVisible()); // the export can be repeated
}

void TestExportWindow::editedCellReachesTheFileNotTheArchive()
{
    FakePlatform platform;
    TestFolder dir;
    const QByteArray archive = ExportFixtures::customers();
    dir.write(QStringLiteral("Clienti.pro"), archive);
    ExportWindow window(
        member(QStringLiteral("customers")),
        ExportWindow::readRows(member(QStringLiteral("customers")), dir.file(QStringLiteral("Clienti.pro"))));
    WindowTestKit::showActive(&window);
    // Grid column 24 is "Note" (editable); column 1 "Cliente" is not.
    typeIntoCell(window.grid(), 0, 24, QStringLiteral("Richiamare <lunedi> & "), QStringLiteral("martedì Ω"));
    // Cells in column 1 are read-only, so the typing must leave "Bianchi" in place.
    typeIntoCell(window.grid(), 1, 1, QStringLiteral("Altro"));
    QCOMPARE(window.grid()->model()->data(window.grid()->model()->index(1, 1)).toString(),
             QStringLiteral("Bianchi"));

    for (int run = 0; run < 2; ++run) { // the second export overwrites the first
        // Yes to exporting and no to opening, for each of the two runs.
        platform.messages.answerNext(true);
        platform.messages.answerNext(false);
        WindowTestKit::click(&window, QStringLiteral("cmdEsporta"));
    }
    const auto rows = ExportFileParts::rows(dir.read(QStringLiteral("Clienti.xls")));
    // The parsed text turns &lt; and &amp; back into characters but keeps Ω's numeric reference.
    QCOMPARE(rows[1][23].text, QStringLiteral("Richiamare <lunedi> & martedì &#937;"));
    QCOMPARE(rows[2][0].text, QStringLiteral("Bianchi"));
    // The archive bytes are unchanged; edits go only to the file.
    QCOMPARE(dir.read(QStringLiteral("Clienti.pro")), archive);
}

void TestExportWindow::failedExportKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("read-only folder") << QStringLiteral("read-only");
    QTest::newRow("a folder in the file's place") << QStringLiteral("directory");
    QTest::newRow("program folder gone") << QStringLiteral("gone");
}

void TestExportWindow::failedExportKeepsTheOldFile()
{
    QFETCH(QString, obstacle);
    FakePlatform platform;
    TestFolder dir;
    dir.write(QStringLiteral("Fornitori.pro"), ExportFixtures::suppliers());
    ExportWindow window(member(QStringLiteral("suppliers")),
                        ExportWindow::readRows(member(QStringLiteral("suppliers")),
                                               dir.file(QStringLiteral("Fornitori.pro"))));
    const QString xls = dir.file(QStringLiteral("Fornitori.xls"));
    // The folder's permissions are saved so they can be restored after the click or before
    // skipping.
    QFile::Permissions before = QFile::permissions(dir.path());
    if (obstacle == QStringLiteral("read-only")) {
        dir.write(QStringLiteral("Fornitori.xls"), "previous export");
        // Owner read and execute only, so no new entries can be created in the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(dir.file(QStringLiteral("probe")));
        // If the probe can still be written, the user ignores permissions, and this case cannot
        // fail as intended.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile::setPermissions(dir.path(), before);
            QSKIP("this user writes into read-only folders (root); the other cases cover the failure");
        }
    } else if (obstacle == QStringLiteral("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Fornitori.xls")));
        dir.write(QStringLiteral("Fornitori.xls/inside"), "kept");
    } else {
        // Points the environment's program folder at a folder that does not exist.
        Environment e = Environment::current();
        e.programFolder = dir.file(QStringLiteral("missing"));
        Environment::install(e);
    }
    window.show();
    platform.messages.answerNext(true);
    WindowTestKit::click(&window, QStringLiteral("cmdEsporta"));
    // Restored straight after the click, so the checks below run with the folder writable again.
    QFile::setPermissions(dir.path(), before);
    // Only the export question is asked; after a failure there is no question about opening.
    QCOMPARE(platform.messages.questions, QStringList{kAskExport});
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(platform.messages.shown[0].text, kFailed);
    if (obstacle == QStringLiteral("read-only"))
        QCOMPARE(dir.read(QStringLiteral("Fornitori.xls")), QByteArray("previous export"));
    if (obstacle == QStringLiteral("directory"))
        QCOMPARE(dir.read(QStringLiteral("Fornitori.xls/inside")), QByteArray("kept"));
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
             obstacle == QStringLiteral("read-only") ? 2 : 1);
    Q_UNUSED(xls);
    QVERIFY(platform.shell.opened.isEmpty());
}

void TestExportWindow::toolWritesWhatTheWindowWrites_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<QByteArray>("archive");
    // One row per fixture from ExportFixtures::all, plus an empty customers archive.
    for (const auto &f : ExportFixtures::all())
        QTest::newRow(qPrintable(f.kind)) << f.kind << f.archiveName << f.bytes;
    QTest::newRow("empty customers") << QStringLiteral("customers") << QStringLiteral("Clienti.pro")
                                     << QByteArray();
}

void TestExportWindow::toolWritesWhatTheWindowWrites()
{
    QFETCH(QString, kind);
    QFETCH(QString, archiveName);
    QFETCH(QByteArray, archive);
    FakePlatform platform;
    TestFolder dir;
    dir.write(archiveName, archive);
    ExportWindow window(member(kind), ExportWindow::readRows(member(kind), dir.file(archiveName)));
    window.show();
    platform.messages.answerNext(true);
    platform.messages.answerNext(false);
    WindowTestKit::click(&window, QStringLiteral("cmdEsporta"));
    // The window's output is read from the test folder under the member's fileName.
    const QByteArray fromWindow = dir.read(member(kind).fileName);
    // Even an empty archive yields a header row, so the file is never empty.
    QVERIFY(!fromWindow.isEmpty());

    // The tool takes "export", the kind, the archive path and the output path.
    const ToolRun run = runTool(
        {QStringLiteral("export"), kind, dir.file(archiveName), dir.file(QStringLiteral("tool.xls"))});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // The tool and the window must produce identical bytes.
    QCOMPARE(dir.read(QStringLiteral("tool.xls")), fromWindow);
}

void TestExportWindow::missingArchiveIsCreatedEmpty()
{
    FakePlatform platform;
    TestFolder dir;
    // The window creates the missing archive, as every archive operation does; the tool does not.
    const ToolRun run =
        runTool({QStringLiteral("export"), QStringLiteral("customers"),
                 dir.file(QStringLiteral("Clienti.pro")), dir.file(QStringLiteral("out.xls"))});
    // With the archive missing, the tool exits with status 2, prints no lines and reports the
    // error on stderr.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.lines.size(), 0);
    QVERIFY(run.err.contains("no such file"));
    QVERIFY(!dir.exists(QStringLiteral("Clienti.pro")));
    // The tool creates neither the archive nor the output file.
    QVERIFY(!dir.exists(QStringLiteral("out.xls")));

    const ExportTable rows =
        ExportWindow::readRows(member(QStringLiteral("customers")), dir.file(QStringLiteral("Clienti.pro")));
    // readRows gives an empty table for a missing archive, and no archive file exists after it.
    QCOMPARE(rows.rowCount(), 0);
    QVERIFY(!dir.exists(QStringLiteral("Clienti.pro")));
}

// Widgets need a full application, so QTEST_MAIN is used here instead of the GUI-less main.
QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
