#pragma once

#include "ExportFixtures.h"
#include "TestFolder.h"
#include "core/Archive.h"
#include "services/export/ExportMembers.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// What a spreadsheet program reads from our files: LibreOffice, headless, converts them to CSV
// (comma, double quotes, UTF-8) and the cells are read back.
namespace LibreOfficeCsv {

// The cells of a CSV file written by LibreOffice.
inline QList<QStringList> parse(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty())
        rows << (row << cell);
    return rows;
}

// Converts `files` into `folder`/csv/<base name>.csv with the filter options given (after the
// filter's name), with a profile of its own under `folder`. Empty when it worked, else why not.
inline QString convert(const QString &office, const QString &folder, const QStringList &files,
                       const QString &options)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(office, QStringList{QStringLiteral("-env:UserInstallation=file://") + folder +
                                          QStringLiteral("/profile"),
                                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                      QStringLiteral("csv:Text - txt - csv (StarCalc):") + options,
                                      QStringLiteral("--outdir"), folder + QStringLiteral("/csv")} +
                              files);
    if (!process.waitForFinished(180000))
        return QStringLiteral("LibreOffice did not finish in time");
    if (process.exitCode() != 0)
        return QStringLiteral("LibreOffice exited with %1").arg(process.exitCode());
    return {};
}

// The rows of one converted file; empty when it is not there.
inline QList<QStringList> read(const QString &folder, const QString &baseName)
{
    QFile csv(folder + QStringLiteral("/csv/") + baseName + QStringLiteral(".csv"));
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(csv.readAll()));
}

// A fixture's export table, as the export window fills it.
struct Exported
{
    QString kind;
    ExportTable table;
    const ExportMember *member;
};

// Every fixture written into `dir` and read into its table, with a character the code page lacks
// typed into the first row's last cell (it travels as a reference).
inline QList<Exported> exportTables(const TestFolder &dir)
{
    QList<Exported> out;
    for (const auto &fixture : ExportFixtures::all()) {
        const ExportMember &member = *ExportMembers::forKind(fixture.kind);
        dir.write(fixture.archiveName, fixture.bytes);
        ExportTable table = ExportMembers::readArchive(
            member, Archive(dir.file(fixture.archiveName), member.layout->recordSize()));
        table.setEdit(0, table.columnCount() - 1, QStringLiteral("\u03A9 ok"));
        out.append({fixture.kind, std::move(table), &member});
    }
    return out;
}

// The first row LibreOffice reads: the grid's headers.
inline QStringList headers(const ExportTable &table)
{
    QStringList out;
    for (const auto &column : table.columns())
        out << column.header;
    return out;
}

} // namespace LibreOfficeCsv
