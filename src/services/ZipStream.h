#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QIODevice;

// A .zip written front to back into a device that need not seek: each entry is deflated as its
// bytes come (zlib's fastest level: an export's sheet compresses about tenfold even so), its
// checksum and sizes follow it in a data descriptor, and the central directory closes the file.
// The compressing and writing run on a thread of their own while the caller formats the next
// bytes; at most a few pieces wait between the two, so memory stays a few buffers whatever the
// entries' sizes. Entries and the whole file stay within the classic format's 4 GiB; beyond that
// the writing fails rather than write a broken file.
class ZipStream
{
public:
    explicit ZipStream(QIODevice &device);
    ~ZipStream();
    ZipStream(const ZipStream &) = delete;
    ZipStream &operator=(const ZipStream &) = delete;

    // An entry whose bytes come in pieces; `name` is ASCII, with forward slashes.
    void beginEntry(const QByteArray &name);
    void write(QByteArrayView bytes);
    void endEntry();
    // A small entry in one call.
    void addEntry(const QByteArray &name, QByteArrayView bytes);
    // The central directory, once everything before it is written. False when anything could not
    // be written or compressed.
    bool finish();

    // Whether a failure is known already (the caller may stop early).
    bool failed() const { return m_failed.load(std::memory_order_relaxed); }

private:
    struct Job
    {
        enum class Kind { Begin, Data, End, Finish };
        Kind kind;
        QByteArray bytes; // the entry's name for Begin, its bytes for Data
        quint32 crc = 0;  // the entry's checksum, for End
    };

    struct Entry
    {
        QByteArray name;
        quint32 crc = 0;
        quint64 compressed = 0;
        quint64 size = 0;
        quint64 offset = 0;
    };

    void post(Job job);
    void run();
    // On the writing thread.
    void doBegin(const QByteArray &name);
    void doData(QByteArrayView bytes);
    void doEnd(quint32 crc);
    void doFinish();
    void deflateInput(const char *data, qsizetype size, bool last);
    void put(QByteArrayView bytes);
    void flushOutput();
    void fail() { m_failed.store(true, std::memory_order_relaxed); }

    QIODevice &m_device;
    struct Deflater;
    std::unique_ptr<Deflater> m_zlib;
    std::unique_ptr<char[]> m_out;
    qsizetype m_outUsed = 0;
    quint64 m_written = 0; // bytes of the file so far, buffered ones included
    QList<Entry> m_entries;
    bool m_inEntry = false;     // the caller's side
    quint32 m_crc = 0;          // of the caller's entry so far, summed while the other thread compresses
    bool m_compressing = false; // the writing thread's side

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_stop = false;     // the writing ends: the file is given up
    bool m_finished = false; // the central directory is written (or could not be)
    std::atomic<bool> m_failed{false};
    std::thread m_worker;
};
