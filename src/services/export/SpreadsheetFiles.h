#pragma once

#include "ExportMembers.h"
#include "core/SafeFile.h"

#include <QString>
#include <functional>

// An export's spreadsheet files: the .xls every export writes and the .xlsx of the same base name
// beside it, whose cells keep their types (amounts sum, dates sort). The one format a command
// writes is chosen by the extension of the name it is given.
namespace SpreadsheetFiles {

// "Clienti.xls" -> "Clienti.xlsx", in the same folder.
QString xlsxBeside(const QString &xlsPath);
// Whether `path` names an .xlsx (any case); anything else is written as the .xls.
bool isXlsx(const QString &path);

// The grid's rows as .xls at `xlsPath` and as .xlsx beside it, both or neither: a failure of
// either keeps both previous files. `progress` counts rows up to twice the table's rows.
SafeFile::Result saveBoth(const ExportTable &table, const QString &sheetName, const QString &xlsPath,
                          const std::function<void(qint64)> &progress = {});
// The one file `path` names, in the format of its extension.
SafeFile::Result save(const ExportTable &table, const QString &sheetName, const QString &path);
// Every record of the archive in the format of `path`'s extension, without holding the rows.
// Throws ArchiveError when the archive could not be read; the previous file stays as it was.
SafeFile::Result exportArchive(const ExportMember &member, const Archive &archive, const QString &path);

} // namespace SpreadsheetFiles
