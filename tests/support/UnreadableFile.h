#pragma once

// The ways a settings file can be there and still not be read, made for a test. Tests run as root,
// where taking the read permission away stops nothing: the failures go through the system-call
// seam instead, plus a folder under the file's name, which no one can read as a file.

#include "core/SysIo.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtTest>
#include <cerrno>

namespace UnreadableFile {

enum class Cause {
    Folder,      // a folder stands under the name, for good
    OpenRefused, // opening is refused (no permission) while the scope lives
    ReadError,   // opening works, reading fails (a disk or network error) while the scope lives
};

// What the program says of each, in the user's words.
inline QString reason(Cause cause)
{
    switch (cause) {
    case Cause::Folder:
        return QStringLiteral("non \u00E8 un file normale");
    case Cause::OpenRefused:
        return QStringLiteral("permesso negato");
    case Cause::ReadError:
        return QStringLiteral("errore di lettura o scrittura del disco");
    }
    return {};
}

// Adds a "cause" column with one row per cause, named after it and prefixed with `prefix`.
inline void addRows(const char *prefix = "")
{
    QTest::addColumn<Cause>("cause");
    const struct
    {
        const char *name;
        Cause cause;
    } rows[] = {{"folder in its place", Cause::Folder},
                {"open refused", Cause::OpenRefused},
                {"read error", Cause::ReadError}};
    for (const auto &row : rows)
        QTest::newRow(qPrintable(QString::fromLatin1(prefix) + QString::fromLatin1(row.name))) << row.cause;
}

// Makes `path` unreadable while it lives. With the system-call causes every open (or read) of
// every file fails meanwhile: keep the scope around the one step that reads the settings.
class Scope
{
public:
    Scope(Cause cause, const QString &path)
    {
        switch (cause) {
        case Cause::Folder:
            if (QFileInfo::exists(path))
                qFatal("a folder cannot take the place of the existing %s", qPrintable(path));
            if (!QDir().mkpath(path))
                qFatal("cannot make the folder %s", qPrintable(path));
            break;
        case Cause::OpenRefused:
            SysIo::setFaultHook([](SysIo::Call call) { return call == SysIo::Call::Open ? EACCES : 0; });
            break;
        case Cause::ReadError:
            SysIo::setFaultHook([](SysIo::Call call) { return call == SysIo::Call::PRead ? EIO : 0; });
            break;
        }
    }
    ~Scope() { SysIo::clearFaultHook(); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

} // namespace UnreadableFile

Q_DECLARE_METATYPE(UnreadableFile::Cause)
