// The record-list dialog's re-read of a chosen record: the record as stored now at the line's
// own position, nothing past the end, and nothing with a message when the read fails.
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowTestKit.h"
#include "core/SysIo.h"
#include "services/ArchiveKinds.h"
#include "services/lists/RecordListDialog.h"
#include "services/search/TfrmTrova.h"
#include "shell/card/CardMessages.h"

#include <QtTest>
#include <cerrno>

using namespace WindowTestKit;

namespace {

// Record size in bytes. The test archive is three 8-byte records: "same    ", "same    ", "other
// ".
constexpr int kSize = 8;

// Every read fails while it lives.
struct FailingReads
{
    FailingReads()
    {
        // Any offset and size gets EIO, so every read through SysIo fails. The destructor removes
        // the hook when the scope ends, so later reads work again.
        SysIo::setReadFaultHook([](off_t, size_t) { return EIO; });
    }
    ~FailingReads() { SysIo::clearFaultHook(); }
};

} // namespace

class TestRecordListDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reread_data();
    void reread();
    void doubleClickOnAFailedReadPicksNothingAndSaysSo();
};

void TestRecordListDialog::reread_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QByteArray>("expected"); // empty: nothing
    QTest::addColumn<bool>("told");

    // Records 1 and 2 are equal: the position alone tells them apart.
    QTest::newRow("first") << qint64(1) << false << QByteArray("same    ") << false;
    QTest::newRow("last") << qint64(3) << false << QByteArray("other   ") << false;
    QTest::newRow("past the end") << qint64(4) << false << QByteArray() << false;
    QTest::newRow("read fails") << qint64(2) << true << QByteArray() << true;
}

void TestRecordListDialog::reread()
{
    QFETCH(qint64, position);
    QFETCH(bool, failing);
    QFETCH(QByteArray, expected);
    QFETCH(bool, told);

    TestFolder folder;
    FakePlatform platform;
    folder.write(QStringLiteral("a.pro"), "same    same    other   ");
    std::optional<Archive::Loaded> loaded;
    {
        // The optional installs the failing hook only for the failing row. The block ends it
        // before the checks, so they read normally.
        std::optional<FailingReads> fail;
        if (failing)
            fail.emplace();
        loaded = RecordListDialog::reread(folder.file(QStringLiteral("a.pro")), kSize, position, nullptr);
    }
    QCOMPARE(loaded.has_value(), !expected.isEmpty());
    if (loaded) {
        QCOMPARE(loaded->position, position);
        QCOMPARE(loaded->bytes, expected);
    }
    // FakePlatform records every message shown. The read-failure row must show exactly one, a
    // warning with the archive-access text.
    QCOMPARE(platform.messages.shown.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(platform.messages.shown.first().kind, MessageKind::Warning);
        QCOMPARE(platform.messages.shown.first().text, CardMessages::archiveAccess());
    }
}

void TestRecordListDialog::doubleClickOnAFailedReadPicksNothingAndSaysSo()
{
    TestFolder folder;
    FakePlatform platform;
    const ArchiveKind &kind = ArchiveKinds::get(ArchiveKindId::Customers);
    const QString path = folder.file(QStringLiteral("Clienti.pro"));
    // One blank customer record, so the search has a line to show.
    folder.write(QStringLiteral("Clienti.pro"), QByteArray(kind.layout->recordSize(), ' '));
    TfrmTrova window(kind, path, QStringLiteral("clienti"));
    showActive(&window);
    click(&window, QStringLiteral("btnCerca"));
    // Messages from opening and searching are cleared, so only the failed read's message is
    // checked.
    platform.messages.clear();
    {
        const FailingReads fail;
        // A double click on the line at position 1, with empty text, while every read fails.
        window.lstRecordsDblClick({1, QString()});
    }
    // After the failed re-read nothing is picked, yet the window closes as Accepted, and its last
    // message is the archive-access one.
    QVERIFY(!window.picked());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    QCOMPARE(platform.messages.lastText(), CardMessages::archiveAccess());
}

QTEST_MAIN(TestRecordListDialog)
#include "tst_recordlistdialog.moc"
