/*
 * Writes a ZIP archive to a QIODevice from a worker thread. beginEntry, write, endEntry and finish
 * work out each entry's CRC-32 on the calling thread and post jobs to a bounded queue. run() turns
 * those jobs into local headers, raw-deflate data and data descriptors, and finally the central
 * directory. The queue, m_stop and m_finished are shared under m_mutex, and m_changed wakes both
 * sides. Calls come from one caller in order, with finish last. The destructor stops the worker
 * and drops whatever is still queued.
 */
#include "ZipStream.h"

#include <QIODevice>
#include <cstring>
#include <zlib.h>

namespace {

// Output buffer of 256 KiB, handed to the device whenever it fills and once more at the end.
constexpr qsizetype kOutput = 256 << 10;
// The largest size or offset the classic format holds (0xFFFFFFFF itself means "see Zip64").
constexpr quint64 kClassicMax = 0xFFFFFFFEu;
// 1980-01-01 00:00 in MS-DOS form: the files carry no time of their own, so equal sheets make
// equal files.
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr quint16 kDosTime = 0;
constexpr quint16 kVersion = 20;         // 2.0: deflate
constexpr quint16 kDescriptorFlag = 0x8; // sizes and checksum after the data
constexpr quint16 kDeflated = 8;

// Builds the fixed little-endian records; the largest one written here takes 46 of its 64 bytes.
struct Le
{
    char bytes[64];
    int size = 0;
    void u16(quint16 v)
    {
        bytes[size++] = char(v & 0xFF);
        bytes[size++] = char(v >> 8);
    }
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    QByteArrayView view() const { return QByteArrayView(bytes, size); }
};

} // namespace

// ready records that deflateInit2 succeeded, so later entries reset the stream instead and the
// destructor knows to end it.
struct ZipStream::Deflater
{
    z_stream stream{};
    bool ready = false;
};

// How many pieces may wait for the writing thread: the caller formats ahead by that much at most.
constexpr std::size_t kWaiting = 4;

ZipStream::ZipStream(QIODevice &device)
    : m_device(device), m_zlib(std::make_unique<Deflater>()), m_out(new char[kOutput])
{
    // The worker starts at once and waits on m_changed for jobs.
    m_worker = std::thread([this] { run(); });
}

ZipStream::~ZipStream()
{
    {
        // A file not finished is given up: what still waits is dropped.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // Waking the worker after m_stop is set makes run() return, so join does not block on an idle
    // wait.
    m_changed.notify_all();
    m_worker.join();
    if (m_zlib->ready)
        deflateEnd(&m_zlib->stream);
}

// Blocks while kWaiting jobs are queued. After a failure the job is dropped and the call just
// returns, so callers learn of failures only from finish().
void ZipStream::post(Job job)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.size() < kWaiting || failed(); });
    if (failed())
        return;
    m_jobs.push_back(std::move(job));
    lock.unlock();
    m_changed.notify_all();
}

void ZipStream::run()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // m_stop wins over any jobs still queued.
        if (m_stop)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        // Wakes a post() that is waiting for room in the queue.
        m_changed.notify_all();
        if (!failed()) {
            switch (job.kind) {
            case Job::Kind::Begin:
                doBegin(job.bytes);
                break;
            case Job::Kind::Data:
                doData(job.bytes);
                break;
            case Job::Kind::End:
                doEnd(job.crc);
                break;
            case Job::Kind::Finish:
                doFinish();
                break;
            }
        }
        // A Finish or a failure wakes finish(). On failure the queue is emptied, and post refuses
        // new jobs, so nothing more is written.
        if (job.kind == Job::Kind::Finish || failed()) {
            {
                const std::lock_guard done(m_mutex);
                m_finished = job.kind == Job::Kind::Finish || m_finished;
                if (failed())
                    m_jobs.clear();
            }
            m_changed.notify_all();
        }
    }
}

// Starting an entry closes any open one first. The CRC starts from zlib's initial value and runs
// over the uncompressed bytes on the caller's thread.
void ZipStream::beginEntry(const QByteArray &name)
{
    if (m_inEntry)
        endEntry();
    m_inEntry = true;
    m_crc = quint32(crc32(0, nullptr, 0));
    post(Job{Job::Kind::Begin, name, 0});
}

// Writes outside an entry and empty writes are dropped. The job holds its own copy of the bytes,
// so the caller may reuse its buffer at once.
void ZipStream::write(QByteArrayView bytes)
{
    if (!m_inEntry || bytes.isEmpty())
        return;
    // zlib counts in 32 bits: long pieces go in slices.
    constexpr qsizetype kSlice = 1 << 30;
    for (qsizetype from = 0; from < bytes.size(); from += kSlice) {
        const qsizetype size = std::min(kSlice, bytes.size() - from);
        m_crc = quint32(crc32(m_crc, reinterpret_cast<const Bytef *>(bytes.data() + from), uInt(size)));
    }
    post(Job{Job::Kind::Data, bytes.toByteArray(), 0});
}

void ZipStream::endEntry()
{
    if (!m_inEntry)
        return;
    m_inEntry = false;
    post(Job{Job::Kind::End, {}, m_crc});
}

void ZipStream::addEntry(const QByteArray &name, QByteArrayView bytes)
{
    beginEntry(name);
    write(bytes);
    endEntry();
}

// Waits until the worker has written the central directory or has failed. Returns true only when
// Finish was reached with no failure.
bool ZipStream::finish()
{
    if (m_inEntry)
        endEntry();
    post(Job{Job::Kind::Finish, {}, 0});
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_finished || failed(); });
    return m_finished && !failed();
}

void ZipStream::doBegin(const QByteArray &name)
{
    Entry entry;
    entry.name = name;
    // The offset is the count of bytes written so far; the central directory later points back to
    // it.
    entry.offset = m_written;
    m_entries.append(entry);

    Le head;
    head.u32(0x04034b50);
    head.u16(kVersion);
    head.u16(kDescriptorFlag);
    head.u16(kDeflated);
    head.u16(kDosTime);
    head.u16(kDosDate);
    head.u32(0); // checksum and sizes: in the descriptor
    head.u32(0);
    head.u32(0);
    head.u16(quint16(name.size()));
    head.u16(0);
    put(head.view());
    put(name);

    z_stream &z = m_zlib->stream;
    // Negative window bits give raw deflate, with no zlib wrapper, as ZIP entries hold. The first
    // entry initializes the stream and later ones reset it.
    const int started = m_zlib->ready
                            ? deflateReset(&z)
                            : deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    m_zlib->ready = m_zlib->ready || started == Z_OK;
    if (started != Z_OK)
        fail();
    // When starting fails, m_compressing stays false, so doData and doEnd do nothing for this
    // entry.
    m_compressing = !failed();
}

void ZipStream::doData(QByteArrayView bytes)
{
    if (!m_compressing)
        return;
    Entry &entry = m_entries.last();
    // zlib counts in 32 bits: long pieces go in slices.
    constexpr qsizetype kSlice = 1 << 30;
    for (qsizetype from = 0; from < bytes.size() && !failed(); from += kSlice) {
        const qsizetype size = std::min(kSlice, bytes.size() - from);
        // entry.size counts uncompressed bytes; beyond kClassicMax it no longer fits the 32-bit
        // size fields, and the stream fails.
        entry.size += quint64(size);
        deflateInput(bytes.data() + from, size, false);
    }
    if (entry.size > kClassicMax)
        fail();
}

// Feeds data to deflate until zlib has taken all of it, flushing the buffer whenever it is full;
// with last set, it goes on until Z_STREAM_END. Each produced byte counts toward both m_written
// and the entry's compressed size.
void ZipStream::deflateInput(const char *data, qsizetype size, bool last)
{
    z_stream &z = m_zlib->stream;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    z.avail_in = uInt(size);
    for (;;) {
        if (m_outUsed == kOutput)
            flushOutput();
        if (failed())
            return;
        z.next_out = reinterpret_cast<Bytef *>(m_out.get() + m_outUsed);
        z.avail_out = uInt(kOutput - m_outUsed);
        const uInt room = z.avail_out;
        const int status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        const qsizetype produced = qsizetype(room - z.avail_out);
        m_outUsed += produced;
        m_written += quint64(produced);
        m_entries.last().compressed += quint64(produced);
        if (status == Z_STREAM_END)
            return;
        // Z_BUF_ERROR is taken as no progress for now rather than a failure; the loop flushes and
        // tries again.
        if (status != Z_OK && status != Z_BUF_ERROR) {
            fail();
            return;
        }
        // All input taken and room left over: zlib wants nothing more now.
        if (!last && z.avail_in == 0 && z.avail_out != 0)
            return;
    }
}

void ZipStream::doEnd(quint32 crc)
{
    if (!m_compressing)
        return;
    m_compressing = false;
    // Finishing the stream can still emit buffered output, which is counted in compressed before
    // the descriptor records it.
    deflateInput(nullptr, 0, true);
    Entry &entry = m_entries.last();
    entry.crc = crc;
    if (failed() || entry.compressed > kClassicMax || entry.size > kClassicMax) {
        fail();
        return;
    }
    Le tail;
    // The descriptor follows the data, as the header's flag announced: signature, checksum,
    // compressed size, uncompressed size.
    tail.u32(0x08074b50);
    tail.u32(entry.crc);
    tail.u32(quint32(entry.compressed));
    tail.u32(quint32(entry.size));
    put(tail.view());
}

void ZipStream::doFinish()
{
    // The central directory starts at the current byte count. Each record repeats the header's
    // fields and adds the final checksum, the sizes and the entry's offset.
    const quint64 directory = m_written;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.offset > kClassicMax) {
            fail();
            return;
        }
        Le head;
        head.u32(0x02014b50);
        head.u16(kVersion); // made by: MS-DOS attributes, version 2.0
        head.u16(kVersion);
        head.u16(kDescriptorFlag);
        head.u16(kDeflated);
        head.u16(kDosTime);
        head.u16(kDosDate);
        head.u32(entry.crc);
        head.u32(quint32(entry.compressed));
        head.u32(quint32(entry.size));
        head.u16(quint16(entry.name.size()));
        head.u16(0); // extra field
        head.u16(0); // comment
        head.u16(0); // disk
        head.u16(0); // internal attributes
        head.u32(0); // external attributes
        head.u32(quint32(entry.offset));
        put(head.view());
        put(entry.name);
    }
    const quint64 directorySize = m_written - directory;
    // A directory offset past kClassicMax, or more entries than the 16-bit counts take, would need
    // Zip64, which is never written; the stream fails instead.
    if (directory > kClassicMax || m_entries.size() > 0xFFFE) {
        fail();
        return;
    }
    Le end;
    end.u32(0x06054b50);
    end.u16(0);
    end.u16(0);
    end.u16(quint16(m_entries.size()));
    end.u16(quint16(m_entries.size()));
    end.u32(quint32(directorySize));
    end.u32(quint32(directory));
    end.u16(0); // comment
    put(end.view());
    // Only here does the last partial buffer reach the device; before this, output went out
    // whenever the buffer filled.
    flushOutput();
}

void ZipStream::put(QByteArrayView bytes)
{
    // m_written counts every byte handed to the buffer, so it is always the file offset of the
    // next byte, whether or not it has been flushed.
    m_written += quint64(bytes.size());
    qsizetype from = 0;
    while (from < bytes.size()) {
        if (m_outUsed == kOutput)
            flushOutput();
        const qsizetype size = std::min(kOutput - m_outUsed, bytes.size() - from);
        std::memcpy(m_out.get() + m_outUsed, bytes.data() + from, size_t(size));
        m_outUsed += size;
        from += size;
    }
}

void ZipStream::flushOutput()
{
    // A short write marks the stream failed. The buffer is emptied either way, and once failed,
    // nothing more is passed to the device.
    if (m_outUsed > 0 && !failed() && m_device.write(m_out.get(), m_outUsed) != m_outUsed)
        fail();
    m_outUsed = 0;
}
