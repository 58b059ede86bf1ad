// The card session alone, over an archive in a temporary folder: the arrows at the ends and over
// an archive that shrank, New then Save, Save over the record on view, the values being edited
// against those read, another copy's change noticed before a save, and failed reads and writes
// said as failures with nothing on view changed.
#include "TestFolder.h"
#include "core/Archive.h"
#include "core/RecordFile.h"
#include "core/SysIo.h"
#include "shell/card/CardSession.h"

#include <QFile>
#include <QMap>
#include <QtTest>
#include <cerrno>

namespace {

// The order matches probeLayout's entries, so Codice is field 0 and Extra field 3; the card edits
// only the first two.
enum Field { Codice, Nota, Somma, Extra };

const RecordLayout &probeLayout()
{
    static const RecordLayout layout(QStringLiteral("TSchedaProva"), {{QStringLiteral("Codice"), 10},
                                                                      {QStringLiteral("Nota"), 20},
                                                                      {QStringLiteral("Somma"), 30},
                                                                      {QStringLiteral("Extra"), 20}});
    return layout;
}

// Size in bytes of one encoded probe; record n starts at (n - 1) * R() in the file.
int R()
{
    return probeLayout().recordSize();
}

// Somma stays unset and Extra defaults to a value the card never edits, so later checks can see
// which fields a save carries over from the record it read.
QByteArray probe(const QString &codice, const QString &nota = QStringLiteral("n"),
                 const QString &extra = QStringLiteral("tenuto"))
{
    Record r(probeLayout());
    r.setText(Codice, codice);
    r.setText(Nota, nota);
    r.setText(Extra, extra);
    return r.encode();
}

// Record i gets the code Ci, so probes(3) holds C1, C2 and C3 in 3 * R() bytes and a loaded code
// tells its position.
QByteArray probes(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += probe(QStringLiteral("C%1").arg(i));
    return bytes;
}

// A session with a card of two edited values (Codice, Nota), as a window would show it.
struct Fixture
{
    TestFolder folder;
    // The folder is declared first, so it is built before and destroyed after the session whose
    // path lambda reads it.
    CardSession session{probeLayout(), [this] { return path(); }};
    // Filled by the shown hook from the record on view and copied into each gathered record by
    // gather.
    QMap<int, QString> values; // what the card's controls hold
    QStringList calls;         // the hooks, in order

    Fixture()
    {
        // The hooks stand in for a card window: each logs its name with the position at that
        // moment, 0 for a new card, so tests can check which hooks ran and in what order.
        session.setHooks({
            .gather =
                [this](Record &r) {
                    // Only the keys present in values are set, so fields not in the map keep what
                    // the record already holds.
                    for (auto it = values.cbegin(); it != values.cend(); ++it)
                        r.setText(it.key(), it.value());
                },
            .leaving = [this] { calls << QStringLiteral("leaving@%1").arg(session.position().value_or(0)); },
            .shown =
                [this] {
                    calls << QStringLiteral("shown@%1").arg(session.position().value_or(0));
                    // Like a window refilling its controls, shown resets the edited values to
                    // those of the record just shown.
                    values = {{Codice, session.record().text(Codice)}, {Nota, session.record().text(Nota)}};
                },
            .saved = [this] { calls << QStringLiteral("saved@%1").arg(session.position().value_or(0)); },
        });
    }
    QString path() const { return folder.file(QStringLiteral("Prova.dat")); }
    void write(const QByteArray &bytes) const { folder.write(QStringLiteral("Prova.dat"), bytes); }
    QByteArray file() const { return folder.read(QStringLiteral("Prova.dat")); }
    Record stored(int position) const
    {
        // Positions are 1-based: position 3 reads R() bytes starting at 2 * R().
        return Record::decode(probeLayout(), file().mid((position - 1) * R(), R()));
    }
    // Another copy of the program writes record `position`.
    void otherWrites(int position, const QByteArray &bytes) const
    {
        // A separate Archive on the same path writes without going through the session, as another
        // copy of the program would.
        Archive(path(), R()).overwrite(position, bytes);
    }
    void shrinkTo(int records) const { QVERIFY(QFile::resize(path(), qint64(records) * R())); }
};

using Step = CardSession::Step;
using Saved = CardSession::Saved;

// Anything that is not an arrow name is read as "goto N", taking the number after the fourth
// character.
CardSession::Step run(CardSession &s, const QString &step)
{
    if (step == QLatin1String("first"))
        return s.first();
    if (step == QLatin1String("last"))
        return s.last();
    if (step == QLatin1String("next"))
        return s.next();
    if (step == QLatin1String("previous"))
        return s.previous();
    return s.goTo(step.mid(4).toLongLong()); // "goto N"
}

} // namespace

class TestCardSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Lock waits are capped at 300 ms for every test here.
    void initTestCase() { RecordFile::setLockDeadlineMs(300); }
    // Runs after each test function, so a fault hook left by a failing test cannot reach the next
    // one.
    void cleanup() { SysIo::clearFaultHook(); }

    void arrows_data()
    {
        QTest::addColumn<int>("records");  // -1: no archive file
        QTest::addColumn<int>("start");    // 0: a new card
        QTest::addColumn<int>("shrinkTo"); // records left after another copy cut the file; -1: none
        QTest::addColumn<QString>("step");
        QTest::addColumn<Step>("result");
        QTest::addColumn<int>("position"); // 0: none
        QTest::addColumn<QString>("codice");

        QTest::newRow("no file, first") << -1 << 0 << -1 << "first" << Step::Empty << 0 << "";
        QTest::newRow("no file, last") << -1 << 0 << -1 << "last" << Step::Empty << 0 << "";
        QTest::newRow("no file, next") << -1 << 0 << -1 << "next" << Step::Empty << 0 << "";
        QTest::newRow("no file, previous") << -1 << 0 << -1 << "previous" << Step::Empty << 0 << "";
        QTest::newRow("empty file, goto 1") << 0 << 0 << -1 << "goto 1" << Step::Empty << 0 << "";
        QTest::newRow("new card, first") << 3 << 0 << -1 << "first" << Step::Loaded << 1 << "C1";
        QTest::newRow("new card, last") << 3 << 0 << -1 << "last" << Step::Loaded << 3 << "C3";
        // A new card has no position, so both next and previous go to record 1.
        QTest::newRow("new card, next is record 1") << 3 << 0 << -1 << "next" << Step::Loaded << 1 << "C1";
        QTest::newRow("new card, previous is record 1")
            << 3 << 0 << -1 << "previous" << Step::Loaded << 1 << "C1";
        QTest::newRow("at 1, previous stays") << 3 << 1 << -1 << "previous" << Step::Stayed << 1 << "C1";
        QTest::newRow("at 1, next") << 3 << 1 << -1 << "next" << Step::Loaded << 2 << "C2";
        QTest::newRow("at 3, next stays") << 3 << 3 << -1 << "next" << Step::Stayed << 3 << "C3";
        QTest::newRow("at 3, previous") << 3 << 3 << -1 << "previous" << Step::Loaded << 2 << "C2";
        QTest::newRow("goto 2") << 3 << 1 << -1 << "goto 2" << Step::Loaded << 2 << "C2";
        QTest::newRow("goto past the end stays") << 3 << 1 << -1 << "goto 4" << Step::Stayed << 1 << "C1";
        // Another copy cut the archive below the card on view.
        QTest::newRow("shrunk, previous fails") << 3 << 3 << 1 << "previous" << Step::Failed << 3 << "C3";
        QTest::newRow("shrunk, next stays") << 3 << 3 << 1 << "next" << Step::Stayed << 3 << "C3";
        QTest::newRow("shrunk, last") << 3 << 3 << 1 << "last" << Step::Loaded << 1 << "C1";
        // Once the file is emptied, next drops the position while first keeps 3; in both the
        // record on view is still C3.
        QTest::newRow("emptied, next leaves no position")
            << 3 << 3 << 0 << "next" << Step::Empty << 0 << "C3";
        QTest::newRow("emptied, first") << 3 << 3 << 0 << "first" << Step::Empty << 3 << "C3";
    }

    void arrows()
    {
        QFETCH(int, records);
        QFETCH(int, start);
        QFETCH(int, shrinkTo);
        QFETCH(QString, step);
        QFETCH(Step, result);
        QFETCH(int, position);
        QFETCH(QString, codice);

        Fixture f;
        // A negative count writes nothing, so no archive file exists.
        if (records >= 0)
            f.write(probes(records));
        if (start > 0)
            QCOMPARE(f.session.goTo(start), Step::Loaded);
        if (shrinkTo >= 0)
            f.shrinkTo(shrinkTo);
        // Hooks that ran while reaching the start are dropped, so only those of the step under
        // test are checked.
        f.calls.clear();

        QCOMPARE(run(f.session, step), result);
        QCOMPARE(f.session.position().value_or(0), qint64(position));
        QCOMPARE(f.session.record().text(Codice), codice);
        // The card's values mirror the record: refreshed by shown after a load, untouched
        // otherwise.
        QCOMPARE(f.values.value(Codice), codice);
        // For a new card start is 0, so the expected entry reads leaving@0.
        if (result == Step::Loaded) {
            // The card settles what it leaves before the new record replaces it.
            QCOMPARE(f.calls, (QStringList{QStringLiteral("leaving@%1").arg(start),
                                           QStringLiteral("shown@%1").arg(position)}));
            // After a load the position on view and the stored position agree, and nothing counts
            // as unsaved.
            QCOMPARE(f.session.storedPosition(), std::optional<qint64>(position));
            QVERIFY(!f.session.hasUnsavedChanges());
        } else {
            QVERIFY(f.calls.isEmpty());
        }
        // Reading never creates the archive.
        QCOMPARE(QFile::exists(f.path()), records >= 0);
        if (result == Step::Failed)
            QVERIFY(!f.session.lastError().isEmpty());
    }

    void newThenSaveAppendsAndTheCardKnowsIt()
    {
        Fixture f;
        f.write(probes(2));
        QCOMPARE(f.session.first(), Step::Loaded);
        // Leaving the loaded record and then clearing gives a new card with neither a position nor
        // a stored position.
        f.session.leave();
        f.session.clear();
        f.values = {{Codice, QStringLiteral("NUOVO")}, {Nota, QStringLiteral("scritta")}};
        QVERIFY(!f.session.position());
        QVERIFY(!f.session.storedPosition());
        // The card's values differ from the empty record, so they count as unsaved.
        QVERIFY(f.session.hasUnsavedChanges());
        f.calls.clear();

        // edited() holds the gathered values; fields set afterwards, like Somma here, are saved
        // too.
        Record record = f.session.edited();
        record.setText(Somma, QStringLiteral("composta")); // what the card composes
        // Inserted appends after the two records, so the saved hook sees position 3 and the file
        // grows to 3 * R() bytes with the first two untouched.
        QCOMPARE(f.session.save(record), Saved::Inserted);
        QCOMPARE(f.calls, QStringList{QStringLiteral("saved@3")});
        QCOMPARE(f.file().size(), 3 * R());
        QCOMPARE(f.file().left(2 * R()), probes(2));
        QCOMPARE(f.stored(3).text(Codice), QStringLiteral("NUOVO"));
        QCOMPARE(f.stored(3).text(Somma), QStringLiteral("composta"));
        QCOMPARE(f.stored(3).text(Extra), QString()); // a new card starts from an empty record
        // After the insert both positions point at record 3, so the next save overwrites it.
        QCOMPARE(f.session.position(), std::optional<qint64>(3));
        QCOMPARE(f.session.storedPosition(), std::optional<qint64>(3));
        QVERIFY(!f.session.hasUnsavedChanges());

        // A second save goes over the record just written, not after it.
        f.values[Nota] = QStringLiteral("rivista");
        QCOMPARE(f.session.save(f.session.edited()), Saved::Overwritten);
        QCOMPARE(f.file().size(), 3 * R());
        QCOMPARE(f.stored(3).text(Nota), QStringLiteral("rivista"));
        QCOMPARE(f.stored(3).text(Somma), QStringLiteral("composta"));
    }

    void saveOverwritesAtThePositionCarryingUneditedFields()
    {
        Fixture f;
        f.write(probes(3));
        QCOMPARE(f.session.goTo(2), Step::Loaded);
        QVERIFY(!f.session.hasUnsavedChanges());

        // hasUnsavedChanges compares the gathered values with the record read, so typing the old
        // text back clears it.
        f.values[Nota] = QStringLiteral("cambiata");
        QVERIFY(f.session.hasUnsavedChanges());
        f.values[Nota] = QStringLiteral("n"); // typed back: nothing to save
        QVERIFY(!f.session.hasUnsavedChanges());
        f.values[Nota] = QStringLiteral("cambiata");

        // Only record 2 changes: records 1 and 3 stay byte for byte, and Extra keeps the value
        // read.
        QCOMPARE(f.session.save(f.session.edited()), Saved::Overwritten);
        QVERIFY(!f.session.hasUnsavedChanges());
        QCOMPARE(f.file().size(), 3 * R());
        QCOMPARE(f.stored(2).text(Nota), QStringLiteral("cambiata"));
        QCOMPARE(f.stored(2).text(Extra), QStringLiteral("tenuto"));
        const QByteArray all = f.file();
        QCOMPARE(all.left(R()), probe(QStringLiteral("C1")));
        QCOMPARE(all.mid(2 * R()), probe(QStringLiteral("C3")));

        // Duplicate: the same values become a new card, saved after the others.
        f.session.detach();
        QVERIFY(!f.session.position());
        QVERIFY(f.session.hasUnsavedChanges());
        QCOMPARE(f.session.save(f.session.edited()), Saved::Inserted);
        QCOMPARE(f.session.position(), std::optional<qint64>(4));
        QCOMPARE(f.stored(4).text(Extra), QStringLiteral("tenuto"));
    }

    void anotherCopysChangeIsNoticedBeforeSaving_data()
    {
        QTest::addColumn<QString>("other"); // what another copy did after our read
        QTest::addColumn<bool>("answer");   // the user's answer to the question, if asked
        QTest::addColumn<Saved>("first");   // what save() says
        QTest::addColumn<Saved>("final");   // after the answer
        QTest::addColumn<QString>("nota");  // record 2 afterwards; empty: not there
        QTest::addColumn<int>("size");      // records in the file afterwards

        QTest::newRow("nothing") << "nothing" << false << Saved::Overwritten << Saved::Overwritten << "mia"
                                 << 3;
        QTest::newRow("rewrote it, keep theirs")
            << "rewrite" << false << Saved::ChangedElsewhere << Saved::Kept << "loro" << 3;
        QTest::newRow("rewrote it, overwrite")
            << "rewrite" << true << Saved::ChangedElsewhere << Saved::Overwritten << "mia" << 3;
        // Identical bytes written by another copy count as no change, so the save goes ahead
        // without asking.
        QTest::newRow("same bytes rewritten")
            << "same" << false << Saved::Overwritten << Saved::Overwritten << "mia" << 3;
        // Cutting the file to one record removes record 2; keeping leaves a one-record file.
        QTest::newRow("cut at it, keep")
            << "cut to 1" << false << Saved::ChangedElsewhere << Saved::Kept << "" << 1;
        // The record goes back where it was, right after the last one left.
        QTest::newRow("cut at it, overwrite")
            << "cut to 1" << true << Saved::ChangedElsewhere << Saved::Overwritten << "mia" << 2;
        // Writing there would leave a hole of zeros in the archive: the write is refused.
        QTest::newRow("emptied, overwrite fails")
            << "cut to 0" << true << Saved::ChangedElsewhere << Saved::Failed << "" << 0;
    }

    void anotherCopysChangeIsNoticedBeforeSaving()
    {
        QFETCH(QString, other);
        QFETCH(bool, answer);
        QFETCH(Saved, first);
        QFETCH(Saved, final);
        QFETCH(QString, nota);
        QFETCH(int, size);

        Fixture f;
        f.write(probes(3));
        QCOMPARE(f.session.goTo(2), Step::Loaded);
        // The record read before the other copy acted; after a refusal or a failure the session
        // must still hold exactly these texts.
        const Record before = f.session.record();
        if (other == QLatin1String("rewrite"))
            f.otherWrites(2, probe(QStringLiteral("C2"), QStringLiteral("loro")));
        else if (other == QLatin1String("same"))
            f.otherWrites(2, probe(QStringLiteral("C2")));
        else if (other.startsWith(QLatin1String("cut to ")))
            f.shrinkTo(other.mid(7).toInt());
        // The file as the other copy left it, to check that nothing is written before the answer
        // or after a refusal.
        const QByteArray theirs = f.file();

        f.values[Nota] = QStringLiteral("mia");
        f.calls.clear();
        // The session checks record 2 on disk against what it read: the same bytes let the save
        // through, while different or missing bytes stop it and ask.
        Saved saved = f.session.save(f.session.edited());
        QCOMPARE(saved, first);
        if (saved == Saved::ChangedElsewhere) {
            QCOMPARE(f.file(), theirs); // nothing written before the answer
            QVERIFY(f.calls.isEmpty());
            // true overwrites their change, false keeps it.
            saved = f.session.answerChangedElsewhere(answer);
        }
        QCOMPARE(saved, final);

        QCOMPARE(f.file().size(), size * R());
        // Record 2 is read only when the file still holds it; otherwise the expected note is
        // empty.
        QCOMPARE(size >= 2 ? f.stored(2).text(Nota) : QString(), nota);
        if (final == Saved::Overwritten) {
            QCOMPARE(f.calls, QStringList{QStringLiteral("saved@2")});
            QVERIFY(!f.session.hasUnsavedChanges());
            QCOMPARE(f.session.storedPosition(), std::optional<qint64>(2));
            // Extra still holds what was read, so an overwrite after the question carries the
            // unedited fields too.
            QCOMPARE(f.stored(2).text(Extra), QStringLiteral("tenuto"));
        } else {
            // Kept or failed: the card still holds the user's values, unsaved, over what it read.
            QCOMPARE(f.file(), theirs);
            QVERIFY(f.calls.isEmpty());
            QVERIFY(f.session.hasUnsavedChanges());
            QCOMPARE(f.session.record().texts(), before.texts());
            QCOMPARE(f.session.position(), std::optional<qint64>(2));
            // A later save asks again rather than writing blindly.
            if (final == Saved::Kept)
                QCOMPARE(f.session.save(f.session.edited()), Saved::ChangedElsewhere);
        }
    }

    void aRecordShownFromElsewhereIsCheckedToo()
    {
        // A record shown by another window (a search) carries its bytes: the check applies.
        Fixture f;
        f.write(probes(3));
        // A byte array one short of R() is refused: load returns false, the card gets no position
        // and no hook runs.
        QVERIFY(!f.session.load(2, probe(QStringLiteral("C2")).left(R() - 1))); // short: refused
        QVERIFY(!f.session.position());
        QVERIFY(f.calls.isEmpty());
        // A full record is accepted and becomes the base for the changed-elsewhere check, as if
        // read by goTo.
        QVERIFY(f.session.load(2, probe(QStringLiteral("C2"))));
        f.otherWrites(2, probe(QStringLiteral("C2"), QStringLiteral("loro")));
        f.values[Nota] = QStringLiteral("mia");
        QCOMPARE(f.session.save(f.session.edited()), Saved::ChangedElsewhere);
        QCOMPARE(f.session.answerChangedElsewhere(false), Saved::Kept);
        QCOMPARE(f.stored(2).text(Nota), QStringLiteral("loro"));
    }

    void failedReadsAreFailuresNotEmptyCards_data()
    {
        QTest::addColumn<int>("start"); // 0: a new card
        QTest::addColumn<QString>("step");
        QTest::newRow("new card, first") << 0 << "first";
        QTest::newRow("new card, last") << 0 << "last";
        QTest::newRow("new card, next") << 0 << "next";
        QTest::newRow("at 2, next") << 2 << "next";
        QTest::newRow("at 2, previous") << 2 << "previous";
        QTest::newRow("at 2, goto 3") << 2 << "goto 3";
    }

    void failedReadsAreFailuresNotEmptyCards()
    {
        QFETCH(int, start);
        QFETCH(QString, step);
        Fixture f;
        f.write(probes(3));
        if (start > 0)
            QCOMPARE(f.session.goTo(start), Step::Loaded);
        const QStringList texts = f.session.record().texts();
        f.calls.clear();

        // Every read now fails with EIO, whatever its offset and length.
        SysIo::setReadFaultHook([](off_t, size_t) { return EIO; });
        QCOMPARE(run(f.session, step), Step::Failed);
        SysIo::clearFaultHook();
        QVERIFY(!f.session.lastError().isEmpty());
        // A failed step keeps everything: position, record texts and stored position stay as
        // before, and no hook runs.
        QVERIFY(f.calls.isEmpty());
        QCOMPARE(f.session.position(), start ? std::optional<qint64>(start) : std::nullopt);
        QCOMPARE(f.session.record().texts(), texts);
        QCOMPARE(f.session.storedPosition(), start ? std::optional<qint64>(start) : std::nullopt);

        // The archive can be read again: the same step works.
        QCOMPARE(run(f.session, step), Step::Loaded);
        QVERIFY(f.session.lastError().isEmpty());
    }

    void aFailedWriteChangesNothing_data()
    {
        QTest::addColumn<int>("start");
        QTest::newRow("append") << 0;
        QTest::newRow("overwrite") << 2;
    }

    void aFailedWriteChangesNothing()
    {
        QFETCH(int, start);
        Fixture f;
        f.write(probes(3));
        if (start > 0)
            QCOMPARE(f.session.goTo(start), Step::Loaded);
        f.values[Nota] = QStringLiteral("mia");
        f.calls.clear();

        // Only pwrite fails, with ENOSPC; every other call gets 0 and goes ahead, so the archive
        // still opens and reads.
        SysIo::setFaultHook([](SysIo::Call call) { return call == SysIo::Call::PWrite ? ENOSPC : 0; });
        QCOMPARE(f.session.save(f.session.edited()), Saved::Failed);
        SysIo::clearFaultHook();
        QVERIFY(!f.session.lastError().isEmpty());
        QVERIFY(f.calls.isEmpty());
        // Neither an append nor an overwrite leaves part of a record behind: the file is still
        // byte for byte the three originals.
        QCOMPARE(f.file(), probes(3));
        QCOMPARE(f.session.position(), start ? std::optional<qint64>(start) : std::nullopt);
        // The user's values stay unsaved, ready to be saved again.
        QVERIFY(f.session.hasUnsavedChanges());
    }
};

QTEST_GUILESS_MAIN(TestCardSession)
#include "tst_cardsession.moc"
