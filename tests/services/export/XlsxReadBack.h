#pragma once

// Reads an .xlsx back with python3-openpyxl, the way another program sees it: the sheet, its
// header look, its column widths and every cell with its type. A test skips when the module is
// missing (Debian package python3-openpyxl).

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace XlsxReadBack {

// A python3 that imports openpyxl (the system's first, before one a user put on the PATH), or
// nothing.
inline QString python()
{
    QStringList candidates{QStringLiteral("/usr/bin/python3"),
                           QStandardPaths::findExecutable(QStringLiteral("python3"))};
    for (const QString &candidate : candidates) {
        if (candidate.isEmpty() || !QFile::exists(candidate))
            continue;
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

// {"sheet", "freeze", "filter", "bold": [header cells], "widths": [...], "rows": [[[type, value]]]}
// with the types "s" text, "n" number, "d" date (yyyy-mm-dd), "t" time (hh:mm:ss), "e" empty, and
// "f" the number format of each cell in "formats".
inline const char *kScript = R"(
import datetime, json, sys
import openpyxl
out = []
for path in sys.argv[1:]:
    ws = openpyxl.load_workbook(path).active
    rows, formats = [], []
    for row in ws.iter_rows():
        cells, fmts = [], []
        for c in row:
            v = c.value
            if v is None: cells.append(["e", ""])
            elif isinstance(v, str): cells.append(["s", v])
            elif isinstance(v, datetime.datetime):
                cells.append(["d", v.date().isoformat()] if v.time() == datetime.time(0) else ["x", v.isoformat()])
            elif isinstance(v, datetime.time): cells.append(["t", v.isoformat()])
            elif isinstance(v, (int, float)): cells.append(["n", v])
            else: cells.append(["?", repr(v)])
            fmts.append(c.number_format)
        rows.append(cells)
        formats.append(fmts)
    letters = [openpyxl.utils.get_column_letter(i + 1) for i in range(ws.max_column)]
    out.append({"sheet": ws.title, "freeze": ws.freeze_panes, "filter": ws.auto_filter.ref,
                "bold": [bool(ws.cell(1, i + 1).font.b) for i in range(ws.max_column)],
                "widths": [ws.column_dimensions[l].width for l in letters],
                "rows": rows, "formats": formats})
json.dump(out, sys.stdout)
)";

// One object per file, in order; empty when the reading failed.
inline QJsonArray read(const QString &python, const QStringList &files, QString *error)
{
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(kScript)} + files);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        *error = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

} // namespace XlsxReadBack
