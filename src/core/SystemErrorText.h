#pragma once

#include <QString>

// What a failed system call's error number means, said in the user's language: the few a user can
// act on by name (a full disk, no permission, a read-only disk, a missing file, a file where a folder
// should be), the number for the
// rest. The system's own texts are in English whatever the desktop's language.
QString systemErrorText(int errorNumber);
