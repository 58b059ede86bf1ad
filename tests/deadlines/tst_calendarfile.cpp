// The calendar file of a deadline year: the lines as a phone's parser needs them (CR LF, folded at
// 75 octets without cutting a character, escaped text), one event per readable record with its
// alarm, stable UIDs, and every file read back by python3-icalendar.
#include "DeadlineFixtures.h"
#include "IcsReadBack.h"
#include "TestFolder.h"
#include "core/IniFile.h"
#include "deadlines/CalendarExport.h"
#include "deadlines/CalendarFile.h"

#include <QBuffer>
#include <QJsonArray>
#include <QStringDecoder>
#include <QtTest>
#include <initializer_list>
#include <utility>

using namespace DeadlineFixtures;
using namespace Scadenzario;

namespace {

// Tests the calendar writer and its export wrapper, from the bytes written to the events read
// back. Helpers build deadline records with chosen fields, run CalendarFile::write into an
// in-memory buffer, and split or unfold the resulting bytes. The year2024 list feeds most tests,
// so its seven records fix the counts checked below: six events, one skipped and three alarms.
// Read-back tests write the bytes into a TestFolder, pass the path to QUADRIVO_READ_ICS, and find
// events by the UID that CalendarFile::uid gives for a year and record position. The identity and
// year-file tests go through CalendarExport against real files on disk, and kId is the
// installation id of every Source built here.
const QString kId = QStringLiteral("0f1e2d3c-aaaa-4bbb-8ccc-123456789abc");

// Decodes the record with the fixture layout, overwrites only the listed fields and encodes it
// again, so every other field keeps the value deadline() gave it; a field listed twice ends with
// its last text.
QByteArray with(const QByteArray &record, std::initializer_list<std::pair<Field, QString>> fields)
{
    Record r = Record::decode(layout(), record);
    for (const auto &[field, text] : fields)
        r.setText(field, text);
    return r.encode();
}

// Builds a Source with the fixed installation id, the export stamp and the export day. Only the
// first member follows the year argument; stamp and day stay in 2024, so source(2025) changes only
// the year.
CalendarFile::Source source(int year = 2024)
{
    // 10:30 in Rome on 1 March is 09:30 UTC.
    return {year, kId, QDateTime(QDate(2024, 3, 1), QTime(10, 30)), QDate(2024, 3, 1)};
}

// Writes the records into a QBuffer over a local byte array and returns those bytes. The buffer is
// opened first because writing to a closed QIODevice fails. The Outcome is copied out only when a
// pointer is given, so callers that need just the bytes pass nothing.
QByteArray calendar(const QList<QByteArray> &records, const CalendarFile::Source &from,
                    CalendarFile::Outcome *outcome = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const CalendarFile::Outcome done = CalendarFile::write(buffer, records, from);
    if (outcome)
        *outcome = done;
    return bytes;
}

// The year the tests export: each record shows one rule.
QList<QByteArray> year2024()
{
    // Long enough to fold, with accented letters all along (the name holds 50 characters).
    const QString details =
        QStringLiteral("Rata 2/3; saldo, acconto \\ resto – Sant'Angelo è più già là, perché sì");
    const QString name = QStringLiteral("Società Agricola Fratelli Bianchi & Figli, Città");
    // List positions are the 1-based record numbers that CalendarFile::uid takes; record 5 is the
    // skipped one, so the read-back table has no row for it.
    return {
        // 1: 09:30 with notice 3, text that needs escaping, a name long enough to fold.
        with(deadline("05/03/2024", "09:30", "3", QString()),
             {{Dettagli, details},
              {Pagatore, name},
              {Complessivo, QStringLiteral("Via Roma 1, Milano")},
              {Costo, QStringLiteral("1250,50")},
              {Officina, QStringLiteral("Bonifico")},
              {TelCel, QStringLiteral("333 1234567")},
              {Note, QStringLiteral("prima riga\r\nseconda riga")}}),
        // 2: all day, notice 0, to be confirmed, amount 0,00 left out.
        with(deadline("10/03/2024", "00:00", "0", QStringLiteral("Verdi")),
             {{DaConfermare, QStringLiteral("Sì")}, {Costo, QStringLiteral("0,00")}}),
        // 3: paid: no alarm.
        with(deadline("20/03/2024", "11:00", "5", QStringLiteral("Pagata")),
             {{Effettuata, QStringLiteral("Sì")}}),
        // 4: past on the day of the export: no alarm.
        deadline("20/02/2024", "15:00", "2", QStringLiteral("Passata")),
        // 5: a date that does not exist: skipped.
        deadline("31/02/2024", "10:00", "1", QStringLiteral("Rotta")),
        // 6: summer time.
        deadline("05/07/2024", "14:00", "1", QStringLiteral("Estate")),
        // 7: a notice that does not read: the event without an alarm.
        deadline("06/07/2024", "08:00", "", QStringLiteral("Senza avviso")),
    };
}

// Splits on LF only, so each returned line keeps its trailing CR. The empty piece after the final
// CR LF is dropped, so a file that ends in CR LF gives no empty last line.
QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> result = bytes.split('\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

// Rebuilds logical lines by removing each CR LF followed by one space, which marks a continuation;
// a CR LF with no space after it stays as a line end.
QByteArray unfolded(const QByteArray &bytes)
{
    QByteArray text = bytes;
    return text.replace("\r\n ", "");
}

// Linear search over the parsed events. It returns an empty object when no uid matches, so
// isEmpty() proves one event absent and another found.
QJsonObject eventByUid(const QJsonObject &calendar, const QString &uid)
{
    for (const QJsonValue &e : calendar.value(QStringLiteral("events")).toArray()) {
        if (e.toObject().value(QStringLiteral("uid")).toString() == uid)
            return e.toObject();
    }
    return {};
}

// Reports only the first alarm's moment, or the word none when the alarms array is absent or
// empty, so each data row compares a single string.
QString alarmAt(const QJsonObject &event)
{
    const QJsonArray alarms = event.value(QStringLiteral("alarms")).toArray();
    return alarms.isEmpty() ? QStringLiteral("none")
                            : alarms.at(0).toObject().value(QStringLiteral("at")).toString();
}

} // namespace

// Each slot ending in _data fills the table that the slot of the same name without the suffix runs
// once per row.
class TestCalendarFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldsAt75OctetsWithoutCuttingACharacter_data();
    void foldsAt75OctetsWithoutCuttingACharacter();
    void escapesText_data();
    void escapesText();
    void fileLinesAreCrLfAndFolded();
    void eventsReadBackAsTheRecordsSay_data();
    void eventsReadBackAsTheRecordsSay();
    void calendarHeaderReadsBack();
    void uidsStayAcrossExportsAndDifferAcrossRecordsAndYears();
    void installationIdIsMadeOnceAndKept();
    void unreadableSettingsAreLeftAlone();
    void yearFileExportKeepsTheOldFileOnFailure();
};

// Rows around the limit: 75 octets must stay on one line and 76 must fold once.
void TestCalendarFile::foldsAt75OctetsWithoutCuttingACharacter_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("short") << QStringLiteral("SUMMARY:Rata");
    QTest::newRow("exactly 75") << QStringLiteral("S").repeated(75);
    QTest::newRow("76 plain") << QStringLiteral("S").repeated(76);
    // "è" is two octets: at octets 75 and 76, then across every later fold.
    QTest::newRow("accent across the first fold") << QStringLiteral("A").repeated(74) + QStringLiteral("èèè");
    // 12 octets of prefix plus 180 two-octet letters make 372 octets, so several folds land in the
    // middle of accented text.
    QTest::newRow("accents throughout") << QStringLiteral("DESCRIPTION:") + QStringLiteral("àè").repeated(90);
    // Each of these characters takes three octets. A continuation line holds one space plus at
    // most 24 of them, which is 73 octets, and that is why the fullness check accepts 73.
    QTest::newRow("three-octet characters") << QStringLiteral("X:") + QStringLiteral("€–").repeated(60);
}

void TestCalendarFile::foldsAt75OctetsWithoutCuttingACharacter()
{
    QFETCH(QString, line);
    // fold takes the UTF-8 bytes of one logical line and returns it with its own final CR LF.
    const QByteArray folded = CalendarFile::fold(line.toUtf8());
    QVERIFY(folded.endsWith("\r\n"));
    // Without the final CR LF and split on LF, every physical line except the last still ends in
    // CR, and the loop strips it before measuring.
    const QList<QByteArray> physical = folded.chopped(2).split('\n');
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QByteArray l = physical[i];
        if (i + 1 < physical.size()) {
            QVERIFY(l.endsWith('\r'));
            l.chop(1);
        }
        // The 75-octet bound includes the leading space of a continuation line.
        QVERIFY2(l.size() <= 75, l.constData());
        if (i > 0)
            QVERIFY(l.startsWith(' '));
        // Each physical line is whole UTF-8 by itself.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(l);
        QVERIFY2(!decoder.hasError(), l.constData());
        Q_UNUSED(text);
        // A line is folded only where it must be: every line but the last is (nearly) full.
        if (i + 1 < physical.size())
            QVERIFY(l.size() >= 73);
    }
    // Unfolding must give back the exact input, so folding may insert nothing but CR LF and one
    // space.
    QCOMPARE(QString::fromUtf8(unfolded(folded).chopped(2)), line);
}

// Comma, semicolon and backslash each gain a backslash. Every line-break form, a CR LF pair
// included, becomes a single \n escape. Colon, quotes and tab pass through, and other control
// characters are removed.
void TestCalendarFile::escapesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << QStringLiteral("Rata di marzo") << QStringLiteral("Rata di marzo");
    QTest::newRow(",;\\") << QStringLiteral("a,b;c\\d") << QStringLiteral("a\\,b\\;c\\\\d");
    QTest::newRow("CR LF, LF and CR")
        << QStringLiteral("uno\r\ndue\ntre\rquattro") << QStringLiteral("uno\\ndue\\ntre\\nquattro");
    QTest::newRow("colon and quotes kept")
        << QStringLiteral("ore 9:30 \"urgente\"") << QStringLiteral("ore 9:30 \"urgente\"");
    // The literal is split after \x1b so that the letter b is not read as one more hex digit of
    // that escape.
    QTest::newRow("other controls dropped") << QStringLiteral("a\x01\x1b"
                                                              "b\tc")
                                            << QStringLiteral("ab\tc");
}

void TestCalendarFile::escapesText()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(CalendarFile::escapeText(text), escaped);
}

// Seven records give six events: one record is skipped for its impossible date, and one is counted
// without notice because its notice field is empty.
void TestCalendarFile::fileLinesAreCrLfAndFolded()
{
    CalendarFile::Outcome outcome;
    const QByteArray bytes = calendar(year2024(), source(), &outcome);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.events, 6);
    QCOMPARE(outcome.skipped, 1);
    QCOMPARE(outcome.withoutNotice, 1);

    // VERSION must come right after BEGIN:VCALENDAR.
    QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QVERIFY(bytes.endsWith("END:VCALENDAR\r\n"));
    bool folded = false;
    // Each physical line must end in CR and hold at most 75 octets before it; lines() keeps the
    // CR, hence the minus one.
    for (const QByteArray &line : lines(bytes)) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        QVERIFY2(line.size() - 1 <= 75, line.constData());
        folded = folded || line.startsWith(' ');
    }
    QVERIFY(folded); // the long name did fold
    // A single VTIMEZONE serves every timed event, and no METHOD property is written.
    QCOMPARE(bytes.count("BEGIN:VTIMEZONE"), 1);
    QVERIFY(!bytes.contains("METHOD"));
    QCOMPARE(bytes.count("BEGIN:VEVENT"), 6);
    // Three alarms, for records 1, 2 and 6; the paid, past and unreadable-notice records get none.
    QCOMPARE(bytes.count("BEGIN:VALARM"), 3);
    // Checked on the raw bytes, since this line is short enough never to fold.
    QVERIFY(bytes.contains("DTSTAMP:20240301T093000Z\r\n"));
    // The later checks run on unfolded text because long lines may be split at any octet.
    const QByteArray text = unfolded(bytes);
    // Timed starts are written as local Rome times with a TZID, not as UTC.
    QVERIFY(text.contains("DTSTART;TZID=Europe/Rome:20240305T093000\r\n"));
    // An all-day event has a DATE start and an exclusive end on the next day: 10 March gives DTEND
    // 11 March.
    QVERIFY(text.contains("DTSTART;VALUE=DATE:20240310\r\nDTEND;VALUE=DATE:20240311\r\n"));
    // Notice days become a negative duration before the start; notice 0 gives a zero trigger at
    // the start itself.
    QVERIFY(text.contains("TRIGGER:-P3D\r\n"));
    QVERIFY(text.contains("TRIGGER:PT0S\r\n"));
    // The summary is the escaped details text joined to the name by a dash; the name goes on past
    // the checked prefix.
    QVERIFY(text.contains("SUMMARY:Rata 2/3\\; saldo\\, acconto \\\\ resto – Sant'Angelo è più già là\\, "
                          "perché sì – Società"));
}

// Positions are record numbers in year2024. Start and alarm are the ISO strings reported in Rome
// time, with +01:00 in winter and +02:00 in July.
void TestCalendarFile::eventsReadBackAsTheRecordsSay_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("start"); // in Rome, as the parser localises it
    QTest::addColumn<QString>("alarm"); // the alarm's moment in Rome, or "none"
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("summary");
    QTest::newRow("09:30 with notice 3")
        << 1 << "2024-03-05T09:30:00+01:00"
        << "2024-03-02T09:30:00+01:00"
        << "CONFIRMED"
        << "Rata 2/3; saldo, acconto \\ resto – Sant'Angelo è più già là, perché "
           "sì – Società Agricola Fratelli Bianchi & Figli, Città";
    QTest::newRow("all day, notice 0, to confirm") << 2 << "2024-03-10"
                                                   << "2024-03-10T00:00:00+01:00"
                                                   << "TENTATIVE"
                                                   << "Rata Verdi – Verdi";
    QTest::newRow("paid") << 3 << "2024-03-20T11:00:00+01:00"
                          << "none"
                          << "CONFIRMED"
                          << "Rata Pagata – Pagata";
    QTest::newRow("past") << 4 << "2024-02-20T15:00:00+01:00"
                          << "none"
                          << "CONFIRMED"
                          << "Rata Passata – Passata";
    // 5 July at 14:00 with notice 1 gives an alarm at 14:00 on 4 July, still under summer time.
    QTest::newRow("summer time") << 6 << "2024-07-05T14:00:00+02:00"
                                 << "2024-07-04T14:00:00+02:00"
                                 << "CONFIRMED"
                                 << "Rata Estate – Estate";
    QTest::newRow("notice unreadable") << 7 << "2024-07-06T08:00:00+02:00"
                                       << "none"
                                       << "CONFIRMED"
                                       << "Rata Senza avviso – Senza avviso";
}

void TestCalendarFile::eventsReadBackAsTheRecordsSay()
{
    QFETCH(int, position);
    QFETCH(QString, start);
    QFETCH(QString, alarm);
    QFETCH(QString, status);
    QFETCH(QString, summary);
    // The bytes go into a real file named as the export names it, because the read-back works on a
    // path.
    TestFolder folder;
    const QString path = folder.file(CalendarExport::fileName(2024));
    folder.write(CalendarExport::fileName(2024), calendar(year2024(), source()));
    QJsonObject parsed;
    // Parses the file with the read-back and stores its JSON in parsed.
    QUADRIVO_READ_ICS(path, parsed);

    QCOMPARE(parsed.value(QStringLiteral("events")).toArray().size(), 6);
    // Record 5 produced no event, so its UID must not be found.
    QVERIFY(eventByUid(parsed, CalendarFile::uid(kId, 2024, 5)).isEmpty()); // the damaged record
    const QJsonObject event = eventByUid(parsed, CalendarFile::uid(kId, 2024, position));
    QVERIFY(!event.isEmpty());
    const QJsonObject when = event.value(QStringLiteral("start")).toObject();
    // All-day events report a date text and an end; timed events report a tzid and the start as
    // worked out from two sets of zone rules.
    if (event.value(QStringLiteral("allday")).toBool()) {
        QCOMPARE(when.value(QStringLiteral("text")).toString(), start);
        // The end must be the day after the start, since DTEND is exclusive.
        QCOMPARE(event.value(QStringLiteral("end")).toString(),
                 QDate::fromString(start, Qt::ISODate).addDays(1).toString(Qt::ISODate));
    } else {
        QCOMPARE(when.value(QStringLiteral("tzid")).toString(), QStringLiteral("Europe/Rome"));
        QCOMPARE(when.value(QStringLiteral("rome")).toString(), start);
        // The file's own zone gives the same offset as the system's rules.
        QCOMPARE(when.value(QStringLiteral("file")).toString(), start);
    }
    QCOMPARE(alarmAt(event), alarm);
    // Alarm fields are checked only where an alarm exists; its description repeats the summary.
    if (alarm != QStringLiteral("none")) {
        const QJsonObject a = event.value(QStringLiteral("alarms")).toArray().at(0).toObject();
        QCOMPARE(a.value(QStringLiteral("action")).toString(), QStringLiteral("DISPLAY"));
        QCOMPARE(a.value(QStringLiteral("description")).toString(), summary);
    }
    QCOMPARE(event.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(event.value(QStringLiteral("summary")).toString(), summary);
    // Every event carries the same UTC stamp.
    QCOMPARE(event.value(QStringLiteral("stamp")).toString(), QStringLiteral("2024-03-01T09:30:00+00:00"));

    // Only record 1 sets the place and payment fields. Its description lists them one per line,
    // and the CR LF inside the note reads back as a single newline.
    if (position == 1) {
        QCOMPARE(event.value(QStringLiteral("location")).toString(), QStringLiteral("Via Roma 1, Milano"));
        QCOMPARE(event.value(QStringLiteral("description")).toString(),
                 QStringLiteral("Importo in euro: 1250,50\nModalità di pagamento: Bonifico\n"
                                "Tel. cellulare: 333 1234567\nNote: prima riga\nseconda riga"));
    } else if (position == 2) {
        // No amount line for 0,00, no location when the place is empty.
        QVERIFY(event.value(QStringLiteral("location")).isNull());
        QVERIFY(event.value(QStringLiteral("description")).isNull());
    }
}

// Checks the calendar-level properties as parsed: the same title as both name and calname, and
// Europe/Rome as the only zone.
void TestCalendarFile::calendarHeaderReadsBack()
{
    TestFolder folder;
    folder.write(QStringLiteral("a.ics"), calendar(year2024(), source()));
    QJsonObject parsed;
    QUADRIVO_READ_ICS(folder.file(QStringLiteral("a.ics")), parsed);
    QCOMPARE(parsed.value(QStringLiteral("version")).toString(), QStringLiteral("2.0"));
    QCOMPARE(parsed.value(QStringLiteral("calscale")).toString(), QStringLiteral("GREGORIAN"));
    QVERIFY(parsed.value(QStringLiteral("method")).isNull());
    QVERIFY(!parsed.value(QStringLiteral("prodid")).toString().isEmpty());
    QCOMPARE(parsed.value(QStringLiteral("name")).toString(), QStringLiteral("Scadenze e appuntamenti 2024"));
    QCOMPARE(parsed.value(QStringLiteral("calname")).toString(),
             QStringLiteral("Scadenze e appuntamenti 2024"));
    QCOMPARE(parsed.value(QStringLiteral("zones")).toArray(), QJsonArray{QStringLiteral("Europe/Rome")});
}

void TestCalendarFile::uidsStayAcrossExportsAndDifferAcrossRecordsAndYears()
{
    // A stamp five hours later changes only the DTSTAMP lines; everything else, UIDs included,
    // must stay byte for byte the same.
    CalendarFile::Source later = source();
    later.stamp = later.stamp.addSecs(3600 * 5);
    // Collects UID lines from unfolded text, each still carrying its CR, so a UID long enough to
    // fold is still read whole.
    const auto uids = [](const QByteArray &bytes) {
        QList<QByteArray> result;
        for (const QByteArray &line : lines(unfolded(bytes))) {
            if (line.startsWith("UID:"))
                result.append(line);
        }
        return result;
    };
    // Compares raw lines without DTSTAMP, so the folding itself must not depend on the stamp.
    const auto withoutStamp = [](const QByteArray &bytes) {
        QList<QByteArray> result;
        for (const QByteArray &line : lines(bytes)) {
            if (!line.startsWith("DTSTAMP:"))
                result.append(line);
        }
        return result;
    };
    const QByteArray first = calendar(year2024(), source());
    const QByteArray second = calendar(year2024(), later);
    // The two files must differ, and only through DTSTAMP.
    QVERIFY(first != second);
    QCOMPARE(withoutStamp(first), withoutStamp(second));

    const QList<QByteArray> ids = uids(first);
    QCOMPARE(ids.size(), 6);
    // Six distinct UIDs for six events.
    QCOMPARE(QSet<QByteArray>(ids.begin(), ids.end()).size(), 6);
    // The UID joins year, record position and installation id: record 6 of 2024 gives 2024-6-
    // followed by kId and @quadrivo.
    QVERIFY(ids.contains(QByteArray("UID:2024-6-") + kId.toLatin1() + "@quadrivo\r"));

    // The same records in another year's file are other events.
    const QList<QByteArray> nextYear = uids(calendar(year2024(), source(2025)));
    for (const QByteArray &id : nextYear)
        QVERIFY(!ids.contains(id));
    // And in another installation too.
    CalendarFile::Source other = source();
    other.installationId = QStringLiteral("altra");
    // Only the first UID of the other installation's file is compared.
    QVERIFY(!ids.contains(uids(calendar(year2024(), other)).value(0)));
}

// The first call stores a new id under Calendario, key Installazione, in Taccuino.ini; the second
// call returns that same id. The section that was already in the file keeps its value.
void TestCalendarFile::installationIdIsMadeOnceAndKept()
{
    TestFolder folder;
    folder.write(QStringLiteral("Taccuino.ini"), "[Ditta Emittente]\r\nNome=Rossi Srl\r\n");
    const CalendarExport::Identity first = CalendarExport::installationId(folder.path());
    QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
    QVERIFY(first.id.size() >= 32);
    const CalendarExport::Identity again = CalendarExport::installationId(folder.path());
    QCOMPARE(again.id, first.id);
    const QString ini = folder.file(QStringLiteral("Taccuino.ini"));
    QCOMPARE(IniFile::read(ini, QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")),
             QStringLiteral("Rossi Srl"));
    QCOMPARE(IniFile::read(ini, QStringLiteral("Calendario"), QStringLiteral("Installazione")), first.id);

    // Another installation gets its own.
    TestFolder other;
    // A fresh folder holds no stored id, so a new one is made, and it must differ.
    QVERIFY(CalendarExport::installationId(other.path()).id != first.id);
}

// A directory with the settings file's name can be neither read nor written. installationId then
// returns an error and an empty id and leaves the directory in place.
void TestCalendarFile::unreadableSettingsAreLeftAlone()
{
    TestFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Taccuino.ini")));
    const CalendarExport::Identity id = CalendarExport::installationId(folder.path());
    QVERIFY(id.id.isEmpty());
    QVERIFY(!id.error.isEmpty());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("Taccuino.ini"))).isDir());
}

void TestCalendarFile::yearFileExportKeepsTheOldFileOnFailure()
{
    TestFolder folder;
    const QString out = folder.file(CalendarExport::fileName(2024));
    // The earlier calendar is given known bytes so that the test can see whether it was replaced.
    folder.write(CalendarExport::fileName(2024), "earlier calendar");

    // A missing year file: nothing written, and no empty archive made.
    const CalendarExport::Result missing =
        CalendarExport::writeYear(folder.file(QStringLiteral("2024.sca")), source(), out);
    QVERIFY(!missing.ok);
    QVERIFY(!missing.error.isEmpty());
    QVERIFY(!folder.exists(QStringLiteral("2024.sca")));
    QCOMPARE(folder.read(CalendarExport::fileName(2024)), QByteArray("earlier calendar"));

    // A readable one replaces it with the same bytes as the writer gives.
    writeYear(folder.file(QStringLiteral("2024.sca")), year2024());
    const CalendarExport::Result done =
        CalendarExport::writeYear(folder.file(QStringLiteral("2024.sca")), source(), out);
    QVERIFY2(done.ok, qPrintable(done.error));
    QCOMPARE(done.outcome.events, 6);
    QCOMPARE(done.outcome.skipped, 1);
    QCOMPARE(folder.read(CalendarExport::fileName(2024)), calendar(year2024(), source()));
}

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestCalendarFile)
#include "tst_calendarfile.moc"
