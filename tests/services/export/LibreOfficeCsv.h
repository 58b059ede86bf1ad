#pragma once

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

} // namespace LibreOfficeCsv
