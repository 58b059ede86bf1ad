/*
 * Writes a year file's deadlines as a calendar file for the deadlines command. FILE must be a
 * regular file named with four digits and the sca suffix, and the output must pass refusedOutput.
 * The installation identifier is then read from FILE's folder. The year, that identifier, the
 * current UTC time and today's date go to CalendarExport::writeYear, and the counts of events,
 * skipped records and events without an alarm come out as one JSON line. Exit 2 means nothing
 * usable was written, 1 means the file was written with records left out or alarms missing, and 0
 * means it is complete.
 */
#include "OutputGuard.h"
#include "ToolCommands.h"
#include "deadlines/CalendarExport.h"

#include <QDateTime>
#include <QFileInfo>

using namespace ToolOutput;

// quadrivo-tool deadlines FILE.sca --ics OUT: the year's calendar file, as the deadlines window's
// "Esporta calendario" writes it, with the installation's identifier beside FILE.
int runDeadlinesCalendar(const QString &file, const QString &target)
{
    const QFileInfo info(file);
    if (!info.isFile()) {
        err(QStringLiteral("quadrivo-tool: %1 is not a year file").arg(file));
        return 2;
    }
    // The suffix test is case-sensitive, so 2024.SCA is refused. A name like abcd.sca passes the
    // size test, then fails toInt, which clears named.
    bool named = info.completeBaseName().size() == 4 && info.suffix() == QStringLiteral("sca");
    const int year = named ? info.completeBaseName().toInt(&named) : 0;
    if (!named) {
        // The year is part of every event's UID: it comes from the name, as the program's does.
        err(QStringLiteral("quadrivo-tool: the year file must be named YYYY.sca: %1").arg(file));
        return 2;
    }
    if (const QString refused = refusedOutput(target, {file}); !refused.isEmpty()) {
        err(QStringLiteral("quadrivo-tool: ") + refused);
        return 2;
    }
    const CalendarExport::Identity id = CalendarExport::installationId(info.absolutePath());
    if (!id.error.isEmpty()) {
        err(QStringLiteral("quadrivo-tool: the installation's identifier: %1").arg(id.error));
        return 2;
    }
    const CalendarFile::Source source{year, id.id, QDateTime::currentDateTimeUtc(), QDate::currentDate()};
    const CalendarExport::Result result = CalendarExport::writeYear(file, source, target);
    if (!result.ok) {
        err(QStringLiteral("quadrivo-tool: cannot write %1: %2").arg(target, result.error));
        return 2;
    }
    const CalendarFile::Outcome &o = result.outcome;
    out(QStringLiteral("{\"events\": %1, \"skipped\": %2, \"withoutNotice\": %3}")
            .arg(o.events)
            .arg(o.skipped)
            .arg(o.withoutNotice));
    if (o.skipped > 0)
        err(QStringLiteral("quadrivo-tool: %1 records left out: their date or time does not read")
                .arg(o.skipped));
    if (o.withoutNotice > 0)
        err(QStringLiteral("quadrivo-tool: %1 events without an alarm: their notice does not read")
                .arg(o.withoutNotice));
    return o.skipped > 0 || o.withoutNotice > 0 ? 1 : 0;
}
