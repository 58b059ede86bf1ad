#pragma once

#include <QString>
#include <QStringList>

// Whether the tool may write its output file `out`: refused when the name is a symbolic link,
// folder, device or FIFO, when it is (by its resolved file, however spelt) one of the `inputs`,
// or when it is an archive, the settings, the logo or the password file of the inputs' folders.
// Returns the reason for refusing, or an empty text.
QString refusedOutput(const QString &out, const QStringList &inputs);
