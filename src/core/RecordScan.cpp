#include "RecordScan.h"

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace RecordScan {

qint64 recordsPerBlock(qint64 bytes, qint64 recordSize)
{
    return std::max<qint64>(1, bytes / recordSize);
}

int threads()
{
    // Copying out of the page cache is what a scan spends its time on, and a few threads already
    // take all the memory bandwidth there is.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

namespace {

// A few slots for each scanning thread, so that a thread can go on to another block while the
// ones it did wait for their turn to be handed over.
constexpr int kSlotsPerThread = 4;

// Reads the blocks of a scan one ahead of the caller on a thread of its own, so that copying the
// next block out of the page cache overlaps with the work on this one. Two buffers take turns;
// the reader never runs more than one block ahead, and a failed read is handed over with the
// block it belongs to, so the caller sees errors in the same order as without the thread.
class BlockReader
{
public:
    struct Block
    {
        const char *data;
        std::exception_ptr error;
    };

    BlockReader(const Source &source, qint64 perBlock) : m_source(source), m_perBlock(perBlock)
    {
        for (QByteArray &b : m_buffers)
            b = QByteArray(perBlock * source.recordSize, Qt::Uninitialized);
        m_thread = std::thread([this] { run(); });
    }
    ~BlockReader()
    {
        m_stop = true;
        m_free.release(); // a reader waiting for a buffer sees the stop
        m_thread.join();
    }
    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    // The next block, in order; wait for it.
    Block next()
    {
        m_full.acquire();
        return m_blocks[m_taken++ % 2];
    }
    // The block from next() is no longer needed.
    void done() { m_free.release(); }

private:
    void run()
    {
        for (qint64 first = 0, b = 0; first < m_source.records; first += m_perBlock, ++b) {
            m_free.acquire();
            if (m_stop)
                return;
            char *data = m_buffers[b % 2].data();
            Block block{data, nullptr};
            try {
                m_source.read(first, std::min(m_perBlock, m_source.records - first), data);
            } catch (...) {
                block.error = std::current_exception();
            }
            m_blocks[b % 2] = block;
            m_full.release();
            if (block.error)
                return;
        }
    }

    const Source &m_source;
    const qint64 m_perBlock;
    QByteArray m_buffers[2];
    Block m_blocks[2] = {};
    qint64 m_taken = 0;
    std::counting_semaphore<> m_free{2}; // buffers the reader may fill
    std::counting_semaphore<> m_full{0}; // blocks read and not yet taken
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The blocks of a threaded scan in flight: which block each slot holds until it is handed over,
// which block is to be handed over next, and the first failure, which stops the scan there.
// A thread whose block is ready hands over every block whose turn has come, whoever worked on
// it. The threads take the next block as they come free, so a slower one holds no one up, and
// wait only when the blocks in flight would need more slots than there are.
class BlockTurns
{
public:
    BlockTurns(qint64 blocks, int slots) : m_blocks(blocks), m_held(size_t(slots))
    {
        for (std::atomic<qint64> &h : m_held)
            h.store(kFree);
    }

    // The next block no thread has taken yet, or -1 when there is none (or the scan failed).
    qint64 take()
    {
        const qint64 block = m_next.fetch_add(1);
        return block < m_blocks && !stoppedBefore(block) ? block : -1;
    }
    int slotOf(qint64 block) const { return int(block % qint64(m_held.size())); }
    bool stoppedBefore(qint64 block) const { return m_failed.load() < block; }

    // Waits until the block before it in its slot was handed over (so the slot is free); false
    // when a failure came first.
    bool awaitSlot(qint64 block)
    {
        const qint64 needed = block - qint64(m_held.size()) + 1; // blocks handed over by then
        if (m_handedOver.load() < needed) {
            ++m_waiting;
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_handedOver.load() >= needed || m_failed.load() < block; });
            --m_waiting;
        }
        return !stoppedBefore(block);
    }

    // The block's work is done.
    void ready(qint64 block, const Deliver &deliver)
    {
        m_held[size_t(slotOf(block))].store(block);
        bool freed = false;
        // Only one thread hands over at a time. One that finds another at it leaves its block to
        // that one, which looks again after letting go, so no ready block is left behind.
        while (!m_delivering.exchange(true)) {
            qint64 turn = m_handedOver.load();
            try {
                for (qint64 slot = slotOf(turn);
                     m_held[size_t(slot)].load() == turn && turn < m_failed.load(); slot = slotOf(turn)) {
                    deliver(int(slot));
                    m_held[size_t(slot)].store(kFree);
                    m_handedOver.store(++turn);
                    freed = true;
                }
            } catch (...) {
                fail(turn, std::current_exception());
            }
            m_delivering.store(false);
            if (m_held[size_t(slotOf(turn))].load() != turn || turn >= m_failed.load())
                break;
        }
        if (freed && m_waiting.load() > 0) {
            const std::lock_guard lock(m_mutex);
            m_changed.notify_all();
        }
    }

    void fail(qint64 block, std::exception_ptr error)
    {
        const std::lock_guard lock(m_mutex);
        if (block < m_failed.load()) {
            m_failed.store(block);
            m_error = std::move(error);
        }
        m_changed.notify_all();
    }

    // After every thread has ended: the failure of the earliest failing block, if any.
    bool failed() const { return m_failed.load() != kNone; }
    const std::exception_ptr &error() const { return m_error; }

private:
    static constexpr qint64 kFree = -1;
    static constexpr qint64 kNone = std::numeric_limits<qint64>::max();

    const qint64 m_blocks;
    std::atomic<qint64> m_next{0};
    std::vector<std::atomic<qint64>> m_held;
    std::atomic<bool> m_delivering{false};
    std::atomic<qint64> m_handedOver{0}; // also the block whose turn it is
    std::atomic<qint64> m_failed{kNone};
    std::atomic<int> m_waiting{0};
    std::mutex m_mutex; // for waiting, and the failure's details
    std::condition_variable m_changed;
    std::exception_ptr m_error;
};

} // namespace

// Not built on inBlocks: that one reads blocks on several threads, out of file order and
// several ahead, into buffers each thread fills again as soon as `work` returns. A visit that
// stops early would leave many blocks read for nothing, every block would have to be copied once
// more to reach the visits in order, and the reads, no longer made in file order, would fail in
// a different order from a plain loop over the file.
bool inOrder(const Source &source, qint64 perBlock, const Visit &visit)
{
    const qint64 n = source.records;
    // A few blocks are not worth a thread: they are read here, into one buffer.
    std::optional<BlockReader> ahead;
    QByteArray buffer;
    if (n > 2 * perBlock)
        ahead.emplace(source, perBlock);
    else
        buffer = QByteArray(std::min(perBlock, n) * source.recordSize, Qt::Uninitialized);
    for (qint64 first = 0; first < n; first += perBlock) {
        const qint64 records = std::min(perBlock, n - first);
        const char *data = buffer.constData();
        if (ahead) {
            const BlockReader::Block block = ahead->next();
            if (block.error)
                std::rethrow_exception(block.error);
            data = block.data;
        } else {
            source.read(first, records, buffer.data());
        }
        for (qint64 i = 0; i < records; ++i)
            if (!visit(first + i + 1, data + i * source.recordSize))
                return false;
        if (ahead)
            ahead->done();
    }
    return true;
}

int slots(int threads)
{
    return threads * kSlotsPerThread;
}

void inBlocks(const Source &source, qint64 perBlock, int threads, const Work &work, const Deliver &deliver)
{
    const qint64 n = source.records;
    const qint64 blocks = (n + perBlock - 1) / perBlock;
    // A few blocks are not worth a thread.
    const int used = blocks > 2 ? int(std::min<qint64>(std::max(1, threads), blocks)) : 1;
    BlockTurns turns(blocks, slots(used));
    // The thread that read a block works on it while the block is still in its own cache.
    const auto run = [&]() noexcept {
        qint64 block = 0;
        try {
            QByteArray buffer(std::min(perBlock, n) * source.recordSize, Qt::Uninitialized);
            while ((block = turns.take()) >= 0) {
                const qint64 first = block * perBlock;
                const qint64 records = std::min(perBlock, n - first);
                source.read(first, records, buffer.data());
                if (!turns.awaitSlot(block))
                    return;
                work(turns.slotOf(block), first + 1, buffer.constData(), records);
                turns.ready(block, deliver);
            }
        } catch (...) {
            turns.fail(block, std::current_exception());
        }
    };
    {
        std::vector<std::jthread> helpers;
        try {
            for (int thread = 1; thread < used; ++thread)
                helpers.emplace_back(run);
        } catch (...) { // no thread to be had: stop the ones started
            turns.fail(0, std::current_exception());
        }
        if (!turns.failed())
            run();
    }
    if (turns.failed())
        std::rethrow_exception(turns.error());
}

} // namespace RecordScan
