#pragma once

// The card on view without its window: the archive, the position, the record as it was read or
// written, the values being edited, the four arrows, save, and the check that nobody changed the
// record on disk since it was read. The window shows what the session holds, asks the questions
// and forwards the answers; whatever shows a session may be a window, a test or a tool.
//
// Each step is one archive action (Archive opens, locks and closes the file). A step that fails
// changes nothing of what is on view and says Failed; the window shows the archive-access message
// of its operation.

#include "core/Archive.h"
#include "core/Record.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class CardSession
{
public:
    // What the session asks of whoever shows it; every hook is optional.
    struct Hooks
    {
        // Fills a record with the values being edited (the window's controls).
        std::function<void(Record &)> gather;
        // New or another record is about to replace the one on view: work tied to an unsaved card
        // is settled here (the quote puts back the stock its imports took).
        std::function<void()> leaving;
        // A record was read and is now the one on view: show it.
        std::function<void()> shown;
        // The record on view was written to the archive.
        std::function<void()> saved;
    };

    enum class Step {
        Loaded, // another record is on view
        Empty,  // the archive holds no record
        Stayed, // nothing to move to (the end of the archive): nothing changed
        Failed, // the archive could not be read; nothing changed
    };

    enum class Saved {
        Inserted,         // appended as a new record; position() is its place
        Overwritten,      // written over the record at position()
        ChangedElsewhere, // another copy changed the record since it was read: ask, then
                          // answerChangedElsewhere()
        Kept,             // the user chose not to overwrite: nothing written
        Failed,           // the archive could not be written; nothing changed
    };

    // `archivePath` is asked at each step: a card may change archive (a quote's year).
    CardSession(const RecordLayout &layout, std::function<QString()> archivePath);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    const RecordLayout &layout() const { return *m_layout; }
    Archive archive() const { return Archive(m_archivePath(), m_layout->recordSize()); }

    // The position on view; nullopt for a new card.
    std::optional<qint64> position() const { return m_position; }
    // The position of the record on view when it was read from or written to the archive;
    // nullopt for a new card, or once the position on view no longer is that record's.
    std::optional<qint64> storedPosition() const;
    // The record as last read or written (fields no control edits are carried from it), or the
    // empty record of a new card.
    const Record &record() const { return m_record; }
    // That record with the values being edited put in.
    Record edited() const;
    // Whether the values being edited differ from what they were right after the last read or
    // write (a new card always has them).
    bool hasUnsavedChanges() const;
    // The detail of the last Failed step, for the tool and tests.
    const QString &lastError() const { return m_lastError; }

    Step first();
    Step last();
    Step next();
    Step previous();
    // Past the end: Stayed (Empty when the archive holds nothing).
    Step goTo(qint64 position);
    // Shows a record read elsewhere (search, lists) at its position; false, changing nothing,
    // when `bytes` is shorter than a record.
    bool load(qint64 position, const QByteArray &bytes);

    // Runs the leaving hook: New is about to empty the card.
    void leave();
    // A new, empty card.
    void clear();
    // The card becomes a new one holding the same values (Duplicate).
    void detach();

    // Writes `record` (edited(), completed by the card): appended for a new card, over the
    // record at position() otherwise, unless another copy changed that record since it was read.
    Saved save(const Record &record);
    // After ChangedElsewhere: true writes the pending record over the stored one, false keeps
    // the archive as it is.
    Saved answerChangedElsewhere(bool overwrite);

private:
    bool attempt(const std::function<void()> &action);
    Step show(const std::optional<Archive::Loaded> &loaded);
    void adopt(const Record &record, qint64 position, const QByteArray &bytes);
    void forgetLoaded();

    const RecordLayout *m_layout;
    std::function<QString()> m_archivePath;
    Hooks m_hooks;
    Record m_record;
    std::optional<qint64> m_position;
    // The record as last read or written, to notice another copy's change before a save.
    std::optional<qint64> m_loadedPosition;
    QByteArray m_loadedBytes;
    // What the values being edited gave right after that read or write, to tell a change of the
    // user's.
    QByteArray m_shownBytes;
    std::optional<Record> m_pending; // waiting for the answer about another copy's change
    QString m_lastError;
};
