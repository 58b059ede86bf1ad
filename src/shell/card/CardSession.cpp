/*
 * Moves one card's record between the archive and the window through a single `CardSession`. Each
 * navigation step or save wraps its archive call in `attempt()`, which turns any exception into a
 * false result and a stored message; a failing step leaves position and record as they were. A
 * successful read goes `show()` → `load()`: the leaving hook runs, the decoded record is adopted
 * with its position and raw bytes, the shown hook runs, and `edited().encode()` becomes the
 * baseline for `hasUnsavedChanges()`. A save compares against the adopted bytes, and when another
 * copy changed the record it parks it in `m_pending` until `answerChangedElsewhere()`.
 */
#include "CardSession.h"

#include "core/ArchiveError.h"

#include <exception>

CardSession::CardSession(const RecordLayout &layout, std::function<QString()> archivePath)
    : m_layout(&layout), m_archivePath(std::move(archivePath)), m_record(layout)
{
}

// `m_lastError` is cleared only on success. On failure it holds one of three things: the
// `ArchiveError` detail, a standard exception's `what()` read in the local 8-bit encoding, or a
// fixed text for anything else.
bool CardSession::attempt(const std::function<void()> &action)
{
    try {
        action();
        m_lastError.clear();
        return true;
    } catch (const ArchiveError &e) {
        m_lastError = e.detail();
    } catch (const std::exception &e) {
        m_lastError = QString::fromLocal8Bit(e.what());
    } catch (...) {
        m_lastError = QStringLiteral("unknown failure");
    }
    return false;
}

std::optional<qint64> CardSession::storedPosition() const
{
    // The position counts as stored only while it still equals the one last adopted; if either is
    // unset, or they differ, the result is nullopt.
    if (!m_position || m_loadedPosition != m_position)
        return std::nullopt;
    return m_position;
}

Record CardSession::edited() const
{
    // The gather hook fills a copy, so `m_record` stays as read and fields no control edits keep
    // their read values.
    Record record = m_record;
    if (m_hooks.gather)
        m_hooks.gather(record);
    return record;
}

bool CardSession::hasUnsavedChanges() const
{
    // Against what the values were right after the read or write, not the stored bytes: a record
    // written elsewhere may differ from what the card would write for the same texts.
    return edited().encode() != m_shownBytes;
}

void CardSession::forgetLoaded()
{
    // The shown baseline becomes an empty array too, so `hasUnsavedChanges()` then compares the
    // controls against nothing.
    m_loadedPosition.reset();
    m_loadedBytes.clear();
    m_shownBytes.clear();
    m_pending.reset();
}

void CardSession::adopt(const Record &record, qint64 position, const QByteArray &bytes)
{
    // `m_position` and `m_loadedPosition` are set together, so `storedPosition()` returns it and
    // the next save checks against `bytes`. `m_shownBytes` is left alone: each caller retakes it
    // after its hooks have run.
    m_record = record;
    m_position = position;
    m_loadedPosition = position;
    m_loadedBytes = bytes;
    m_pending.reset();
}

bool CardSession::load(qint64 position, const QByteArray &bytes)
{
    const int size = m_layout->recordSize();
    // A short input is refused before `leave()`, so nothing changes. A longer one is cut to the
    // record size: 300 bytes for a 256-byte layout keep the first 256 as the compare base.
    if (bytes.size() < size)
        return false;
    leave();
    adopt(Record::decode(*m_layout, bytes), position, bytes.left(size));
    if (m_hooks.shown)
        m_hooks.shown();
    // Taken once the card has shown the record, composed fields and all.
    m_shownBytes = edited().encode();
    return true;
}

CardSession::Step CardSession::show(const std::optional<Archive::Loaded> &loaded)
{
    // Callers reach this only with a value present.
    return load(loaded->position, loaded->bytes) ? Step::Loaded : Step::Stayed;
}

CardSession::Step CardSession::first()
{
    std::optional<Archive::Loaded> loaded;
    if (!attempt([&] { loaded = archive().readFirst(); }))
        return Step::Failed;
    return loaded ? show(loaded) : Step::Empty;
}

CardSession::Step CardSession::last()
{
    std::optional<Archive::Loaded> loaded;
    if (!attempt([&] { loaded = archive().readLast(); }))
        return Step::Failed;
    return loaded ? show(loaded) : Step::Empty;
}

CardSession::Step CardSession::next()
{
    std::optional<Archive::Loaded> loaded;
    qint64 count = -1;
    if (!attempt([&] {
            const Archive a = archive();
            // A new card stands before record 1.
            loaded = a.readAt(m_position.value_or(0) + 1);
            if (!loaded)
                count = a.count();
        }))
        return Step::Failed;
    if (loaded)
        return show(loaded);
    if (count == 0) {
        // The archive now holds nothing, so the card no longer has a position.
        m_position.reset();
        return Step::Empty;
    }
    return Step::Stayed; // the last record is on view
}

CardSession::Step CardSession::previous()
{
    if (m_position == 1) {
        // The first record is on view: nothing happens beyond the file step.
        return attempt([&] { archive().touch(); }) ? Step::Stayed : Step::Failed;
    }
    std::optional<Archive::Loaded> loaded;
    if (!attempt([&] {
            const Archive a = archive();
            // A new card, or a position below 2, reads record 1; position 7 reads 6.
            loaded = a.readAt(m_position && *m_position >= 2 ? *m_position - 1 : 1);
            // The archive shrank below the card on view since it was read.
            if (!loaded && a.count() > 0)
                throw ArchiveError(QStringLiteral("position past the end of the archive"));
        }))
        return Step::Failed;
    // Nothing was read only when the archive is empty, since the case of records remaining threw
    // above.
    return loaded ? show(loaded) : Step::Empty;
}

CardSession::Step CardSession::goTo(qint64 position)
{
    std::optional<Archive::Loaded> loaded;
    qint64 count = -1;
    if (!attempt([&] {
            const Archive a = archive();
            loaded = a.readAt(position);
            if (!loaded)
                count = a.count();
        }))
        return Step::Failed;
    if (loaded)
        return show(loaded);
    // Nothing was read: an empty archive gives Empty; otherwise the position was past the end, and
    // the card stays.
    return count == 0 ? Step::Empty : Step::Stayed;
}

void CardSession::leave()
{
    if (m_hooks.leaving)
        m_hooks.leaving();
}

void CardSession::clear()
{
    // The record becomes a fresh one from the layout, unlike `detach()`, which keeps `m_record` so
    // fields no control edits carry into the duplicate.
    m_record = Record(*m_layout);
    m_position.reset();
    forgetLoaded();
}

void CardSession::detach()
{
    m_position.reset();
    forgetLoaded();
}

CardSession::Saved CardSession::save(const Record &record)
{
    // Any pending record from an unanswered earlier conflict is dropped before writing.
    m_pending.reset();
    const QByteArray bytes = record.encode();
    if (!m_position) {
        qint64 position = 0;
        if (!attempt([&] { position = archive().append(bytes); }))
            return Saved::Failed;
        adopt(record, position, bytes);
        // The baseline is retaken from the controls after the saved hook's predecessors have run,
        // so it reflects what the card shows now.
        m_shownBytes = edited().encode();
        if (m_hooks.saved)
            m_hooks.saved();
        return Saved::Inserted;
    }

    // Over the record this card read or wrote, write only if nobody changed it meanwhile; the
    // lock is released before the question, and the answer is a new action.
    const qint64 position = *m_position;
    // If the position was read or written by this card, the write is conditional on the stored
    // bytes still equalling `m_loadedBytes`; otherwise it overwrites unconditionally.
    const bool known = m_loadedPosition == m_position;
    bool written = false;
    if (!attempt([&] {
            if (known) {
                written = archive().overwriteIfUnchanged(position, bytes, m_loadedBytes);
            } else {
                archive().overwrite(position, bytes);
                written = true;
            }
        }))
        return Saved::Failed;
    if (!written) {
        // Nothing is adopted: the position and read bytes stay, and the record waits here for the
        // user's answer.
        m_pending = record;
        return Saved::ChangedElsewhere;
    }
    adopt(record, position, bytes);
    m_shownBytes = edited().encode();
    if (m_hooks.saved)
        m_hooks.saved();
    return Saved::Overwritten;
}

CardSession::Saved CardSession::answerChangedElsewhere(bool overwrite)
{
    // `std::exchange` empties the pending slot whatever the answer, so a second call returns Kept.
    const std::optional<Record> pending = std::exchange(m_pending, std::nullopt);
    if (!overwrite || !pending || !m_position)
        return Saved::Kept;
    const qint64 position = *m_position;
    const QByteArray bytes = pending->encode();
    // Unconditional: the user chose to replace the other copy's change.
    if (!attempt([&] { archive().overwrite(position, bytes); }))
        return Saved::Failed;
    adopt(*pending, position, bytes);
    m_shownBytes = edited().encode();
    if (m_hooks.saved)
        m_hooks.saved();
    return Saved::Overwritten;
}
