#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <memory>

class QIODevice;

// A .zip written front to back into a device that need not seek: each entry is deflated as its
// bytes come (ISA-L's fast level, several times quicker than zlib's fastest and still about
// tenfold on an export's sheet), its checksum and sizes follow it in a data descriptor, and the
// central directory closes the file. Memory stays a few buffers whatever the entries' sizes.
// Entries and the whole file stay within the classic format's 4 GiB; beyond that the writing
// fails rather than write a broken file.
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
    // The central directory. False when anything could not be written or compressed.
    bool finish();

    bool failed() const { return m_failed; }

private:
    struct Entry
    {
        QByteArray name;
        quint32 crc = 0;
        quint64 compressed = 0;
        quint64 size = 0;
        quint64 offset = 0;
    };

    void deflateInput(const char *data, qsizetype size, bool last);
    void put(QByteArrayView bytes);
    void flushOutput();

    QIODevice &m_device;
    struct Deflater;
    std::unique_ptr<Deflater> m_deflater;
    std::unique_ptr<char[]> m_out;
    qsizetype m_outUsed = 0;
    quint64 m_written = 0; // bytes of the file so far, buffered ones included
    QList<Entry> m_entries;
    bool m_inEntry = false;
    bool m_failed = false;
};
