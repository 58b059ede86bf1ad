#pragma once

#include "ExportTable.h"
#include "XlsxCells.h"

#include <QList>
#include <QString>
#include <functional>
#include <string>

struct ExportMember;
class Archive;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The .xlsx beside each .xls: the same sheet name, headers, column order and widths (pixels),
// with typed cells, a bold frozen header row and a filter on it. The library writes by file
// name, row after row, keeping one row in memory (its constant-memory mode), so a whole archive
// needs no more memory than a small one.
class XlsxWriter
{
public:
    explicit XlsxWriter(const QString &path);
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
    // Closes the file. False when anything could not be written.
    bool finish();

    bool failed() const { return m_failed; }

private:
    void check(int error);

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_header = nullptr;
    lxw_format *m_amount = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_time = nullptr;
    QList<ExportTable::CellType> m_types;
    std::string m_utf8; // the text cell being written
    int m_row = 0;      // the row being written; 0 is the header
    int m_column = 0;
    bool m_failed = false;
};

namespace XlsxExport {

// The grid's rows as they stand (edits included) into the file at `path`, which the caller made
// (SafeFile::writeVia). Calls `progress` with the rows written every few thousand rows.
bool write(const ExportTable &table, const QString &sheetName, const QString &path,
           const std::function<void(qint64)> &progress = {});
// Every record of the archive, formatted as read, without holding the rows. Throws ArchiveError.
bool writeArchive(const ExportMember &member, const Archive &archive, const QString &path);

} // namespace XlsxExport
