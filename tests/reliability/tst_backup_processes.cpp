// Snapshots and restores against other processes: snapshots killed at random moments, a writer
// busy all through a snapshot, an archive held by another copy during a restore, a copy waiting
// for an archive that a restore replaces, and real file systems that refuse the snapshot.

#include "Harness.h"
#include "SelfCheck.h"
#include "backup/AutomaticBackup.h"
#include "backup/Backup.h"
#include "core/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <memory>

using namespace Backup;

namespace {

constexpr int R = 128; // Prova.pro: an archive of no known kind, copied all the same

QList<Snapshot> listed(const QString &folder)
{
    return SnapshotStore(storeFolder(folder)).list();
}

// Every folder in Backup/ shaped like a snapshot, complete or not.
QStringList snapshotFolders(const QString &folder)
{
    QStringList out;
    for (const QString &n : QDir(storeFolder(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (SnapshotStore::hasSnapshotName(n))
            out.append(n);
    return out;
}

// The states the helper's churn passes through, one after the other (see archive_helper.cpp).
class Churn
{
public:
    void step()
    {
        const qint64 count = m_step - m_step / 3;
        const QByteArray record = SelfCheck::makeRecord(R, 1, m_step);
        if (m_step % 3 == 2)
            m_state.replace(((m_step * 7919) % count) * R, R, record);
        else
            m_state += record;
        ++m_step;
    }
    const QByteArray &state() const { return m_state; }
    qint64 steps() const { return m_step; }

private:
    QByteArray m_state;
    qint64 m_step = 0;
};

} // namespace

class TestBackupProcesses : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void killedSnapshotsLeaveNothingListed();
    void writerThroughSnapshots();
    void restoreRefusedWhileAnotherCopyHoldsAnArchive();
    void waitingCopyFollowsTheRestoredFile();
    void fileSystemsThatRefuse_data();
    void fileSystemsThatRefuse();
};

void TestBackupProcesses::killedSnapshotsLeaveNothingListed()
{
    QTemporaryDir dir;
    QByteArray archive;
    for (int i = 0; i < 24000; ++i)
        archive += SelfCheck::makeRecord(R, 2, i); // 3 MB
    Harness::writeFile(dir.filePath(QStringLiteral("Prova.pro")), archive);
    Harness::writeFile(dir.filePath(QStringLiteral("Taccuino.ini")), "[Dati]\r\n");
    int killedWithHalfMade = 0;
    for (int round = 0; round < 40; ++round) {
        // A change, so the round's first snapshot copies the archive; the later ones link it.
        QFile grow(dir.filePath(QStringLiteral("Prova.pro")));
        QVERIFY(grow.open(QIODevice::Append));
        grow.write(SelfCheck::makeRecord(R, 3, round));
        grow.close();
        std::unique_ptr<QProcess> p(Harness::startHelper({QStringLiteral("snapshots"), dir.path()}));
        QVERIFY(p->waitForStarted());
        QThread::msleep(20 + QRandomGenerator::global()->bounded(250));
        p->kill();
        p->waitForFinished();
        const QList<Snapshot> snapshots = listed(dir.path());
        killedWithHalfMade += snapshotFolders(dir.path()).size() > snapshots.size();
        for (const Snapshot &s : snapshots) {
            const QStringList problems = verify(s.path);
            QVERIFY2(problems.isEmpty(), qPrintable(s.name + u' ' + problems.join(QStringLiteral("; "))));
            QCOMPARE(s.manifest.files.size(), 2);
        }
    }
    qInfo("%d of 40 kills left a half-made snapshot behind", killedWithHalfMade);
    const SnapshotOutcome next = takeSnapshot(dir.path(), {});
    QCOMPARE(next.status, SnapshotOutcome::Status::Taken);
    QCOMPARE(snapshotFolders(dir.path()).size(), listed(dir.path()).size());
    // Nothing half-written anywhere: in the program folder, only what was there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Prova.pro"), QStringLiteral("Taccuino.ini")}));
    for (const Snapshot &s : listed(dir.path()))
        QCOMPARE(QDir(s.path).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestBackupProcesses::writerThroughSnapshots()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Prova.pro"));
    // Long enough (about a second here) for several snapshots even when other tests load the
    // machine: 1,500 steps took 0.3 s and sometimes let only two snapshots in.
    constexpr int kSteps = 6000;
    std::unique_ptr<QProcess> writer(
        Harness::startHelper({QStringLiteral("churn"), path, QString::number(R), QString::number(kSteps)}));
    QVERIFY(writer->waitForStarted());
    QList<QByteArray> copies;
    while (writer->state() != QProcess::NotRunning) {
        const SnapshotOutcome out = takeSnapshot(dir.path(), {});
        QCOMPARE(out.status, SnapshotOutcome::Status::Taken);
        QFile copy(QDir(storeFolder(dir.path())).filePath(out.name + QStringLiteral("/Prova.pro")));
        if (copy.open(QIODevice::ReadOnly))
            copies.append(copy.readAll());
        writer->waitForFinished(5);
    }
    QCOMPARE(writer->exitCode(), 0);
    QVERIFY2(copies.size() >= 3, "the writer finished before three snapshots were taken");
    // Each copy is one of the states the archive passed through, in the order taken.
    Churn churn;
    qsizetype next = 0;
    while (next < copies.size()) {
        QCOMPARE(copies[next].size() % R, 0);
        if (copies[next] == churn.state()) {
            ++next;
            continue;
        }
        QVERIFY2(churn.steps() < kSteps,
                 qPrintable(QStringLiteral("copy %1 (%2 bytes) is no state the archive passed through")
                                .arg(next)
                                .arg(copies[next].size())));
        churn.step();
    }
    qInfo("%lld copies checked", static_cast<long long>(copies.size()));
}

void TestBackupProcesses::restoreRefusedWhileAnotherCopyHoldsAnArchive()
{
    QTemporaryDir dir;
    const QString customers = dir.filePath(QStringLiteral("Clienti.pro"));
    Harness::writeFile(customers, SelfCheck::makeRecord(3151, 1, 1));
    const QString name = takeSnapshot(dir.path(), {}).name;
    const QByteArray present = SelfCheck::makeRecord(3151, 1, 2);
    Harness::writeFile(customers, present);
    Harness::LockHolder other;
    QVERIFY(other.start(customers, 5000));
    const int deadline = RecordFile::lockDeadlineMs();
    RecordFile::setLockDeadlineMs(300);
    const RestoreOutcome out = restore(dir.path(), name);
    RecordFile::setLockDeadlineMs(deadline);
    QCOMPARE(out.status, RestoreOutcome::Status::Busy);
    QVERIFY(out.error.contains(QStringLiteral("Clienti.pro")));
    QCOMPARE(Harness::readFile(customers), present);
    QCOMPARE(listed(dir.path()).size(), 1);
}

void TestBackupProcesses::waitingCopyFollowsTheRestoredFile()
{
    // Another copy opens the archive and waits for its lock while a restore holds it and renames
    // the snapshot's file over it: its record must land in the file now in the folder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Prova.pro"));
    Harness::writeFile(path, SelfCheck::makeRecord(R, 1, 1));
    RecordFile held(path, R);
    held.openOrCreate(RecordFile::Access::Write);
    std::unique_ptr<QProcess> waiting(
        Harness::startHelper({QStringLiteral("--deadline"), QStringLiteral("10000"), QStringLiteral("action"),
                              path, QString::number(R), QStringLiteral("append")}));
    QVERIFY(waiting->waitForStarted());
    QThread::msleep(500);
    const QByteArray restored = SelfCheck::makeRecord(R, 1, 7) + SelfCheck::makeRecord(R, 1, 8);
    Harness::writeFile(dir.filePath(QStringLiteral(".staged")), restored);
    QVERIFY(::rename(QFile::encodeName(dir.filePath(QStringLiteral(".staged"))).constData(),
                     QFile::encodeName(path).constData()) == 0);
    held.close();
    QVERIFY(waiting->waitForFinished(20000));
    QCOMPARE(waiting->exitCode(), 0);
    QCOMPARE(waiting->readAllStandardOutput().trimmed(), QByteArray("3"));
    QCOMPARE(Harness::readFile(path), restored + SelfCheck::makeRecord(R, 0, 0));
}

void TestBackupProcesses::fileSystemsThatRefuse_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("Backup on a full disk") << true;
    QTest::newRow("Backup read-only") << false;
}

void TestBackupProcesses::fileSystemsThatRefuse()
{
    QFETCH(bool, full);
    QTemporaryDir dir;
    const QString customers = dir.filePath(QStringLiteral("Clienti.pro"));
    Harness::writeFile(customers, QByteArray(120 * 3151, 'a'));
    const QString store = storeFolder(dir.path());
    QVERIFY(QDir().mkpath(store));
    QString why;
    if (full && !Harness::mountTmpfs(store, 600 * 1024, &why))
        QSKIP(qPrintable(why));
    const SnapshotOutcome first = takeSnapshot(dir.path(), {});
    QCOMPARE(first.status, SnapshotOutcome::Status::Taken);
    if (!full && !Harness::bindReadOnly(store, store, &why))
        QSKIP(qPrintable(why));
    Harness::writeFile(customers, QByteArray(130 * 3151, 'b'));
    clearFailure(dir.path());
    const SnapshotOutcome out = automaticSnapshot(dir.path(), Moment::Close);
    QCOMPARE(out.status, SnapshotOutcome::Status::Failed);
    QVERIFY(!out.error.isEmpty());
    const auto failure = lastFailure(dir.path());
    QVERIFY(failure && !failure->told && failure->text == out.error);
    const QList<Snapshot> left = listed(dir.path());
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().name, first.name);
    QVERIFY(verify(left.first().path).isEmpty());
    QCOMPARE(snapshotFolders(dir.path()), QStringList{first.name});
    Harness::unmount(store);
}

QTEST_GUILESS_MAIN(TestBackupProcesses)
#include "tst_backup_processes.moc"
