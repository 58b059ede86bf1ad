#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class QIODevice;

// A deadline year as an iCalendar file (RFC 5545) that a phone or a calendar program imports:
// one event per record, times in Europe/Rome, and an alarm at the record's notice period, the
// moment the deadlines window starts calling it imminent.
namespace CalendarFile {

struct Source
{
    int year = 0;
    QString installationId; // with the year and the position, keeps each event's UID stable
    QDateTime stamp;        // the export's moment (DTSTAMP, written in UTC)
    QDate today;            // a deadline paid or already past gets no alarm
};

struct Outcome
{
    bool ok = false;       // false when the device refused a write
    int events = 0;        // records written as events
    int skipped = 0;       // records whose date or time does not read
    int withoutNotice = 0; // events whose notice does not read, written without an alarm
};

// Writes the calendar of `records` (the year file's records in file order, positions from 1).
Outcome write(QIODevice &out, const QList<QByteArray> &records, const Source &source);

// One content line as the file holds it: folded at 75 octets, never inside a UTF-8 character,
// each continuation starting with a blank, every line ended by CR LF.
QByteArray fold(const QByteArray &line);
// A TEXT value: backslash, semicolon and comma escaped, line breaks as \n, other control
// characters dropped.
QString escapeText(const QString &text);
// "2024-17-<installation>@quadrivo" for the 17th record of 2024.
QString uid(const QString &installationId, int year, qint64 position);
// "Scadenze e appuntamenti 2024".
QString calendarName(int year);

} // namespace CalendarFile
