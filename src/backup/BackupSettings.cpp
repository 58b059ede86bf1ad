/*
 * Reads the backup limits and the second folder from the "Copie di sicurezza" section of
 * Taccuino.ini in the program folder, keeping the struct's defaults key by key, and writes the
 * second folder back through IniFile::write.
 */
#include "BackupSettings.h"

#include "core/IniFile.h"

#include <QDir>

namespace Backup {
namespace {

QString iniPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Taccuino.ini"));
}

int count(const IniFile &ini, const char *key, int fallback)
{
    bool ok = false;
    const int n = ini.value(QLatin1StringView(kSection), QLatin1StringView(key)).toInt(&ok);
    // A value that is not a whole number or lies outside 0..10000, such as "-3" or "abc", leaves
    // the default (14 or 12) in place.
    return ok && n >= 0 && n <= 10000 ? n : fallback;
}

} // namespace

Settings Settings::load(const QString &programFolder)
{
    Settings s;
    IniFile ini;
    if (!ini.load(iniPath(programFolder))) {
        s.read = false;
        return s;
    }
    s.keepLast = count(ini, kKeepLastKey, s.keepLast);
    s.keepMonths = count(ini, kKeepMonthsKey, s.keepMonths);
    s.secondFolder = ini.value(QLatin1StringView(kSection), QLatin1StringView(kSecondFolderKey));
    return s;
}

bool Settings::saveSecondFolder(const QString &programFolder, const QString &folder)
{
    return IniFile::write(iniPath(programFolder), QLatin1StringView(kSection),
                          QLatin1StringView(kSecondFolderKey), folder);
}

} // namespace Backup
