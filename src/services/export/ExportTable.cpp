/*
 * Copies the chosen column values of each stored record into one contiguous byte block and serves
 * them back as cells, with grid edits kept in a hash on top. The constructor works out, for each
 * column, the offsets and capacities of its fields (m_spots, indexed through m_firstSpot), so
 * append and writeRecordRow only slice the record. append notes where each row's cells start;
 * permute reorders only the row indices, numbers and edits, and leaves the bytes in append order.
 * write streams the header and every row to a SpreadsheetWriter and takes a cell's edit over its
 * stored bytes.
 */
#include "ExportTable.h"

#include "core/RecordLayout.h"
#include "core/TextField.h"
#include "core/Trimming.h"
#include "core/Win1252.h"

#include <QIODevice>
#include <algorithm>

ExportTable::ExportTable(const RecordLayout &layout, QList<Column> columns)
    : m_layout(&layout), m_columns(std::move(columns)), m_recordSize(layout.recordSize())
{
    // Cell i spans m_cellStart[i] to m_cellStart[i + 1], so the list opens with 0; after one row
    // of 3 columns it holds 4 entries.
    m_cellStart.push_back(0);
    for (const Column &col : std::as_const(m_columns)) {
        m_firstSpot.push_back(int(m_spots.size()));
        for (const int field : col.fields)
            m_spots.push_back({layout.offset(field), layout.capacity(field)});
        m_aligns.push_back(col.align);
    }
    // The closing entry lets the last column's fields end at m_firstSpot[c + 1] as well; columns
    // of 1 and 2 fields give {0, 1, 3}.
    m_firstSpot.push_back(int(m_spots.size()));
}

void ExportTable::reserve(qint64 rows)
{
    // Twelve bytes per cell is only an estimate for the reservation; appends past it just grow the
    // vector.
    m_bytes.reserve(size_t(rows * columnCount() * 12));
    m_cellStart.reserve(size_t(rows * columnCount() + 1));
    m_rowFirstCell.reserve(size_t(rows));
    m_numbers.reserve(size_t(rows));
}

QByteArrayView ExportTable::recordCell(const char *record, int column, std::string &scratch) const
{
    // A field as far as its length byte and capacity allow, trimmed.
    const auto field = [record](const FieldSpot &spot) {
        const char *stored = record + spot.offset;
        // Clamping to the capacity keeps a length byte larger than the field from reaching into
        // the bytes that follow it: a length byte of 200 with capacity 30 reads 30 bytes.
        const int length = std::min(int(static_cast<unsigned char>(stored[0])), spot.capacity);
        return Trimming::trimmed(QByteArrayView(stored + 1, length));
    };
    const Column &col = m_columns[column];
    if (col.compute) {
        // The computed QByteArray is local, so its bytes are copied into scratch, which outlives
        // the returned view.
        const QByteArray value = col.compute(record);
        scratch.assign(value.constData(), size_t(value.size()));
        return QByteArrayView(scratch.data(), qsizetype(scratch.size()));
    }
    const int first = m_firstSpot[size_t(column)];
    const int end = m_firstSpot[size_t(column) + 1];
    if (end - first == 1)
        return field(m_spots[size_t(first)]);
    scratch.clear();
    for (int i = first; i < end; ++i) {
        if (i > first)
            scratch.push_back(' ');
        const QByteArrayView value = field(m_spots[size_t(i)]);
        scratch.append(value.data(), size_t(value.size()));
    }
    return QByteArrayView(scratch.data(), qsizetype(scratch.size()));
}

void ExportTable::append(qint64 number, const char *record)
{
    // The last entry of m_cellStart is where the previous cell ended, so size() - 1 is the index
    // of the cell about to be appended.
    m_rowFirstCell.push_back(qint64(m_cellStart.size()) - 1);
    m_numbers.push_back(number);
    for (int c = 0; c < columnCount(); ++c) {
        const QByteArrayView value = recordCell(record, c, m_scratch);
        // The view points into the record or into m_scratch, and both are reused, so the bytes are
        // copied.
        m_bytes.insert(m_bytes.end(), value.begin(), value.end());
        m_cellStart.push_back(qint64(m_bytes.size()));
    }
}

// order must hold each current row index; with order {2, 0, 1}, row 0 becomes the old row 2. An
// edit moves with its row by being stored again under its new row's key.
void ExportTable::permute(const QList<qint64> &order)
{
    std::vector<qint64> firstCells;
    firstCells.reserve(size_t(order.size()));
    std::vector<qint64> numbers;
    numbers.reserve(size_t(order.size()));
    QHash<quint64, QString> edits;
    for (qint64 k = 0; k < order.size(); ++k) {
        const qint64 from = order[k];
        firstCells.push_back(m_rowFirstCell[size_t(from)]);
        numbers.push_back(m_numbers[size_t(from)]);
        // With no edits the inner loop ends at once, so a plain reorder costs nothing per column.
        for (int c = 0; c < columnCount() && !m_edits.isEmpty(); ++c) {
            const auto edit = m_edits.constFind(key(from, c));
            if (edit != m_edits.constEnd())
                edits.insert(key(k, c), *edit);
        }
    }
    m_rowFirstCell = std::move(firstCells);
    m_numbers = std::move(numbers);
    m_edits = std::move(edits);
}

QString ExportTable::text(qint64 row, int column) const
{
    const auto edit = m_edits.constFind(key(row, column));
    if (edit != m_edits.constEnd())
        return *edit;
    const QByteArrayView bytes = storedCell(row, column);
    // Stored bytes are Windows-1252 and are decoded on each call, not cached.
    return TextField::trim(Win1252::decode(bytes.data(), bytes.size()));
}

void ExportTable::setEdit(qint64 row, int column, const QString &text)
{
    m_edits.insert(key(row, column), text);
}

void ExportTable::writeHead(SpreadsheetWriter &writer, const QString &sheetName) const
{
    QList<SpreadsheetWriter::Column> header;
    for (const Column &col : m_columns)
        header.append({col.header, col.width, col.align});
    writer.begin(sheetName, header);
}

void ExportTable::writeRecordRow(SpreadsheetWriter &writer, const char *record, std::string &scratch) const
{
    writer.beginRow();
    for (int c = 0; c < columnCount(); ++c)
        writer.cell(recordCell(record, c, scratch), m_aligns[size_t(c)]);
    writer.endRow();
}

bool ExportTable::write(QIODevice &device, const QString &sheetName,
                        const std::function<void(qint64)> &progress) const
{
    SpreadsheetWriter writer(device);
    writeHead(writer, sheetName);
    const bool edited = !m_edits.isEmpty();
    const int columns = columnCount();
    // Rows are taken through m_rowFirstCell, so the file follows the grid order after permute.
    for (qint64 row = 0; row < rowCount(); ++row) {
        writer.beginRow();
        // A row's cells lie one after the other, so each cell ends where the next begins.
        const qint64 *starts = m_cellStart.data() + m_rowFirstCell[size_t(row)];
        for (int c = 0; c < columns; ++c) {
            if (edited) {
                const auto edit = m_edits.constFind(key(row, c));
                if (edit != m_edits.constEnd()) {
                    writer.cell(QStringView(*edit), m_aligns[size_t(c)]);
                    continue;
                }
            }
            writer.cell(QByteArrayView(m_bytes.data() + starts[c], starts[c + 1] - starts[c]),
                        m_aligns[size_t(c)]);
        }
        writer.endRow();
        // Writing stops at the first row after which the writer reports a failure.
        if (writer.failed())
            return false;
        // Every 4096 rows: with 10,000 rows, progress is called with 4096 and 8192; the last 1808
        // rows are not reported here.
        if (progress && (row + 1) % 4096 == 0)
            progress(row + 1);
    }
    return writer.finish();
}
