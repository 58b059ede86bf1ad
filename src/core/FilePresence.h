#pragma once

#include <QString>

// Whether a file is there, or why that cannot be told. Only a name missing from a folder that is
// there counts as missing: a folder that is gone (an unmounted share, a removed disk), a file where
// a folder should be, or a look the system refuses is a failure, never "nothing there".
namespace FilePresence {

enum class State { Present, Missing, Unknown };

struct Look
{
    State state = State::Missing;
    int error = 0;       // the system's error number when Unknown
    QString why() const; // the error in the user's words; empty unless Unknown
};

// Present for anything under the name, a folder or a device included (the reader refuses those).
Look look(const QString &path);

} // namespace FilePresence
