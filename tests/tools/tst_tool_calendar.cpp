// quadrivo-tool deadlines FILE.sca --ics OUT: the year's calendar with the bytes the program
// writes (but the export's moment), the installation's identifier kept beside the archive, the
// counts, and the refusals.
#include "../deadlines/DeadlineFixtures.h"
#include "../deadlines/IcsReadBack.h"
#include "TestFolder.h"
#include "ToolRun.h"
#include "core/IniFile.h"
#include "deadlines/CalendarFile.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace DeadlineFixtures;

namespace {

// Drops the DTSTAMP lines, which hold the export moment, so two writes made at different instants
// compare equal line by line.
QList<QByteArray> withoutStamp(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : bytes.split('\n')) {
        if (!line.startsWith("DTSTAMP:"))
            lines.append(line);
    }
    return lines;
}

} // namespace

class TestToolCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheProgramsCalendar()
    {
        TestFolder folder;
        // Dates are taken relative to the day the test runs, so one deadline always lies two days
        // ahead and one two days behind, and the archive is named after the current year.
        const QDate today = QDate::currentDate();
        const int year = today.year();
        const QString dayAhead = today.addDays(2).toString(QStringLiteral("dd/MM/yyyy"));
        const QString dayPast = today.addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
        // The third record carries an impossible date, so the tool skips it: two events and one
        // record left out.
        const QList<QByteArray> records{deadline(dayAhead, "09:30", "3", QStringLiteral("Avanti")),
                                        deadline(dayPast, "00:00", "1", QStringLiteral("Passata")),
                                        deadline("31/02/2024", "10:00", "1", QStringLiteral("Rotta"))};
        // The archive is named YYYY.sca, as the tool requires (the refusals show a copy under
        // another name being rejected).
        const QString archive = folder.file(QStringLiteral("%1.sca").arg(year));
        writeYear(archive, records);
        // The settings start with an unrelated section, so the test can show that storing the
        // identifier leaves it as it was.
        folder.write(QStringLiteral("Taccuino.ini"), "[Ditta Emittente]\r\nNome=Rossi\r\n");
        const QString out = folder.file(QStringLiteral("out.ics"));

        const ToolRun run = runTool({QStringLiteral("deadlines"), archive, QStringLiteral("--ics"), out});
        QCOMPARE(run.status, 1); // a record left out is a warning
        QCOMPARE(run.lines.size(), 1);
        // The counts come as one JSON object on the only line of standard output.
        const QJsonObject counts = QJsonDocument::fromJson(run.lines[0]).object();
        QCOMPARE(counts.value(QStringLiteral("events")).toInt(), 2);
        QCOMPARE(counts.value(QStringLiteral("skipped")).toInt(), 1);
        QVERIFY(run.err.contains("1 records left out"));

        // The identifier was made and kept beside the archive, the rest of the file untouched.
        const QString ini = folder.file(QStringLiteral("Taccuino.ini"));
        // The identifier is read back from the Calendario section after the run; an empty value
        // would mean it was never stored.
        const QString id = IniFile::read(ini, QStringLiteral("Calendario"), QStringLiteral("Installazione"));
        QVERIFY(!id.isEmpty());
        QCOMPARE(IniFile::read(ini, QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")),
                 QStringLiteral("Rossi"));

        // The program's writer gives the same bytes, but for the moment of the export.
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        // The expected bytes are rebuilt with the same year, identifier and today, so apart from
        // the DTSTAMP lines the tool's file must match exactly.
        CalendarFile::write(buffer, records, {year, id, QDateTime::currentDateTimeUtc(), today});
        const QByteArray written = folder.read(QStringLiteral("out.ics"));
        QCOMPARE(withoutStamp(written), withoutStamp(expected));

        // A second run keeps the identifier, so every UID stays.
        QCOMPARE(runTool({QStringLiteral("deadlines"), archive, QStringLiteral("--ics"), out}).status, 1);
        // The second run must find the stored identifier rather than make a new one, otherwise
        // every UID, and with it the file, would change.
        QCOMPARE(withoutStamp(folder.read(QStringLiteral("out.ics"))), withoutStamp(written));

        QJsonObject parsed;
        // The macro parses the written calendar into JSON, with its events in the order the file
        // holds them.
        QUADRIVO_READ_ICS(out, parsed);
        const QJsonArray events = parsed.value(QStringLiteral("events")).toArray();
        QCOMPARE(events.size(), 2);
        const QJsonObject ahead = events.at(0).toObject();
        // The first event is the deadline two days ahead; being still to come, it carries one
        // alarm.
        QCOMPARE(ahead.value(QStringLiteral("summary")).toString(), QStringLiteral("Rata Avanti – Avanti"));
        QCOMPARE(ahead.value(QStringLiteral("alarms")).toArray().size(), 1);
        QCOMPARE(events.at(1).toObject().value(QStringLiteral("alarms")).toArray().size(), 0); // past
    }

    void refusals_data()
    {
        // Names are relative to the test folder; `message` is the text standard error must
        // contain.
        QTest::addColumn<QString>("archive"); // in the test folder
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        // 2024.sca is never written by refusals(), so the archive named here is missing.
        QTest::newRow("missing year file") << "2024.sca"
                                           << "out.ics"
                                           << "is not a year file";
        QTest::newRow("not named after its year") << "copia.sca"
                                                  << "out.ics"
                                                  << "must be named YYYY.sca";
        // "cartella" is made as a folder by refusals(), so the output would have to replace a
        // folder.
        QTest::newRow("output is a folder") << "2023.sca"
                                            << "cartella"
                                            << "non un file normale";
        // An output never replaces an archive, the settings or its own input.
        QTest::newRow("output is the year file") << "2023.sca"
                                                 << "2023.sca"
                                                 << "not overwritten";
        QTest::newRow("output is the customers' archive") << "2023.sca"
                                                          << "Clienti.pro"
                                                          << "not overwritten";
        QTest::newRow("output is another year") << "2023.sca"
                                                << "2022.sca"
                                                << "not overwritten";
        QTest::newRow("output is the settings") << "2023.sca"
                                                << "Taccuino.ini"
                                                << "not overwritten";
    }
    void refusals()
    {
        QFETCH(QString, archive);
        QFETCH(QString, out);
        QFETCH(QString, message);
        TestFolder folder;
        // Every row starts from the same folder: two year files, a copy under a name that is no
        // year, a folder, a customers' archive and the settings.
        const QList<QByteArray> one{deadline("05/03/2023", "09:30", "3", QStringLiteral("Uno"))};
        writeYear(folder.file(QStringLiteral("2023.sca")), one);
        writeYear(folder.file(QStringLiteral("copia.sca")), one);
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("cartella")));
        writeYear(folder.file(QStringLiteral("2022.sca")), one);
        folder.write(QStringLiteral("Clienti.pro"), QByteArray(3151, 'x'));
        folder.write(QStringLiteral("Taccuino.ini"), "[Preventivi]\r\nNumero=7\r\n");
        // Each regular file's bytes are kept before the run, so the loop at the end proves that a
        // refused run changed none of them.
        QHash<QString, QByteArray> before;
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
            before.insert(name, folder.read(name));

        // Status 2 marks a refusal; the counts line is never printed, so standard output stays
        // empty.
        const ToolRun run = runTool(
            {QStringLiteral("deadlines"), folder.file(archive), QStringLiteral("--ics"), folder.file(out)});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty());
        // A refused run must not create the missing year file it was pointed at, nor any output.
        QVERIFY(!folder.exists(QStringLiteral("2024.sca"))); // never created
        QVERIFY(!folder.exists(QStringLiteral("out.ics")));
        QVERIFY(QFileInfo(folder.file(QStringLiteral("cartella"))).isDir());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(folder.read(it.key()) == it.value(), qPrintable(it.key()));
    }
};

QTEST_GUILESS_MAIN(TestToolCalendar)
#include "tst_tool_calendar.moc"
