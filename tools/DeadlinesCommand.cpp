/*
 * Runs the deadlines command. With --ics it hands off to the calendar export; otherwise it lists
 * imminent, day or month deadlines around a DD/MM/YYYY date, printing one JSON line per row and
 * optionally saving the same table as a spreadsheet. Arguments are checked in a fixed order:
 * shape, list option, date, then FILE not being a folder. The output check runs against every year
 * file to be read, before anything is built. sources chooses the files that feed
 * DeadlineLists::build, and the table's last column holds the key.
 */
#include "OutputGuard.h"
#include "ToolCommands.h"
#include "deadlines/DeadlineLists.h"
#include "deadlines/ScadenzarioRules.h"
#include "services/export/SpreadsheetFiles.h"

#include <QDir>
#include <QFileInfo>

using namespace ToolOutput;
using DeadlineLists::List;

namespace {

const QString kUsage = QStringLiteral(
    "usage: quadrivo-tool deadlines FILE.sca (--imminent|--day|--month) DD/MM/YYYY [--export OUT]");

// Any text other than the three options gives nullopt, which the caller reports as an unknown
// list.
std::optional<List> listFor(const QString &option)
{
    if (option == QStringLiteral("--imminent"))
        return List::Imminent;
    if (option == QStringLiteral("--day"))
        return List::Day;
    if (option == QStringLiteral("--month"))
        return List::Month;
    return std::nullopt;
}

// FILE and, for the imminent list, the next year's file beside it. Nothing is created: a missing
// file lists nothing.
QList<DeadlineLists::YearFile> sources(List list, const QString &file, const QDate &date)
{
    const QFileInfo info(file);
    const QString base = info.completeBaseName();
    bool named = base.size() == 4;
    const int year = named ? base.toInt(&named) : 0;
    // A FILE not named with four digits takes the date's year. Example: scad.sca with 15/03/2024
    // gives year 2024.
    QList<DeadlineLists::YearFile> result{{named ? year : date.year(), file, false}};
    // The next year's file is added only when FILE's own name gave a year; a year taken from the
    // date adds no second file.
    if (list == List::Imminent && named) {
        // Zero-padded to four digits: 2024 gives 2025, whose file name comes from
        // ScadenzarioRules::fileName and is placed in FILE's folder.
        const QString next = QStringLiteral("%1").arg(year + 1, 4, 10, QChar(u'0'));
        result.append({year + 1, info.dir().filePath(ScadenzarioRules::fileName(next)), false});
    }
    return result;
}

} // namespace

int runDeadlines(const QStringList &args)
{
    // FILE --ics OUT is routed before the list syntax is checked, so its three arguments never
    // meet the list usage.
    if (args.size() == 3 && args[1] == QStringLiteral("--ics"))
        return runDeadlinesCalendar(args[0], args[2]);
    // Five arguments are accepted only with --export fourth; three is the plain listing.
    const bool exporting = args.size() == 5 && args[3] == QStringLiteral("--export");
    if (args.size() != 3 && !exporting) {
        err(kUsage);
        return 2;
    }
    const std::optional<List> list = listFor(args[1]);
    if (!list) {
        err(QStringLiteral("quadrivo-tool: unknown list '%1' (expected --imminent, --day or --month)")
                .arg(args[1]));
        return 2;
    }
    if (!ScadenzarioRules::isValidDate(args[2])) {
        err(QStringLiteral("quadrivo-tool: not a date in the form DD/MM/YYYY: %1").arg(args[2]));
        return 2;
    }
    const QDate date = QDate::fromString(args[2], QStringLiteral("dd/MM/yyyy"));
    if (QFileInfo(args[0]).isDir()) {
        err(QStringLiteral("quadrivo-tool: %1 is a folder, not a year file").arg(args[0]));
        return 2;
    }

    const QList<DeadlineLists::YearFile> files = sources(*list, args[0], date);
    if (exporting) {
        QStringList inputs;
        for (const DeadlineLists::YearFile &file : files)
            inputs.append(file.path);
        // Every year file, including the next year's, counts as an input, so the export cannot
        // replace a file the list reads.
        if (const QString refused = refusedOutput(args[4], inputs); !refused.isEmpty()) {
            err(QStringLiteral("quadrivo-tool: ") + refused);
            return 2;
        }
    }

    const DeadlineLists::Rows rows = DeadlineLists::build(*list, date, files);
    // A list that could not be read whole fails like any other read: no lines, no file.
    if (!rows.error.isEmpty()) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1").arg(rows.error));
        return 2;
    }
    const ExportTable &table = rows.table;
    // The last column is printed as key and the columns before it go into cells.
    const int keyColumn = table.columnCount() - 1;
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < keyColumn; ++c)
            cells.append(jsonString(table.text(row, c)));
        // Each row's year is taken from rows.years at the same index as the table row.
        out(QStringLiteral("{\"n\": %1, \"key\": %2, \"year\": %3, \"cells\": [%4]}")
                .arg(table.number(row))
                .arg(jsonString(table.text(row, keyColumn)))
                .arg(rows.years[row])
                .arg(cells.join(QStringLiteral(", "))));
    }
    // The spreadsheet is saved only after every line is printed, so a failed save still leaves the
    // listing on standard output but exits 2.
    if (exporting) {
        const ExportMember &member = DeadlineLists::member(*list);
        // The format follows OUT's extension: .xlsx, else the .xls.
        const SafeFile::Result written = SpreadsheetFiles::save(table, member.sheetName, args[4]);
        if (!written) {
            err(QStringLiteral("quadrivo-tool: cannot write %1: %2").arg(args[4], written.error));
            return 2;
        }
    }
    return 0;
}
