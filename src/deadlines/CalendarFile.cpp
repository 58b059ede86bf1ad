/*
 * Writes a deadline year as iCalendar text. write sends a header with the calendar name and a
 * fixed Europe/Rome time-zone block, then one VEVENT per usable record, then the closing line.
 * Each part is built in a Lines buffer and written as soon as it is complete. Lines folds and CR
 * LF-ends every content line through fold, and escapes TEXT values through escapeText. Records
 * that are too short, or whose date or time does not read, only raise the skipped count. A short
 * write stops at once, leaving ok false.
 */
#include "CalendarFile.h"

#include "ScadenzarioRecord.h"
#include "ScadenzarioRules.h"
#include "core/Numbers.h"
#include "core/RecordView.h"

#include <QIODevice>
#include <QTime>
#include <optional>

using namespace Scadenzario;

namespace CalendarFile {

namespace {

// This is the content-line limit of RFC 5545, counted in octets and excluding the CR LF.
constexpr int kFoldOctets = 75;

// Europe/Rome with the two rules in force since 1996; a calendar program needs nothing older for
// the years of an archive, and the zone's full history would only lengthen the file.
const char kTimeZone[] = "BEGIN:VTIMEZONE\r\n"
                         "TZID:Europe/Rome\r\n"
                         "BEGIN:DAYLIGHT\r\n"
                         "TZOFFSETFROM:+0100\r\n"
                         "TZOFFSETTO:+0200\r\n"
                         "TZNAME:CEST\r\n"
                         "DTSTART:19700329T020000\r\n"
                         "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                         "END:DAYLIGHT\r\n"
                         "BEGIN:STANDARD\r\n"
                         "TZOFFSETFROM:+0200\r\n"
                         "TZOFFSETTO:+0100\r\n"
                         "TZNAME:CET\r\n"
                         "DTSTART:19701025T030000\r\n"
                         "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                         "END:STANDARD\r\n"
                         "END:VTIMEZONE\r\n";

// The card's labels of the details an event's description lists, in the card's order.
struct Detail
{
    Field field;
    const char16_t *label;
};
// The description lists these details in this order, each as "label: text", with empty fields left
// out.
constexpr Detail kDetails[] = {
    {Officina, u"Modalità di pagamento"}, {Carica, u"Questioni in sospeso"},
    {TelCel, u"Tel. cellulare"},          {Recapito, u"Tel. preferenziale"},
    {Rateazione, u"Durata prevista"},     {Beneficiario, u"Agente incaricato"},
    {Contatto, u"Estremi ricevuta"},      {Note, u"Note"},
};

// add folds a "NAME:value" line, and addText escapes the value first. addRaw appends its text
// untouched, so it must only get fixed text already ended by CR LF, such as the BEGIN/END lines
// and kTimeZone.
class Lines
{
public:
    void add(const QString &line) { m_bytes += fold(line.toUtf8()); }
    void add(const char *name, const QString &value) { add(QString::fromLatin1(name) + u':' + value); }
    void addText(const char *name, const QString &text) { add(name, escapeText(text)); }
    void addRaw(const char *lines) { m_bytes += lines; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

std::optional<QDate> readDate(const QString &text)
{
    if (!ScadenzarioRules::isValidDate(text))
        return std::nullopt;
    // Text that isValidDate accepts is read by position as dd/mm/yyyy, so "17/03/2024" gives
    // QDate(2024, 3, 17).
    return QDate(text.sliced(6, 4).toInt(), text.sliced(3, 2).toInt(), text.sliced(0, 2).toInt());
}

bool isYes(const QString &flag)
{
    // The flag is yes only for "Sì" in any letter case. Empty or other text counts as no.
    return flag.compare(QStringLiteral("Sì"), Qt::CaseInsensitive) == 0;
}

QString summary(const RecordView &view)
{
    QStringList parts;
    for (Field f : {Dettagli, Pagatore}) {
        const QString text = view.text(f);
        if (!text.isEmpty())
            parts.append(text);
    }
    // For example, Dettagli "Bollo auto" with Pagatore "Condominio" gives "Bollo auto –
    // Condominio". If both are empty, the title is "Scadenza".
    return parts.isEmpty() ? QStringLiteral("Scadenza") : parts.join(QStringLiteral(" – "));
}

QString description(const RecordView &view)
{
    QStringList lines;
    const QString amount = view.text(Costo);
    const std::optional<long double> value = Numbers::parse(amount);
    // An amount that parses to zero is left out. Text that does not parse is still shown as typed.
    if (!amount.isEmpty() && (!value || *value != 0))
        lines.append(QStringLiteral("Importo in euro: ") + amount);
    for (const Detail &d : kDetails) {
        const QString text = view.text(d.field);
        if (!text.isEmpty())
            lines.append(QString::fromUtf16(d.label) + QStringLiteral(": ") + text);
    }
    // Lines are joined with a bare LF, which addText then writes as the escaped \n.
    return lines.join(u'\n');
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// One record as an event; false when its date or time does not read.
bool addEvent(Lines &lines, const RecordView &view, qint64 position, const Source &source, Outcome &outcome)
{
    const std::optional<QDate> date = readDate(view.text(Data));
    const QTime time = QTime::fromString(view.text(Ora), QStringLiteral("hh:mm"));
    // Returning false writes nothing to `lines`, and write counts the record as skipped.
    if (!date || !time.isValid())
        return false;

    const QString title = summary(view);
    lines.addRaw("BEGIN:VEVENT\r\n");
    lines.addText("UID", uid(source.installationId, source.year, position));
    // The stamp is converted to UTC, hence the trailing Z.
    lines.add("DTSTAMP", source.stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    // A time of 00:00 makes an all-day event whose end is the next day: 17/03/2024 00:00 gives
    // DTSTART 20240317 and DTEND 20240318. Any other time gives a local Europe/Rome start with
    // seconds fixed at 00 and no end.
    if (time == QTime(0, 0)) {
        lines.add("DTSTART;VALUE=DATE", dateText(*date));
        lines.add("DTEND;VALUE=DATE", dateText(date->addDays(1)));
    } else {
        lines.add("DTSTART;TZID=Europe/Rome", dateText(*date) + time.toString(QStringLiteral("'T'HHmm'00'")));
    }
    lines.addText("SUMMARY", title);
    if (const QString place = view.text(Complessivo); !place.isEmpty())
        lines.addText("LOCATION", place);
    if (const QString text = description(view); !text.isEmpty())
        lines.addText("DESCRIPTION", text);
    lines.add("STATUS",
              isYes(view.text(DaConfermare)) ? QStringLiteral("TENTATIVE") : QStringLiteral("CONFIRMED"));

    // A deadline already paid or past raises no alarm, so importing a whole year does not fire a
    // burst of missed reminders.
    bool noticeRead = false;
    const int notice = view.text(Avviso).toInt(&noticeRead);
    // An unreadable or negative notice still writes the event, but without an alarm, and it is
    // counted. A paid or past deadline also gets no alarm, but it is not counted.
    if (!noticeRead || notice < 0)
        ++outcome.withoutNotice;
    else if (!isYes(view.text(Effettuata)) && *date >= source.today) {
        lines.addRaw("BEGIN:VALARM\r\n");
        lines.add("ACTION", QStringLiteral("DISPLAY"));
        lines.addText("DESCRIPTION", title);
        // A notice of 0 fires at the start, while 3 gives "-P3D", three days before.
        lines.add("TRIGGER", notice == 0 ? QStringLiteral("PT0S") : QStringLiteral("-P%1D").arg(notice));
        lines.addRaw("END:VALARM\r\n");
    }
    lines.addRaw("END:VEVENT\r\n");
    return true;
}

} // namespace

Outcome write(QIODevice &out, const QList<QByteArray> &records, const Source &source)
{
    Outcome outcome;
    Lines head;
    head.addRaw("BEGIN:VCALENDAR\r\n");
    head.add("VERSION", QStringLiteral("2.0"));
    head.add("PRODID", QStringLiteral("-//Quadrivo//Scadenze e appuntamenti//IT"));
    head.add("CALSCALE", QStringLiteral("GREGORIAN"));
    head.addText("X-WR-CALNAME", calendarName(source.year));
    head.addText("NAME", calendarName(source.year));
    head.addRaw(kTimeZone);
    if (out.write(head.bytes()) != head.bytes().size())
        return outcome;

    qint64 position = 0;
    for (const QByteArray &record : records) {
        // The position is raised before any check, so skipped records still use up their number.
        // Each event's UID then stays tied to its record's place in the file.
        ++position;
        if (record.size() < layout().recordSize()) {
            ++outcome.skipped;
            continue;
        }
        Lines event;
        if (!addEvent(event, RecordView(layout(), record.constData()), position, source, outcome)) {
            ++outcome.skipped;
            continue;
        }
        if (out.write(event.bytes()) != event.bytes().size())
            return outcome;
        ++outcome.events;
    }
    const QByteArray end("END:VCALENDAR\r\n");
    // This is the only place ok becomes true: the header, every event and the closing line were
    // all written in full.
    outcome.ok = out.write(end) == end.size();
    return outcome;
}

QByteArray fold(const QByteArray &line)
{
    QByteArray result;
    result.reserve(line.size() + line.size() / 70 * 3 + 2);
    qsizetype start = 0;
    qsizetype room = kFoldOctets;
    // A 160-byte ASCII line becomes 75 bytes, CR LF and a blank, then 74 bytes, CR LF and a blank,
    // then the last 11 bytes and CR LF.
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Back to the first byte of the character that would be split.
        while (cut > start && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        result += line.sliced(start, cut - start);
        result += "\r\n ";
        start = cut;
        room = kFoldOctets - 1; // the blank that opens a continuation counts
    }
    result += line.sliced(start);
    result += "\r\n";
    return result;
}

QString escapeText(const QString &text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // For example, "a;b\r\nc" becomes "a\;b\nc". CR LF, a lone CR and a lone LF each become
        // one \n. Tab is kept, while other characters below 0x20 and 0x7F are dropped.
        switch (c.unicode()) {
        case u'\\':
        case u';':
        case u',':
            result += u'\\';
            result += c;
            break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i; // CR LF is one line break
            result += QStringLiteral("\\n");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        default:
            if (c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
                result += c;
            break;
        }
    }
    return result;
}

QString uid(const QString &installationId, int year, qint64 position)
{
    // The placeholders fill in order: the padded year, then the position, then the identifier.
    return QStringLiteral("%1-%2-%3@quadrivo")
        .arg(year, 4, 10, QChar(u'0'))
        .arg(position)
        .arg(installationId);
}

QString calendarName(int year)
{
    return QStringLiteral("Scadenze e appuntamenti %1").arg(year, 4, 10, QChar(u'0'));
}

} // namespace CalendarFile
