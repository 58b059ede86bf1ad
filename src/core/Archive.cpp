/*
 * Performs each archive action on a fresh RecordFile for m_path and m_recordSize, opened and
 * closed within the call, so no file stays open between actions. Positions arrive 1-based and are
 * turned into RecordFile's 0-based seeks as position - 1. Reading calls give up with an empty
 * result when openForReading() returns false; writing calls use openOrCreate() for writing.
 * overwriteIfUnchanged() and modify() read and write inside one opening, so the check and the
 * write happen under the same lock.
 */
#include "Archive.h"

void Archive::touch() const
{
    // The result of the open is ignored; only the act of opening and closing matters.
    RecordFile f(m_path, m_recordSize);
    if (f.openForReading())
        f.close();
}

qint64 Archive::count() const
{
    RecordFile f(m_path, m_recordSize);
    // A file that cannot be opened for reading counts as holding no records.
    if (!f.openForReading())
        return 0;
    const qint64 n = f.count();
    f.close();
    return n;
}

std::optional<Archive::Loaded> Archive::readFirst() const
{
    return readAt(1);
}

std::optional<Archive::Loaded> Archive::readLast() const
{
    RecordFile f(m_path, m_recordSize);
    if (!f.openForReading())
        return std::nullopt;
    const qint64 n = f.count();
    std::optional<Loaded> out;
    if (n > 0) {
        // With 5 records, seek(4) reaches the fifth; the position reported is f.position() after
        // the read, as append() reports after its write.
        f.seek(n - 1);
        QByteArray bytes = f.read();
        out = Loaded{f.position(), std::move(bytes)};
    }
    f.close();
    return out;
}

std::optional<Archive::Loaded> Archive::readAt(qint64 position) const
{
    RecordFile f(m_path, m_recordSize);
    if (!f.openForReading())
        return std::nullopt;
    std::optional<Loaded> out;
    // Positions below 1 or past count() give nullopt; position 1 is seek(0).
    if (position >= 1 && position <= f.count()) {
        f.seek(position - 1);
        QByteArray bytes = f.read();
        out = Loaded{f.position(), std::move(bytes)};
    }
    f.close();
    return out;
}

qint64 Archive::append(const QByteArray &record) const
{
    RecordFile f(m_path, m_recordSize);
    f.openOrCreate(RecordFile::Access::Write);
    const qint64 n = f.count();
    // Seeking to count() lands just past the last record, so the write adds a record at the end.
    f.seek(n);
    f.write(record);
    const qint64 position = f.position();
    f.close();
    return position;
}

void Archive::overwrite(qint64 position, const QByteArray &record) const
{
    RecordFile f(m_path, m_recordSize);
    f.openOrCreate(RecordFile::Access::Write);
    // No range check here, unlike readAt() and modify().
    f.seek(position - 1);
    f.write(record);
    f.close();
}

bool Archive::overwriteIfUnchanged(qint64 position, const QByteArray &record,
                                   const QByteArray &expected) const
{
    RecordFile f(m_path, m_recordSize);
    f.openOrCreate(RecordFile::Access::Write);
    // Past the end there is no stored record to compare, so nothing is written.
    if (position > f.count()) {
        f.close();
        return false;
    }
    f.seek(position - 1);
    if (f.read() != expected) {
        f.close();
        return false;
    }
    // The read moved past the record, so the seek is repeated before writing over it.
    f.seek(position - 1);
    f.write(record);
    f.close();
    return true;
}

std::optional<QByteArray> Archive::modify(qint64 position, const Change &change) const
{
    RecordFile f(m_path, m_recordSize);
    f.openOrCreate(RecordFile::Access::Write);
    if (position < 1 || position > f.count()) {
        f.close();
        return std::nullopt;
    }
    f.seek(position - 1);
    // `change` sees the bytes as stored now; returning nullopt skips the write.
    std::optional<QByteArray> updated = change(f.read());
    if (updated) {
        f.seek(position - 1);
        f.write(*updated);
    }
    f.close();
    return updated;
}

void Archive::scan(const std::function<bool(qint64, const char *)> &visit) const
{
    RecordFile f(m_path, m_recordSize);
    if (!f.openForReading())
        return;
    f.scan(visit);
    f.close();
}

void Archive::scanBlocks(const RecordFile::BlockWork &work,
                         const std::function<void(int slot)> &deliver) const
{
    RecordFile f(m_path, m_recordSize);
    if (!f.openForReading())
        return;
    f.scanBlocks(work, deliver);
    f.close();
}
