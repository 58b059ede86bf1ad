#pragma once

#include "CalendarFile.h"

#include <QString>

// The calendar file of a deadline year, from the year file to the file a phone imports: the
// installation's identifier kept in Taccuino.ini, the whole year read first, then one safe write.
namespace CalendarExport {

// "Scadenze_e_Appuntamenti_2024.ics".
QString fileName(int year);

struct Identity
{
    QString id;
    QString error; // why it could not be read or kept; empty when `id` holds it
};
// The identifier of the installation in `folder`, made once and kept in its Taccuino.ini, so
// exports of later days give each deadline the same UID and a calendar updates rather than
// doubles it. A Taccuino.ini that cannot be read is left alone.
Identity installationId(const QString &folder);

struct Result
{
    bool ok = false;
    QString error; // the reason, for the tool and the details of a message
    CalendarFile::Outcome outcome;
};
// Reads every record of `archive` and writes the calendar to `out`. Nothing is written when the
// archive cannot be read whole; a failed write keeps the earlier file.
Result writeYear(const QString &archive, const CalendarFile::Source &source, const QString &out);

} // namespace CalendarExport
