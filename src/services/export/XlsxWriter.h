#pragma once

#include "ExportTable.h"
#include "XlsxCells.h"
#include "ZipStream.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <string>

struct ExportMember;
class Archive;
class QIODevice;

// The .xlsx beside each .xls: the same sheet name, headers, column order and widths (pixels),
// with typed cells, a bold frozen header row and a filter on it. The sheet is formatted straight
// into a block and compressed as each block fills, so a whole archive needs no more memory than a
// small one, and the file is complete when the last row is written.
class XlsxWriter
{
public:
    explicit XlsxWriter(QIODevice &device);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // The sheet and its header row.
    void begin(const QString &sheetName, const QList<ExportTable::Column> &columns);
    // One data row, cell after cell, starting at the first column.
    void beginRow();
    void cell(const XlsxCells::Value &value);
    // The next cell from its stored Windows-1252 bytes (trimmed), typed as its column says.
    void storedCell(QByteArrayView stored);
    // The next cell from a grid edit, typed as its column says.
    void textCell(QStringView text);
    // The rest of the workbook. False when anything could not be written.
    bool finish();

    bool failed() const { return m_failed || m_zip.failed(); }

private:
    static constexpr qsizetype kBlock = 256 << 10;

    // Where the next `bytes` bytes go (at most a block); the caller moves m_used past them.
    char *room(qsizetype bytes)
    {
        if (m_used + bytes > kBlock)
            flush();
        return m_buffer.get() + m_used;
    }
    void put(QByteArrayView bytes);
    void putEscaped(QByteArrayView utf8);
    void openCell(int column, const char *attributes);
    void textValue(int column, QByteArrayView utf8, bool header = false);
    void numberValue(int column, double value, const char *style);
    void endRow();
    void flush();

    ZipStream m_zip;
    QString m_sheetName;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_used = 0;
    QList<ExportTable::CellType> m_types;
    QList<QByteArray> m_letters; // each column's letters
    char m_rowNumber[16]{};      // the row being written, as the sheet counts it (from 1)
    int m_rowNumberSize = 0;
    std::string m_utf8; // the text cell being written
    int m_row = 0;      // the row being written; 0 is the header
    int m_column = 0;
    bool m_inRow = false;
    bool m_begun = false;
    bool m_failed = false;
};

namespace XlsxExport {

// The grid's rows as they stand (edits included) into `device`. Calls `progress` with the rows
// written every few thousand rows.
bool write(const ExportTable &table, const QString &sheetName, QIODevice &device,
           const std::function<void(qint64)> &progress = {});
// Every record of the archive, formatted as read, without holding the rows. Throws ArchiveError.
bool writeArchive(const ExportMember &member, const Archive &archive, QIODevice &device);

} // namespace XlsxExport
