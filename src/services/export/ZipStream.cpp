/*
 * Writes a zip archive strictly front to back into a QIODevice. Each entry gets a local header
 * with zero checksum and sizes, then its bytes are CRC'd and deflated by ISA-L at level 1 into one
 * fixed output buffer that goes to the device whenever it fills, then a data descriptor carries
 * the real checksum and sizes. finish() replays the recorded entries as the central directory and
 * closes with the end record. The required order is beginEntry, write as often as needed, endEntry
 * (or the next beginEntry or finish closes it), and finish last. Any failure sets m_failed, and
 * later calls then write nothing to the device.
 */
#include "ZipStream.h"

#include <QIODevice>
#include <cstring>
#include <isa-l.h>

namespace {

// Size of the single output buffer; compressed data and raw headers both pass through it, so each
// device write is at most 256 KiB.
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

// Builds a record's fixed fields little-endian in a stack array; the longest record built here,
// the central directory header without its name, takes 46 bytes, so 64 is enough.
struct Le
{
    char bytes[64];
    int size = 0;
    void u16(quint16 v)
    {
        bytes[size++] = char(v & 0xFF);
        bytes[size++] = char(v >> 8);
    }
    // Low half first, so 0x12345678 goes out as 78 56 34 12.
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    QByteArrayView view() const { return QByteArrayView(bytes, size); }
};

} // namespace

// Kept out of the header so only this file depends on ISA-L; the stream and its level buffer are
// allocated once and reused by every entry.
struct ZipStream::Deflater
{
    isal_zstream stream{};
    // The level's own memory (hash table and pending symbols), kept from entry to entry.
    std::unique_ptr<uint8_t[]> levelBuffer{new uint8_t[ISAL_DEF_LVL1_DEFAULT]};
};

ZipStream::ZipStream(QIODevice &device)
    : m_device(device), m_deflater(std::make_unique<Deflater>()), m_out(new char[kOutput])
{
}

ZipStream::~ZipStream() = default;

// An entry still open is closed first, so its descriptor precedes the new header in the file.
void ZipStream::beginEntry(const QByteArray &name)
{
    if (m_failed)
        return;
    if (m_inEntry)
        endEntry();
    Entry entry;
    entry.name = name;
    // m_written already counts bytes still in the buffer, so this is the header's true file
    // position even before any flush; the central directory points back to it.
    entry.offset = m_written;
    entry.crc = 0;
    m_entries.append(entry);

    // The descriptor flag with zero checksum and sizes lets the header go out before the data is
    // known, which is what allows writing without seeking.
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

    // Re-initialised per entry so each entry is an independent deflate stream; level 1 needs a
    // level buffer of exactly ISAL_DEF_LVL1_DEFAULT bytes, reused here.
    isal_zstream &z = m_deflater->stream;
    isal_deflate_init(&z);
    z.level = 1;
    z.level_buf = m_deflater->levelBuffer.get();
    z.level_buf_size = ISAL_DEF_LVL1_DEFAULT;
    z.gzip_flag = IGZIP_DEFLATE; // the bare stream a zip entry holds
    z.flush = NO_FLUSH;
    m_inEntry = true;
}

// Ignored after a failure, with no open entry, or for empty input.
void ZipStream::write(QByteArrayView bytes)
{
    if (m_failed || !m_inEntry || bytes.isEmpty())
        return;
    Entry &entry = m_entries.last();
    // The compressor counts in 32 bits: long pieces go in slices.
    constexpr qsizetype kSlice = 1 << 30;
    for (qsizetype from = 0; from < bytes.size() && !m_failed; from += kSlice) {
        const qsizetype size = std::min(kSlice, bytes.size() - from);
        // The checksum covers the uncompressed bytes, chained through entry.crc from the 0 set in
        // beginEntry.
        entry.crc = crc32_gzip_refl(entry.crc, reinterpret_cast<const unsigned char *>(bytes.data() + from),
                                    uint64_t(size));
        entry.size += quint64(size);
        deflateInput(bytes.data() + from, size, false);
    }
    // Failing now rather than at endEntry stops compressing input whose entry could never be
    // recorded; e.g. a total of 4 294 967 295 bytes already fails.
    if (entry.size > kClassicMax)
        m_failed = true;
}

// Feeds one piece to the compressor and keeps calling it until it has taken all input, or, for the
// last call, until the stream reaches its end state; output lands straight in m_out and is counted
// in both m_written and the entry's compressed size.
void ZipStream::deflateInput(const char *data, qsizetype size, bool last)
{
    isal_zstream &z = m_deflater->stream;
    z.next_in = reinterpret_cast<uint8_t *>(const_cast<char *>(data));
    z.avail_in = uint32_t(size);
    z.end_of_stream = last ? 1 : 0;
    // More than 16 calls in a row that neither take input nor produce output end in failure
    // instead of looping forever.
    int idle = 0; // calls in a row that took and gave nothing
    for (;;) {
        // Flushing before each call guarantees the compressor is never handed zero output room.
        if (m_outUsed == kOutput)
            flushOutput();
        if (m_failed)
            return;
        z.next_out = reinterpret_cast<uint8_t *>(m_out.get() + m_outUsed);
        z.avail_out = uint32_t(kOutput - m_outUsed);
        const uint32_t room = z.avail_out;
        const uint32_t input = z.avail_in;
        const int status = isal_deflate(&z);
        const qsizetype produced = qsizetype(room - z.avail_out);
        m_outUsed += produced;
        m_written += quint64(produced);
        m_entries.last().compressed += quint64(produced);
        if (status != COMP_OK) {
            m_failed = true;
            return;
        }
        // On the last call avail_in is already 0, so completion must wait for ZSTATE_END, which
        // can take several calls while buffered output drains.
        if (last ? z.internal_state.state == ZSTATE_END : z.avail_in == 0)
            return;
        idle = produced == 0 && z.avail_in == input ? idle + 1 : 0;
        if (idle > 16) {
            m_failed = true;
            return;
        }
    }
}

// m_inEntry is cleared first so every failure path below leaves no entry open.
void ZipStream::endEntry()
{
    if (m_failed || !m_inEntry)
        return;
    m_inEntry = false;
    // Ending the stream drains all pending compressed output into m_out before the descriptor is
    // put after it.
    deflateInput(nullptr, 0, true);
    const Entry &entry = m_entries.last();
    if (m_failed || entry.compressed > kClassicMax || entry.size > kClassicMax) {
        m_failed = true;
        return;
    }
    Le tail;
    tail.u32(0x08074b50);
    tail.u32(entry.crc);
    tail.u32(quint32(entry.compressed));
    tail.u32(quint32(entry.size));
    put(tail.view());
}

void ZipStream::addEntry(const QByteArray &name, QByteArrayView bytes)
{
    beginEntry(name);
    write(bytes);
    endEntry();
}

// Offsets, checksums and sizes come from m_entries, matching the local headers and descriptors
// already written.
bool ZipStream::finish()
{
    if (m_inEntry)
        endEntry();
    if (m_failed)
        return false;
    // The directory starts where the file currently ends, buffered bytes included.
    const quint64 directory = m_written;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.offset > kClassicMax) {
            m_failed = true;
            return false;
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
    // The entry count must fit the 16-bit fields below 0xFFFF, and the directory's start must fit
    // the classic 32-bit field.
    if (directory > kClassicMax || m_entries.size() > 0xFFFE) {
        m_failed = true;
        return false;
    }
    Le end;
    end.u32(0x06054b50);
    // This disk and the directory's starting disk are both 0: the archive is one file.
    end.u16(0);
    end.u16(0);
    end.u16(quint16(m_entries.size()));
    end.u16(quint16(m_entries.size()));
    end.u32(quint32(directorySize));
    end.u32(quint32(directory));
    end.u16(0); // comment
    put(end.view());
    // Pushes out whatever the buffer still holds; a short write here also turns the result false.
    flushOutput();
    return !m_failed;
}

// Copies bytes uncompressed into the same buffer the compressor writes to, so the file's byte
// order is exactly the order of the calls.
void ZipStream::put(QByteArrayView bytes)
{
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

// The buffer is emptied even after a failure, so later calls keep finding room while nothing more
// reaches the device.
void ZipStream::flushOutput()
{
    if (m_outUsed > 0 && !m_failed && m_device.write(m_out.get(), m_outUsed) != m_outUsed)
        m_failed = true;
    m_outUsed = 0;
}
