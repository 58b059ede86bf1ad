#pragma once

// Reads a calendar file back with an independent parser, python3-icalendar (Debian's package,
// hence Debian's own interpreter first), through ics_events.py beside this header. Tests skip
// with the reason when the parser is missing.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#ifndef QUADRIVO_ICS_EVENTS
#error "QUADRIVO_ICS_EVENTS names ics_events.py"
#endif

namespace IcsReadBack {

inline QString python()
{
    const QString debian =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : debian;
}

// Empty when the parser can run; otherwise why not.
inline QString missingParser()
{
    const QString interpreter = python();
    if (interpreter.isEmpty())
        return QStringLiteral("python3 is not installed");
    QProcess probe;
    probe.start(interpreter, {QStringLiteral("-c"), QStringLiteral("import icalendar, pytz")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("python3-icalendar is not installed (apt-get install python3-icalendar)");
    return {};
}

struct Parsed
{
    QJsonObject calendar; // see ics_events.py
    QString error;        // the parser's complaint; empty when it read the file
};

inline Parsed read(const QString &path)
{
    QProcess process;
    process.start(python(), {QStringLiteral(QUADRIVO_ICS_EVENTS), path});
    if (!process.waitForFinished(60000))
        return {{}, QStringLiteral("the parser did not finish")};
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {{}, QString::fromUtf8(process.readAllStandardError())};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, error.errorString()};
    return {doc.object(), {}};
}

} // namespace IcsReadBack

// Skips the test when the parser is missing; otherwise reads `path` into `parsed` and fails the
// test when the parser rejects the file.
#define QUADRIVO_READ_ICS(path, parsed)                                                                      \
    do {                                                                                                     \
        if (const QString missing = IcsReadBack::missingParser(); !missing.isEmpty())                        \
            QSKIP(qPrintable(missing));                                                                      \
        const IcsReadBack::Parsed read_ = IcsReadBack::read(path);                                           \
        QVERIFY2(read_.error.isEmpty(), qPrintable(read_.error));                                            \
        parsed = read_.calendar;                                                                             \
    } while (false)
