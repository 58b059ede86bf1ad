#include "core/ArchiveError.h"
#include "core/RecordScan.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Each fake record is its own 0-based number.
constexpr qint64 R = sizeof(qint64);

qint64 numberAt(const char *record)
{
    qint64 v;
    std::memcpy(&v, record, sizeof v);
    return v;
}

// A pause of up to a third of a millisecond, so that threads finish their blocks in any order.
void jitter()
{
    std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(300)));
}

// Records numbered from 0, read as a file would be: the read of the block holding `failAt`
// throws what RecordFile throws for a failed read.
struct FakeFile
{
    qint64 records = 0;
    qint64 failAt = -1;
    bool slowReads = false;
    std::mutex mutex;
    QList<qint64> reads; // the first record of each read, in the order they were made

    RecordScan::Source source()
    {
        return {records, R, [this](qint64 first, qint64 count, char *into) {
                    {
                        const std::lock_guard lock(mutex);
                        reads << first;
                    }
                    if (slowReads)
                        jitter();
                    if (first <= failAt && failAt < first + count)
                        throw ArchiveError(QStringLiteral("2024.pre: read failed: Input/output error"));
                    for (qint64 i = 0; i < count; ++i) {
                        const qint64 v = first + i;
                        std::memcpy(into + i * R, &v, sizeof v);
                    }
                }};
    }
};

// What a scan came to: the exception it threw, as "type: text", or nothing.
template <typename Scan> QString thrownBy(Scan &&scan)
{
    try {
        scan();
    } catch (const ArchiveError &e) {
        return QStringLiteral("ArchiveError: ") + e.detail();
    } catch (const std::runtime_error &e) {
        return QStringLiteral("runtime_error: ") + QString::fromUtf8(e.what());
    }
    return {};
}

const QString kReadFailure = QStringLiteral("ArchiveError: 2024.pre: read failed: Input/output error");

} // namespace

class TestRecordScan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blocksAreHandedOverInFileOrder_data();
    void blocksAreHandedOverInFileOrder();
    void aSlowFirstBlockHoldsBackNoWorkOnlyTheHandOver();
    void inOrderVisitsEachRecordOnceInFileOrder_data();
    void inOrderVisitsEachRecordOnceInFileOrder();
};

// Whatever order the threads finish their blocks in, the blocks are handed over in file order,
// one at a time, each from a slot no other block uses meanwhile. After a failure exactly the
// blocks before the failing one have been handed over, and the failure is thrown as it was.
void TestRecordScan::blocksAreHandedOverInFileOrder_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("perBlock");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("failAt");  // the record whose block fails, -1 for none
    QTest::addColumn<QString>("how"); // "read", "work" or "deliver"
    QTest::addColumn<bool>("slow");   // reads and work pause at random
    // clang-format off
    QTest::newRow("empty source") << 0 << 10 << 4 << -1 << "" << false;
    QTest::newRow("one record") << 1 << 10 << 4 << -1 << "" << false;
    QTest::newRow("two blocks, on the calling thread") << 20 << 10 << 4 << -1 << "" << true;
    QTest::newRow("whole blocks, one thread") << 100 << 10 << 1 << -1 << "" << true;
    QTest::newRow("last block partial") << 105 << 10 << 4 << -1 << "" << true;
    QTest::newRow("many blocks, random finishing order") << 2003 << 5 << 4 << -1 << "" << true;
    QTest::newRow("many blocks, more threads than cores") << 2000 << 3 << 8 << -1 << "" << true;
    QTest::newRow("first block's read fails") << 400 << 5 << 4 << 0 << "read" << true;
    QTest::newRow("a middle block's read fails") << 400 << 5 << 4 << 203 << "read" << true;
    QTest::newRow("the partial last block's read fails") << 403 << 5 << 4 << 402 << "read" << true;
    QTest::newRow("a read fails with two blocks") << 20 << 10 << 4 << 15 << "read" << false;
    QTest::newRow("the work on a middle block throws") << 400 << 5 << 4 << 203 << "work" << true;
    QTest::newRow("the work on the first block throws") << 400 << 5 << 4 << 0 << "work" << true;
    QTest::newRow("handing over a middle block throws") << 400 << 5 << 4 << 203 << "deliver" << true;
    QTest::newRow("handing over the last block throws") << 400 << 5 << 4 << 399 << "deliver" << false;
    // clang-format on
}

void TestRecordScan::blocksAreHandedOverInFileOrder()
{
    QFETCH(int, records);
    QFETCH(int, perBlock);
    QFETCH(int, threads);
    QFETCH(int, failAt);
    QFETCH(QString, how);
    QFETCH(bool, slow);
    FakeFile file;
    file.records = records;
    file.failAt = how == QLatin1String("read") ? failAt : -1;
    file.slowReads = slow;

    const int slots = RecordScan::slots(threads);
    std::vector<QList<qint64>> held(static_cast<size_t>(slots)); // what each slot's work made
    std::vector<std::atomic<bool>> busy(static_cast<size_t>(slots));
    std::atomic<bool> slotOutOfRange{false}, slotShared{false}, badRecord{false}, handingOver{false};
    std::atomic<bool> overlapped{false}, offCallingThread{false};
    const std::thread::id caller = std::this_thread::get_id();
    QList<qint64> handedOver;
    QList<qint64> blockSizes;
    const QString thrown = thrownBy([&] {
        RecordScan::inBlocks(
            file.source(), perBlock, threads,
            [&](int slot, qint64 first, const char *bytes, qint64 count) {
                if (slot < 0 || slot >= slots) {
                    slotOutOfRange = true;
                    return;
                }
                slotShared = slotShared || busy[size_t(slot)].exchange(true);
                offCallingThread = offCallingThread || std::this_thread::get_id() != caller;
                QList<qint64> &mine = held[size_t(slot)];
                mine.clear();
                for (qint64 i = 0; i < count; ++i) {
                    const qint64 v = numberAt(bytes + i * R);
                    badRecord = badRecord || v != first + i - 1; // positions are 1-based
                    mine << v;
                    if (how == QLatin1String("work") && v == failAt)
                        throw std::runtime_error("work");
                }
                if (slow)
                    jitter();
            },
            [&](int slot) {
                overlapped = overlapped || handingOver.exchange(true);
                if (slot < 0 || slot >= slots) {
                    slotOutOfRange = true;
                    handingOver = false;
                    return;
                }
                const QList<qint64> &mine = held[size_t(slot)];
                busy[size_t(slot)] = false;
                if (how == QLatin1String("deliver") && mine.contains(failAt)) {
                    handingOver = false;
                    throw std::runtime_error("deliver");
                }
                handedOver << mine;
                blockSizes << mine.size();
                handingOver = false;
            });
    });

    QVERIFY(!slotOutOfRange);
    QVERIFY(!slotShared);
    QVERIFY(!badRecord);
    QVERIFY(!overlapped);
    if (records <= 2 * perBlock || threads == 1) // a few blocks are not worth a thread
        QVERIFY(!offCallingThread);
    const QString expected = failAt < 0                     ? QString()
                             : how == QLatin1String("read") ? kReadFailure
                                                            : QStringLiteral("runtime_error: ") + how;
    QCOMPARE(thrown, expected);
    const qint64 before = failAt < 0 ? records : failAt / perBlock * perBlock;
    QCOMPARE(handedOver.size(), before);
    for (qsizetype i = 0; i < handedOver.size(); ++i)
        QCOMPARE(handedOver[i], i);
    for (qsizetype b = 0; b < blockSizes.size(); ++b)
        QCOMPARE(blockSizes[b], qMin<qint64>(perBlock, records - b * perBlock));
}

// The first block's work does not end before a later block's work has: the later blocks are
// worked on meanwhile, and still handed over after it.
void TestRecordScan::aSlowFirstBlockHoldsBackNoWorkOnlyTheHandOver()
{
    FakeFile file;
    file.records = 400;
    std::mutex mutex;
    std::condition_variable laterDone;
    bool laterFinished = false;
    bool waitedInVain = false;
    std::vector<qint64> held(size_t(RecordScan::slots(4)));
    QList<qint64> handedOver;
    RecordScan::inBlocks(
        file.source(), 10, 4,
        [&](int slot, qint64 first, const char *, qint64) {
            held[size_t(slot)] = first;
            std::unique_lock lock(mutex);
            if (first == 1) {
                waitedInVain =
                    !laterDone.wait_for(lock, std::chrono::seconds(10), [&] { return laterFinished; });
            } else {
                laterFinished = true;
                laterDone.notify_all();
            }
        },
        [&](int slot) { handedOver << held[size_t(slot)]; });
    QVERIFY(!waitedInVain);
    QCOMPARE(handedOver.size(), 40);
    for (qsizetype b = 0; b < handedOver.size(); ++b)
        QCOMPARE(handedOver[b], b * 10 + 1);
}

// The read-ahead scan reads in file order, at most one block ahead of the visits, and visits
// every record once in file order until a visit stops it or something fails.
void TestRecordScan::inOrderVisitsEachRecordOnceInFileOrder_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("stopAt");      // the record whose visit returns false, -1 for none
    QTest::addColumn<int>("failAt");      // the record whose block's read fails, -1 for none
    QTest::addColumn<int>("visitThrows"); // the record whose visit throws, -1 for none
    QTest::addColumn<bool>("slow");
    QTest::addColumn<int>("visited");
    // Blocks of 10 records; past two blocks the next one is read on a thread of its own.
    // clang-format off
    QTest::newRow("empty source") << 0 << -1 << -1 << -1 << false << 0;
    QTest::newRow("one partial block") << 7 << -1 << -1 << -1 << false << 7;
    QTest::newRow("two blocks, read here") << 20 << -1 << -1 << -1 << false << 20;
    QTest::newRow("read ahead, last block partial") << 1005 << -1 << -1 << -1 << true << 1005;
    QTest::newRow("stopped in the first block") << 1000 << 4 << -1 << -1 << true << 5;
    QTest::newRow("stopped on a block's last record") << 1000 << 29 << -1 << -1 << true << 30;
    QTest::newRow("stopped on the last record") << 1000 << 999 << -1 << -1 << false << 1000;
    QTest::newRow("stopped in a small file") << 20 << 12 << -1 << -1 << false << 13;
    QTest::newRow("first read fails") << 1000 << -1 << 0 << -1 << true << 0;
    QTest::newRow("a middle read fails") << 1000 << -1 << 503 << -1 << true << 500;
    QTest::newRow("the last, partial read fails") << 1005 << -1 << 1004 << -1 << false << 1000;
    QTest::newRow("a read fails in a small file") << 20 << -1 << 13 << -1 << false << 10;
    QTest::newRow("a visit throws") << 1000 << -1 << -1 << 503 << true << 504;
    QTest::newRow("a stop before a failing read") << 1000 << 498 << 503 << -1 << true << 499;
    // clang-format on
}

void TestRecordScan::inOrderVisitsEachRecordOnceInFileOrder()
{
    QFETCH(int, records);
    QFETCH(int, stopAt);
    QFETCH(int, failAt);
    QFETCH(int, visitThrows);
    QFETCH(bool, slow);
    QFETCH(int, visited);
    constexpr qint64 perBlock = 10;
    FakeFile file;
    file.records = records;
    file.failAt = failAt;
    file.slowReads = slow;

    QList<qint64> seen;
    bool wholeFile = false;
    const QString thrown = thrownBy([&] {
        wholeFile = RecordScan::inOrder(file.source(), perBlock, [&](qint64 position, const char *record) {
            seen << (numberAt(record) == position - 1 ? position - 1 : -1);
            if (position - 1 == visitThrows)
                throw std::runtime_error("visit");
            return position - 1 != stopAt;
        });
    });

    QCOMPARE(thrown, failAt >= 0 && stopAt < 0 ? kReadFailure
                     : visitThrows >= 0        ? QStringLiteral("runtime_error: visit")
                                               : QString());
    QCOMPARE(wholeFile, thrown.isEmpty() && stopAt < 0);
    QCOMPARE(seen.size(), visited);
    for (qsizetype i = 0; i < seen.size(); ++i)
        QCOMPARE(seen[i], i);
    // Reads in file order, none past the block after the last one visited.
    const std::lock_guard lock(file.mutex);
    for (qsizetype i = 0; i < file.reads.size(); ++i)
        QCOMPARE(file.reads[i], i * perBlock);
    QVERIFY2(file.reads.size() <= (visited == 0 ? 1 : (visited - 1) / perBlock + 2),
             qPrintable(QString::number(file.reads.size())));
}

QTEST_GUILESS_MAIN(TestRecordScan)
#include "tst_recordscan.moc"
