#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole input file (settings, password, logo, attachment) as the program's files are read:
// opened without blocking and taken only when it is a regular file, so a FIFO or a device under
// its name never holds the program up and is refused like an unreadable file.
namespace InputFile {

enum class Status { Read, Missing, Refused };

struct Content
{
    Status status = Status::Missing;
    QByteArray bytes;
    QString error;    // why it was refused; empty otherwise
    QString reason{}; // the same reason without the path, in the user's words, for messages
    bool ok() const { return status == Status::Read; }
};

Content read(const QString &path, qint64 maxBytes = qint64(256) << 20);

} // namespace InputFile
