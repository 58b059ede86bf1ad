/*
 * Column helpers and export entry points for archives: a member's columns either turn records into
 * a table held in memory or stream them straight into a spreadsheet, and both file paths go
 * through SafeFile, so a failed export leaves the previous file in place.
 */
#include "ExportMembers.h"
#include "core/Archive.h"
#include "core/SafeFile.h"
#include "services/ArchiveKinds.h"

#include <QFileInfo>

namespace ExportMembers {

ExportTable::Column column(const char *header, int width, QList<int> fields, bool editable,
                           SpreadsheetWriter::Align align, const char *gridHeader)
{
    ExportTable::Column c;
    c.header = QString::fromUtf8(header);
    // Without a grid header, the spreadsheet header serves for the grid too.
    c.gridHeader = gridHeader ? QString::fromUtf8(gridHeader) : c.header;
    c.width = width;
    c.fields = std::move(fields);
    c.align = align;
    c.editable = editable;
    return c;
}

void setTypes(ExportMember &member, const QList<std::pair<int, ExportTable::CellType>> &fieldTypes)
{
    for (ExportTable::Column &c : member.columns) {
        for (const auto &[field, type] : fieldTypes) {
            // Only a column made of exactly that one field takes the type; when a field is listed
            // twice, the later type wins.
            if (c.fields == QList<int>{field})
                c.type = type;
        }
    }
}

} // namespace ExportMembers

namespace ExportMembers {

QList<ExportTable::Column> deadlineColumns()
{
    return deadlinesKind().exports.columns;
}

const ExportMember *forKind(const QString &kindName)
{
    const ArchiveKind *kind = ArchiveKinds::byName(kindName);
    return kind && kind->name == kindName && !kind->exports.columns.isEmpty() ? &kind->exports : nullptr;
}

QStringList kindNames()
{
    QStringList names;
    for (const ArchiveKind *kind : ArchiveKinds::all()) {
        if (!kind->exports.columns.isEmpty())
            names << kind->name;
    }
    return names;
}

ExportTable readArchive(const ExportMember &member, const Archive &archive)
{
    ExportTable table(*member.layout, member.columns);
    // A capacity guess from file size over record size: 1,000,000 bytes of 500-byte records
    // reserves 2,000 rows.
    table.reserve(QFileInfo(archive.path()).size() / archive.recordSize());
    archive.scan([&](qint64 index, const char *record) {
        table.append(index, record); // 1-based position
        return true;
    });
    return table;
}

} // namespace ExportMembers

namespace {

// Writes through a temporary file in the same folder, renamed over `path` only once `write`
// succeeded; the temporary file goes when `write` fails or throws.
bool saveSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    return bool(SafeFile::write(path, write));
}

} // namespace

namespace ExportMembers {

bool saveFile(const ExportTable &table, const QString &sheetName, const QString &path,
              const std::function<void(qint64)> &progress)
{
    return saveSafely(path, [&](QIODevice &file) { return table.write(file, sheetName, progress); });
}

bool writeArchive(const ExportMember &member, const Archive &archive, QIODevice &device)
{
    const ExportTable shape(*member.layout, member.columns);
    SpreadsheetWriter writer(device);
    shape.writeHead(writer, member.sheetName);
    std::string scratch;
    // Each record is written as soon as it is read, so memory does not grow with the archive as it
    // does in readArchive.
    archive.scan([&](qint64, const char *record) {
        shape.writeRecordRow(writer, record, scratch);
        // Returning false stops the scan at the first write failure.
        return !writer.failed();
    });
    // The result of finish decides the outcome, so the file is renamed into place only when the
    // whole sheet was written.
    return writer.finish();
}

bool exportArchive(const ExportMember &member, const Archive &archive, const QString &path)
{
    return saveSafely(path, [&](QIODevice &file) { return writeArchive(member, archive, file); });
}

} // namespace ExportMembers
