#pragma once

#include <QString>

// How many snapshots are kept and where a second copy goes: the section "Copie di sicurezza" of
// Taccuino.ini in the program folder. Missing or unreadable values take the defaults; a file that
// cannot be read at all says so in `read`.
namespace Backup {

struct Settings
{
    int keepLast = 14;    // the newest snapshots kept whatever their date
    int keepMonths = 12;  // the newest snapshot of each of these months is kept too
    QString secondFolder; // empty: none
    bool read = true;     // false: Taccuino.ini could not be read, so the limits are not known

    static Settings load(const QString &programFolder);
    // Writes the second folder into Taccuino.ini; false when the file cannot be written.
    static bool saveSecondFolder(const QString &programFolder, const QString &folder);
};

inline constexpr char kSection[] = "Copie di sicurezza";
inline constexpr char kKeepLastKey[] = "Copie da tenere";
inline constexpr char kKeepMonthsKey[] = "Mesi da tenere";
inline constexpr char kSecondFolderKey[] = "Seconda cartella";

} // namespace Backup
