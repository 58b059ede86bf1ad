/*
 * Turns a deadline year file into its calendar file. installationId reads the installation's
 * identifier from Taccuino.ini in the given folder, under section Calendario and key
 * Installazione, and creates and saves a new UUID when none is kept. writeYear first copies every
 * record of the archive into memory, then builds the whole calendar in a memory buffer, and only
 * then hands the bytes to SafeFile for one write to the output path.
 */
#include "CalendarExport.h"

#include "ScadenzarioRecord.h"
#include "core/Archive.h"
#include "core/ArchiveError.h"
#include "core/IniFile.h"
#include "core/SafeFile.h"
#include "quotes/Taccuino.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace CalendarExport {

namespace {

const QString kSection = QStringLiteral("Calendario");
const QString kKey = QStringLiteral("Installazione");

} // namespace

QString fileName(int year)
{
    // The year is padded to four digits, so 987 gives "Scadenze_e_Appuntamenti_0987.ics".
    return QStringLiteral("Scadenze_e_Appuntamenti_%1.ics").arg(year, 4, 10, QChar(u'0'));
}

Identity installationId(const QString &folder)
{
    const QString path = QDir(folder).filePath(Taccuino::fileName());
    IniFile ini;
    if (!ini.load(path))
        return {{}, QStringLiteral("cannot read %1").arg(path)};
    const QString kept = ini.value(kSection, kKey);
    if (!kept.isEmpty())
        return {kept, {}};
    // The UUID is saved before it is returned. If the save fails, it is dropped, and the next call
    // makes a different one.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ini.setValue(kSection, kKey, made);
    if (!ini.save(path))
        return {{}, QStringLiteral("cannot write %1").arg(path)};
    return {made, {}};
}

Result writeYear(const QString &archive, const CalendarFile::Source &source, const QString &out)
{
    Result result;
    // Scanning would create a missing file: a calendar never makes an empty archive.
    if (!QFileInfo(archive).isFile()) {
        result.error = QStringLiteral("%1 is not a year file").arg(archive);
        return result;
    }
    QList<QByteArray> records;
    try {
        const int size = Scadenzario::layout().recordSize();
        Archive(archive, size).scan([&](qint64, const char *record) {
            // Each record is copied into its own array of exactly the layout's record size.
            records.append(QByteArray(record, size));
            return true;
        });
    } catch (const ArchiveError &e) {
        result.error = e.detail();
        return result;
    }

    // The calendar is built in memory first, so a failed build returns before `out` is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    result.outcome = CalendarFile::write(buffer, records, source);
    if (!result.outcome.ok) {
        result.error = QStringLiteral("cannot build the calendar");
        return result;
    }
    const SafeFile::Result written = SafeFile::write(out, bytes);
    // The outcome's counts are kept even when the file write fails.
    result.ok = written.ok;
    result.error = written.error;
    return result;
}

} // namespace CalendarExport
