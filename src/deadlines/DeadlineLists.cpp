/*
 * Builds the imminent, daily and monthly deadline lists from year archive files. files picks the
 * year file for the date, plus the next year's file for the imminent list. build scans each file,
 * keeps the records that keeps accepts, numbers them in reading order, and then sorts them by year
 * and by the computed key column. member builds one ExportMember per list once and reuses it, and
 * its columns end with that key column, which build finds as the last column. checkImminent scans
 * the same files only to count imminent and unreadable deadlines.
 */
#include "DeadlineLists.h"

#include "ScadenzarioRecord.h"
#include "ScadenzarioRules.h"
#include "core/Archive.h"
#include "core/ArchiveError.h"
#include "core/RecordView.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <numeric>

using namespace Scadenzario;

namespace DeadlineLists {

namespace {

QString trimmedText(const char *record, int field)
{
    return RecordView(layout(), record).text(field);
}

std::optional<QDate> readDate(const QString &text)
{
    if (!ScadenzarioRules::isValidDate(text))
        return std::nullopt;
    return QDate(text.sliced(6, 4).toInt(), text.sliced(3, 2).toInt(), text.sliced(0, 2).toInt());
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
}

// The grid's widths of columns 1 to 20 on screen; the month list has a narrower mobile telephone.
// The spreadsheet file keeps the archive export's widths.
QList<int> columnWidths(List list)
{
    // There are twenty widths, and only the seventh depends on the list: 180 for the month list,
    // 200 otherwise.
    return {150, 150, 250, 180, 250, 250, list == List::Month ? 180 : 200, 200, 250, 250, 200, 250, 300, 300,
            200, 250, 200, 200, 300, 150};
}

QList<ExportTable::Column> columns()
{
    // The key column is appended after all the export columns. build relies on it being the last
    // column.
    QList<ExportTable::Column> cols = ExportMembers::deadlineColumns();
    ExportTable::Column code;
    code.header = code.gridHeader = QStringLiteral("Codice univoco");
    code.editable = true;
    code.compute = [](const char *record) { return key(record); };
    code.width = 150;
    cols.append(code);
    return cols;
}

ExportMember makeMember(List list)
{
    // Imminent and Day return inside the switch. Month breaks out to the return below, so every
    // value of List returns something.
    switch (list) {
    case List::Imminent:
        return {QStringLiteral("TfrmExpImminenti"),
                QStringLiteral(" Scadenze imminenti"),
                QStringLiteral("Scadenze_Imminenti.xls"),
                QStringLiteral("Scadenze imminenti"),
                HelpPage::ScadenzeImminenti,
                &layout(),
                columns()};
    case List::Day:
        return {QStringLiteral("TfrmExpGiornaliere"),
                QStringLiteral(" Scadenze del giorno"),
                QStringLiteral("Scadenze_Giornaliere.xls"),
                QStringLiteral("Scadenze del giorno"),
                HelpPage::ScadenzeGiorniMesi,
                &layout(),
                columns()};
    case List::Month:
        break;
    }
    return {QStringLiteral("TfrmExpMensili"),
            QStringLiteral(" Scadenze del mese"),
            QStringLiteral("Scadenze_Mensili.xls"),
            QStringLiteral("Scadenze del mese"),
            HelpPage::ScadenzeGiorniMesi,
            &layout(),
            columns()};
}

} // namespace

bool isImminent(const QDate &date, int notice, const QDate &today)
{
    // The window is inclusive at both ends: a date of 20/03 with notice 3 is imminent from 17/03
    // through 20/03. A negative notice puts the window's start after the date, so the date is
    // never imminent.
    return date.addDays(-notice) <= today && today <= date;
}

std::optional<bool> isImminent(const char *record, const QDate &today)
{
    const std::optional<QDate> date = readDate(trimmedText(record, Data));
    bool ok = false;
    const int notice = trimmedText(record, Avviso).toInt(&ok);
    // An unreadable date or notice gives no answer rather than false. keeps treats it as not
    // imminent, while checkImminent counts it as damaged.
    if (!date || !ok)
        return std::nullopt;
    return isImminent(*date, notice, today);
}

QByteArray key(const char *record)
{
    const RecordView view(layout(), record);
    // The key is characters 3–4 of the stored date (the month of dd/mm/yyyy) followed by the raw
    // Giorno, OreApp and MinutiApp bytes. Keys compare bytewise.
    return view.raw(Data).toByteArray().mid(3, 2) + view.raw(Giorno).toByteArray() +
           view.raw(OreApp).toByteArray() + view.raw(MinutiApp).toByteArray();
}

bool keeps(List list, const char *record, const QDate &date)
{
    switch (list) {
    case List::Imminent:
        return isImminent(record, date).value_or(false);
    case List::Day:
        // The stored date must equal the date written as dd/MM/yyyy exactly.
        return trimmedText(record, Data) == dayText(date);
    case List::Month:
        break;
    }
    // The month name is compared without regard to case, and the year must equal the four-digit
    // year text.
    const QString month = ScadenzarioRules::months().at(date.month() - 1).toLower();
    return trimmedText(record, Mese).toLower() == month && trimmedText(record, Anno) == yearText(date.year());
}

const ExportMember &member(List list)
{
    // Each member is built on the first call and the same object is returned afterwards.
    static const ExportMember imminent = makeMember(List::Imminent);
    static const ExportMember day = makeMember(List::Day);
    static const ExportMember month = makeMember(List::Month);
    return list == List::Imminent ? imminent : list == List::Day ? day : month;
}

QList<int> gridWidths(List list)
{
    // One extra width of 60 goes in front of the twenty column widths.
    return QList<int>{60} + columnWidths(list);
}

QString caption(List list, const QDate &date)
{
    switch (list) {
    case List::Imminent:
        // The imminent list's caption carries no date.
        break;
    case List::Day:
        return member(list).caption + u' ' + dayText(date);
    case List::Month:
        return member(list).caption + QStringLiteral(" di ") +
               ScadenzarioRules::months().at(date.month() - 1) + u' ' + yearText(date.year());
    }
    return member(list).caption;
}

QList<YearFile> files(List list, const QDate &date, const QString &folder)
{
    const QDir dir(folder);
    QList<YearFile> result{
        {date.year(), dir.filePath(ScadenzarioRules::fileName(yearText(date.year()))), true}};
    // The next year's file lets the imminent list reach across New Year: on 30/12, a deadline of
    // 02/01 with notice 5 is in that file.
    if (list == List::Imminent) {
        const int next = date.year() + 1;
        result.append({next, dir.filePath(ScadenzarioRules::fileName(yearText(next))), false});
    }
    return result;
}

Rows build(List list, const QDate &date, const QList<YearFile> &sources)
{
    Rows rows{ExportTable(layout(), member(list).columns), {}, {}};
    // Only kept records raise the number, so the rows are numbered 1, 2, 3… in reading order
    // before the sort.
    qint64 number = 0;
    // A missing file reads as empty; anything else in its place is a failed read.
    for (const YearFile &file : sources) {
        try {
            Archive(file.path, layout().recordSize()).scan([&](qint64, const char *record) {
                if (keeps(list, record, date)) {
                    rows.table.append(++number, record);
                    rows.years.append(file.year);
                }
                return true;
            });
        } catch (const ArchiveError &e) {
            // What was read stays listed and the other files are still read, but the list says
            // it is incomplete.
            if (rows.error.isEmpty())
                rows.error = e.detail();
        }
    }

    // The sort runs over row indexes: stable_sort keeps reading order among equal keys, permute
    // applies the new order to the table, and years is rebuilt to match.
    const int keyColumn = rows.table.columnCount() - 1;
    QList<qint64> order(rows.table.rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qint64 a, qint64 b) {
        if (rows.years[a] != rows.years[b])
            return rows.years[a] < rows.years[b];
        return rows.table.storedCell(a, keyColumn) < rows.table.storedCell(b, keyColumn);
    });
    QList<int> years;
    for (qint64 from : std::as_const(order))
        years.append(rows.years[from]);
    rows.table.permute(order);
    rows.years = years;
    return rows;
}

ImminentCheck checkImminent(const QDate &today, const QList<YearFile> &sources)
{
    ImminentCheck check;
    for (const YearFile &file : sources) {
        try {
            Archive(file.path, layout().recordSize()).scan([&](qint64, const char *record) {
                const std::optional<bool> imminent = isImminent(record, today);
                if (!imminent)
                    ++check.damaged;
                else if (*imminent)
                    ++check.count;
                return true;
            });
        } catch (const ArchiveError &e) {
            // Only the first failure's detail is kept. The later files are still scanned.
            if (check.error.isEmpty())
                check.error = e.detail();
        }
    }
    return check;
}

QString damagedWarning(int damaged)
{
    // Zero or a negative count gives no warning. One gives the singular text, and any larger count
    // the plural text with the number.
    if (damaged <= 0)
        return {};
    if (damaged == 1)
        return QStringLiteral("Attenzione: la data o il preavviso di una scadenza non \u00E8 leggibile, "
                              "perci\u00F2 la scadenza non \u00E8 stata controllata.");
    return QStringLiteral("Attenzione: la data o il preavviso di %1 scadenze non \u00E8 leggibile, "
                          "perci\u00F2 le scadenze non sono state controllate.")
        .arg(damaged);
}

} // namespace DeadlineLists
