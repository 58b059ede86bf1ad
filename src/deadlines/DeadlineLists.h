#pragma once

#include "services/export/ExportMembers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The imminent deadlines and the calendar's day and month lists, without their windows: which
// records each list keeps, the files it reads and the rows it shows, in date-and-time order.
namespace DeadlineLists {

enum class List { Imminent, Day, Month };

// A deadline is imminent on `today` from `notice` days before its date up to its date.
bool isImminent(const QDate &date, int notice, const QDate &today);
// The same for a stored record; nullopt when its date or its notice does not read.
std::optional<bool> isImminent(const char *record, const QDate &today);
// Month of Data, Giorno, OreApp, MinutiApp: "03050930" for 09:30 on 5 March.
QByteArray key(const char *record);
// Whether the list for `date` keeps the record (a damaged one is simply not kept).
bool keeps(List list, const char *record, const QDate &date);

// The window, its file and sheet, and the 20 columns (the sort key last) of each list.
const ExportMember &member(List list);
// On screen: "N." then the columns, in pixels.
QList<int> gridWidths(List list);
// The list window's caption, naming the day or the month listed: " Scadenze del giorno 05/03/2024",
// " Scadenze del mese di Marzo 2024"; the imminent list keeps its own.
QString caption(List list, const QDate &date);

struct YearFile
{
    int year = 0;
    QString path;
    bool create = false; // the year asked for, rather than one read only when it is there
};
// The files a list reads in `folder`: the year of `date`, and for the imminent list also the next
// year's, since a notice can reach across New Year. Reading creates neither: a missing file has
// no records.
QList<YearFile> files(List list, const QDate &date, const QString &folder);

struct Rows
{
    ExportTable table;
    QList<int> years; // of each row, in the table's order
    QString error;    // why a file could not be read whole; empty when the list is complete
};
// The kept records of the files in file order, numbered from 1 as they are read, then ordered by
// year and key, equal keys staying in file order. A file that cannot be read adds what it gave.
Rows build(List list, const QDate &date, const QList<YearFile> &files);
// The imminent records of the files counted whole: how many are imminent, how many could not be
// judged (a date or notice that does not read), and why a file could not be read, if one could not
// (then `count` is only a lower bound and must not be shown as complete).
struct ImminentCheck
{
    int count = 0;
    int damaged = 0;
    QString error;
    bool complete() const { return error.isEmpty(); }
};
ImminentCheck checkImminent(const QDate &today, const QList<YearFile> &files);
// The one warning for the records the check could not judge; empty for none.
QString damagedWarning(int damaged);

} // namespace DeadlineLists
