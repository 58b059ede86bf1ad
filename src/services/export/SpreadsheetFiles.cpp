/*
 * Names the spreadsheet files of an export, picks their format and sends each write through
 * SafeFile. xlsxBeside and isXlsx decide the name and the format from the extension. saveBoth
 * writes a table as .xls and .xlsx in one writeTogether call with a single progress count. save
 * and exportArchive write one file: the .xls goes through ExportMembers and the .xlsx through
 * XlsxExport inside SafeFile::write.
 */
#include "SpreadsheetFiles.h"

#include "XlsxWriter.h"
#include "core/Archive.h"
#include "core/ArchiveError.h"

#include <QFileInfo>
#include <optional>

namespace SpreadsheetFiles {

QString xlsxBeside(const QString &xlsPath)
{
    const QFileInfo info(xlsPath);
    // Only an "xls" suffix in any case is cut: "Clienti.XLS" gives "Clienti.xlsx", while
    // "report.txt" gives "report.txt.xlsx" and a name without a suffix just gains ".xlsx".
    const QString base = info.suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0
                             ? xlsPath.chopped(info.suffix().size() + 1)
                             : xlsPath;
    return base + QStringLiteral(".xlsx");
}

bool isXlsx(const QString &path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
}

SafeFile::Result saveBoth(const ExportTable &table, const QString &sheetName, const QString &xlsPath,
                          const std::function<void(qint64)> &progress)
{
    const qint64 rows = table.rowCount();
    SafeFile::Part xls{
        xlsPath, [&](QIODevice &device) { return table.write(device, sheetName, progress); }, {}};
    SafeFile::Part xlsx{xlsxBeside(xlsPath),
                        [&](QIODevice &device) {
                            // Offset by the table's rows so the count carries on from where the
                            // .xls stopped, reaching twice the rows at the end.
                            return XlsxExport::write(table, sheetName, device, [&](qint64 done) {
                                if (progress)
                                    progress(rows + done);
                            });
                        },
                        {}};
    // Both parts go in one call, which gives writeTogether both files at once.
    return SafeFile::writeTogether({xls, xlsx});
}

SafeFile::Result save(const ExportTable &table, const QString &sheetName, const QString &path)
{
    if (isXlsx(path))
        return SafeFile::write(
            path, [&](QIODevice &device) { return XlsxExport::write(table, sheetName, device); });
    // saveFile reports only success, so the failure reason can name no more than the path.
    if (!ExportMembers::saveFile(table, sheetName, path))
        return SafeFile::Result{false, QStringLiteral("scrittura di %1 non riuscita").arg(path)};
    return SafeFile::Result{true, {}};
}

SafeFile::Result exportArchive(const ExportMember &member, const Archive &archive, const QString &path)
{
    if (!isXlsx(path)) {
        if (!ExportMembers::exportArchive(member, archive, path))
            return SafeFile::Result{false, QStringLiteral("scrittura di %1 non riuscita").arg(path)};
        return SafeFile::Result{true, {}};
    }
    // A read that fails ends the writing; the temporary file goes and the failure is thrown on.
    std::optional<ArchiveError> readFailure;
    SafeFile::Result result = SafeFile::write(path, [&](QIODevice &device) {
        try {
            return XlsxExport::writeArchive(member, archive, device);
        } catch (const ArchiveError &e) {
            // The callback returns false so SafeFile treats the write as failed; the error is kept
            // for the rethrow below.
            readFailure = e;
            return false;
        }
    });
    if (readFailure)
        throw *readFailure;
    return result;
}

} // namespace SpreadsheetFiles
