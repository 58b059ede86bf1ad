/*
 * Takes the program's automatic snapshots and keeps the last failure as a small JSON file in the
 * user's data location. The file is named by a hash of the program folder's path.
 * automaticSnapshot skips the start snapshot when one was already taken today, then asks
 * takeSnapshot for one only if something changed. It then records the failure, or clears any kept
 * failure once a snapshot is actually taken. lastFailure and markFailureTold read and rewrite that
 * file, and clearFailure removes it.
 */
#include "AutomaticBackup.h"

#include "core/SafeFile.h"
#include "platform/Platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace Backup {
namespace {

QString failurePath(const QString &programFolder)
{
    // The canonical path makes different spellings of one folder share a file; it is empty when
    // the folder does not exist, so the absolute path is used then.
    QString folder = QDir(programFolder).canonicalPath();
    if (folder.isEmpty())
        folder = QDir(programFolder).absolutePath();
    // The first 16 hex characters of the SHA-256 of the path, so each program folder gets its own
    // failure file.
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quadrivo/copia-non-riuscita-%1.json").arg(QLatin1StringView(key));
}

bool writeFailure(const QString &programFolder, const Failure &f)
{
    const QString path = failurePath(programFolder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QJsonObject o{{QStringLiteral("folder"), QDir(programFolder).absolutePath()},
                        {QStringLiteral("time"), f.time.toString(Qt::ISODate)},
                        {QStringLiteral("text"), f.text},
                        {QStringLiteral("told"), f.told}};
    return bool(SafeFile::write(path, QJsonDocument(o).toJson()));
}

} // namespace

bool startSnapshotDue(const QString &programFolder, const QDate &today)
{
    const QList<Snapshot> all = SnapshotStore(storeFolder(programFolder)).list();
    // Snapshots taken before a restore do not count as today's snapshot.
    for (const Snapshot &s : all)
        if (s.manifest.reason != Reason::BeforeRestore && s.manifest.time.toLocalTime().date() == today)
            return false;
    return true;
}

SnapshotOutcome automaticSnapshot(const QString &programFolder, Moment moment, bool *failureKept)
{
    // Defaults to true, so paths with no failure report nothing to tell at once.
    if (failureKept)
        *failureKept = true;
    if (moment == Moment::Start && !startSnapshotDue(programFolder, clockToday())) {
        SnapshotOutcome skipped;
        skipped.status = SnapshotOutcome::Status::Unchanged;
        return skipped;
    }
    SnapshotRequest request;
    request.reason = Reason::Automatic;
    request.onlyIfChanged = true;
    const SnapshotOutcome out = takeSnapshot(programFolder, request);
    if (const std::optional<Failure> failure = failureOf(out)) {
        const bool kept = recordFailure(programFolder, failure->text);
        if (failureKept)
            *failureKept = kept;
    } else if (out.status == SnapshotOutcome::Status::Taken) {
        // Only a snapshot actually taken clears the kept failure; an unchanged one leaves it in
        // place.
        clearFailure(programFolder);
    }
    return out;
}

std::optional<Failure> failureOf(const SnapshotOutcome &outcome)
{
    if (outcome.status == SnapshotOutcome::Status::Failed)
        return Failure{clockNow(), outcome.error};
    // A second-folder error counts as a failure even when the main snapshot went through.
    if (!outcome.secondError.isEmpty())
        return Failure{clockNow(), QStringLiteral("seconda cartella: ") + outcome.secondError};
    return std::nullopt;
}

std::optional<Failure> lastFailure(const QString &programFolder)
{
    QFile f(failurePath(programFolder));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 1 MiB is read; unparsable or empty JSON yields an empty object and so no failure.
    const QJsonObject o = QJsonDocument::fromJson(f.read(1 << 20)).object();
    if (o.isEmpty())
        return std::nullopt;
    return Failure{QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate),
                   o.value(QStringLiteral("text")).toString(), o.value(QStringLiteral("told")).toBool()};
}

bool recordFailure(const QString &programFolder, const QString &text)
{
    return writeFailure(programFolder, Failure{clockNow(), text, false});
}

void markFailureTold(const QString &programFolder)
{
    // Rewritten only when a failure exists and is not yet told, so repeated calls write nothing.
    if (auto f = lastFailure(programFolder); f && !f->told) {
        f->told = true;
        writeFailure(programFolder, *f);
    }
}

void clearFailure(const QString &programFolder)
{
    QFile::remove(failurePath(programFolder));
}

} // namespace Backup
