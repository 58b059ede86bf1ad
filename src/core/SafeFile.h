#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

// The one way every output file is written. The bytes go to a temporary file created exclusively
// beside the final name, are synced, and only then renamed over it, so a failure (a full disk, a
// killed process) leaves the earlier file as it was and never a cut one. The final name must be a
// regular file or nothing: a symbolic link, folder, device or FIFO there is refused and left alone,
// so an output never writes through a link planted under its name.
namespace SafeFile {

struct Result
{
    bool ok = false;
    QString error; // why it failed, in the user's language; empty when ok
    explicit operator bool() const { return ok; }
};

// Whether `path` may be replaced by an output: it does not exist, or it is a regular file (the
// name itself, links not followed). The error names what is there otherwise.
Result checkTarget(const QString &path);

// Writes what `fill` puts into the device (unbuffered, each write reaching the disk's file at
// once; wrap it in a buffer for many small pieces). `fill` returns false to give up: nothing is
// replaced. An existing file keeps its permissions.
Result write(const QString &path, const std::function<bool(QIODevice &)> &fill);
Result write(const QString &path, const QByteArray &bytes);

// For writers that must open a file by name themselves (a library that takes a file name):
// `fill` gets the path of an empty temporary file made for it beside `path`, writes it whole,
// and returns true; the file is then synced and renamed over `path`.
Result writeVia(const QString &path, const std::function<bool(const QString &tempPath)> &fill);

} // namespace SafeFile

namespace SafeFile {

// One output of a group written together: bytes through a device, or a writer that opens its
// temporary file by name (exactly one of the two is set).
struct Part
{
    QString path;
    std::function<bool(QIODevice &)> fill;
    std::function<bool(const QString &tempPath)> fillVia;
};

// Several outputs that stand or fall together (one spreadsheet in two formats): every part is
// written and synced under its temporary name first, and only when all are ready are they renamed
// over their final names. A failure at any step leaves every previous file as it was; where the
// file system can swap two names at once, even a rename failing after another succeeded is undone.
Result writeTogether(const QList<Part> &parts);

// A new file that must not replace anything (a document kept for the record): written and synced
// under a temporary name, then given the final name only if no file has it yet, even when another
// writer is racing for the same name. `existed` tells that the name was taken, and nothing was
// written.
struct NewResult : Result
{
    bool existed = false;
};
NewResult writeNew(const QString &path, const QByteArray &bytes);

} // namespace SafeFile
