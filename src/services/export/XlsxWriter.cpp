#include "XlsxWriter.h"

#include "ExportMembers.h"
#include "core/Archive.h"
#include "core/RecordLayout.h"
#include "core/Win1252.h"

#include <QFile>
#include <cstring>
#include <string>
#include <xlsxwriter.h>

XlsxWriter::XlsxWriter(const QString &path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray name = QFile::encodeName(path);
    m_book = workbook_new_opt(name.constData(), &options);
    m_failed = m_book == nullptr;
}

XlsxWriter::~XlsxWriter()
{
    // A file left unfinished is still closed, so its memory and temporary files go; the caller
    // drops the file itself.
    if (m_book)
        workbook_close(m_book);
}

void XlsxWriter::check(int error)
{
    if (error != LXW_NO_ERROR)
        m_failed = true;
}

void XlsxWriter::begin(const QString &sheetName, const QList<ExportTable::Column> &columns)
{
    if (m_failed)
        return;
    const QByteArray sheet = XlsxCells::cleanUtf8(sheetName);
    m_sheet = workbook_add_worksheet(m_book, sheet.constData());
    m_header = workbook_add_format(m_book);
    m_amount = workbook_add_format(m_book);
    m_date = workbook_add_format(m_book);
    m_time = workbook_add_format(m_book);
    if (!m_sheet || !m_header || !m_amount || !m_date || !m_time) {
        m_failed = true;
        return;
    }
    format_set_bold(m_header);
    // Codes that Excel and LibreOffice show in the user's own separators (1.234,50 in Italy).
    format_set_num_format(m_amount, "#,##0.00");
    format_set_num_format(m_date, "dd/mm/yyyy");
    format_set_num_format(m_time, "hh:mm");

    m_types.clear();
    for (int c = 0; c < columns.size(); ++c) {
        m_types.append(columns[c].type);
        check(worksheet_set_column_pixels(m_sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(columns[c].width),
                                          nullptr));
    }
    worksheet_freeze_panes(m_sheet, 1, 0);
    for (int c = 0; c < columns.size(); ++c) {
        const QByteArray header = XlsxCells::cleanUtf8(columns[c].header);
        check(worksheet_write_string(m_sheet, 0, lxw_col_t(c), header.constData(), m_header));
    }
}

void XlsxWriter::beginRow()
{
    ++m_row;
    m_column = 0;
}

void XlsxWriter::cell(const XlsxCells::Value &value)
{
    const int column = m_column++;
    if (m_failed)
        return;
    const lxw_row_t row = lxw_row_t(m_row);
    const lxw_col_t col = lxw_col_t(column);
    using Kind = XlsxCells::Value::Kind;
    switch (value.kind) {
    case Kind::Number:
        check(worksheet_write_number(m_sheet, row, col, value.number,
                                     m_types.value(column) == ExportTable::CellType::Amount ? m_amount
                                                                                            : nullptr));
        return;
    case Kind::Date: {
        lxw_datetime date{value.year, value.month, value.day, 0, 0, 0};
        check(worksheet_write_datetime(m_sheet, row, col, &date, m_date));
        return;
    }
    case Kind::Time:
        check(worksheet_write_number(
            m_sheet, row, col, (value.hour * 3600 + value.minute * 60 + value.second) / 86400.0, m_time));
        return;
    case Kind::Text:
        // An empty cell is left out, as a spreadsheet holds it.
        if (!value.text.isEmpty())
            check(worksheet_write_string(m_sheet, row, col, value.text.constData(), nullptr));
        return;
    }
}

namespace {

// Each Windows-1252 byte as UTF-8, control characters as nothing: a whole archive's texts are
// converted without a string per cell.
struct Utf8Table
{
    char bytes[256][4];
    unsigned char sizes[256];
    Utf8Table()
    {
        for (int b = 0; b < 256; ++b) {
            const char stored = char(b);
            const QByteArray utf8 = XlsxCells::cleanUtf8(Win1252::decode(&stored, 1));
            sizes[b] = static_cast<unsigned char>(utf8.size());
            std::memcpy(bytes[b], utf8.constData(), size_t(utf8.size()));
        }
    }
};

} // namespace

void XlsxWriter::storedCell(QByteArrayView stored)
{
    if (m_types.value(m_column) != ExportTable::CellType::Text) {
        cell(XlsxCells::classify(stored, m_types.value(m_column)));
        return;
    }
    static const Utf8Table table;
    const int column = m_column++;
    if (m_failed || stored.isEmpty())
        return;
    m_utf8.clear();
    for (const char c : stored) {
        const auto b = static_cast<unsigned char>(c);
        m_utf8.append(table.bytes[b], table.sizes[b]);
    }
    // What the stored bytes trim to may begin or end with a character dropped just now.
    if (m_utf8.empty())
        return;
    if (m_utf8.size() > 32767 || m_utf8.front() == ' ' || m_utf8.back() == ' ') {
        --m_column;
        cell(XlsxCells::classify(stored, ExportTable::CellType::Text));
        return;
    }
    check(worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(column), m_utf8.c_str(), nullptr));
}

void XlsxWriter::textCell(QStringView text)
{
    cell(XlsxCells::classify(text, m_types.value(m_column)));
}

bool XlsxWriter::finish()
{
    if (!m_book)
        return false;
    if (!m_failed && !m_types.isEmpty())
        check(worksheet_autofilter(m_sheet, 0, 0, lxw_row_t(m_row), lxw_col_t(m_types.size() - 1)));
    const lxw_error closed = workbook_close(m_book);
    m_book = nullptr;
    return !m_failed && closed == LXW_NO_ERROR;
}

namespace XlsxExport {

bool write(const ExportTable &table, const QString &sheetName, const QString &path,
           const std::function<void(qint64)> &progress)
{
    XlsxWriter writer(path);
    writer.begin(sheetName, table.columns());
    const QList<ExportTable::Column> &columns = table.columns();
    for (qint64 row = 0; row < table.rowCount() && !writer.failed(); ++row) {
        writer.beginRow();
        for (int c = 0; c < columns.size(); ++c) {
            if (table.isEdited(row, c))
                writer.textCell(table.text(row, c));
            else
                writer.storedCell(table.storedCell(row, c));
        }
        if (progress && (row + 1) % 4096 == 0)
            progress(row + 1);
    }
    return writer.finish();
}

bool writeArchive(const ExportMember &member, const Archive &archive, const QString &path)
{
    const ExportTable shape(*member.layout, member.columns);
    XlsxWriter writer(path);
    writer.begin(member.sheetName, member.columns);
    std::string scratch;
    archive.scan([&](qint64, const char *record) {
        writer.beginRow();
        for (int c = 0; c < shape.columnCount(); ++c)
            writer.storedCell(shape.recordCell(record, c, scratch));
        return !writer.failed();
    });
    return writer.finish();
}

} // namespace XlsxExport
