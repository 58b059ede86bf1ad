/*
 * Runs the calendar export from the deadlines' start panel. It checks the typed year, asks
 * FilePresence whether that year's file exists, gets the installation identifier, writes the
 * calendar through CalendarExport::writeYear, warns about records left out, and offers to open the
 * result. Each failure shows exactly one warning and returns false. A missing year file is
 * reported as "nothing to export" rather than as a failed write.
 */
#include "CalendarExportAction.h"

#include "CalendarExport.h"
#include "ScadenzarioRules.h"
#include "core/FilePresence.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"

#include <QDir>

namespace {

using DialogParts::BusyCursor;

QString notWritten(const QString &name)
{
    // Every failure message except the missing-archive one starts with this text. It tells the
    // user that the earlier calendar file, if any, is untouched.
    return QStringLiteral("Attenzione: non è stato possibile esportare il calendario nel file %1.\n\r\n\r"
                          "Il file precedente, se presente, non è stato modificato.")
        .arg(name);
}

// One warning for what the calendar leaves out, or an empty text.
QString leftOut(const CalendarFile::Outcome &outcome)
{
    // For example, skipped 3 and withoutNotice 1 give "Attenzione: 3 schede … leggibile; una
    // scadenza … leggibili." When both counts are zero, the result is the empty text.
    QStringList parts;
    if (outcome.skipped == 1)
        parts << QStringLiteral(
            "una scheda non è stata esportata perché la sua data o la sua ora non è leggibile");
    else if (outcome.skipped > 1)
        parts << QStringLiteral("%1 schede non sono state esportate perché la loro data o la loro ora non è "
                                "leggibile")
                     .arg(outcome.skipped);
    if (outcome.withoutNotice == 1)
        parts << QStringLiteral(
            "una scadenza è stata esportata senza promemoria perché i giorni di preavviso "
            "non sono leggibili");
    else if (outcome.withoutNotice > 1)
        parts << QStringLiteral(
                     "%1 scadenze sono state esportate senza promemoria perché i giorni di preavviso "
                     "non sono leggibili")
                     .arg(outcome.withoutNotice);
    if (parts.isEmpty())
        return {};
    return QStringLiteral("Attenzione: ") + parts.join(QStringLiteral("; ")) + QStringLiteral(".");
}

} // namespace

bool exportCalendar(QWidget *parent, const QString &yearText)
{
    MessageService *messages = env().messages;
    // Surrounding blanks are dropped, so " 2024 " is accepted the same as "2024".
    const QString year = yearText.trimmed();
    if (!ScadenzarioRules::isYear(year)) {
        messages->show(parent, MessageKind::Warning, ScadenzarioRules::yearWarning());
        return false;
    }
    const QDir folder(env().programFolder);
    const QString archive = folder.filePath(ScadenzarioRules::fileName(year));
    const QString name = CalendarExport::fileName(year.toInt());
    // Only a year file missing from a folder that is there has no deadlines yet; one that cannot
    // be looked at (the folder gone, a file where the folder should be) is a failure.
    const FilePresence::Look found = FilePresence::look(archive);
    // The reason from FilePresence is appended so the user sees why the file could not be looked
    // at.
    if (found.state == FilePresence::State::Unknown) {
        messages->show(
            parent, MessageKind::Warning,
            notWritten(name) +
                QStringLiteral("\n\r\n\rL'archivio delle scadenze dell'anno %1 non è leggibile: %2.")
                    .arg(year, found.why()));
        return false;
    }
    // This is not treated as a failed write. The message says no deadlines exist yet, without the
    // "not exported" text.
    if (found.state == FilePresence::State::Missing) {
        messages->show(parent, MessageKind::Warning,
                       QStringLiteral("Attenzione: l'archivio delle scadenze dell'anno %1 non esiste ancora; "
                                      "non c'è nessuna scadenza da esportare.")
                           .arg(year));
        return false;
    }

    CalendarExport::Result result;
    {
        // The busy cursor lives only for this block, so it is gone before the result messages and
        // the question below. The Taccuino.ini warning is still shown under it.
        BusyCursor busy;
        const CalendarExport::Identity id = CalendarExport::installationId(folder.path());
        if (!id.error.isEmpty()) {
            messages->show(parent, MessageKind::Warning,
                           notWritten(name) +
                               QStringLiteral("\n\r\n\rIl file Taccuino.ini, che conserva il codice "
                                              "di questa installazione, non è leggibile o "
                                              "non può essere aggiornato."));
            return false;
        }
        // One clock reading serves as both the export stamp and today's date, so the two cannot
        // fall on different days.
        const QDateTime now = clockNow();
        result =
            CalendarExport::writeYear(archive, {year.toInt(), id.id, now, now.date()}, folder.filePath(name));
    }
    // Only the generic message is shown. result.error is not put into the text.
    if (!result.ok) {
        messages->show(parent, MessageKind::Warning, notWritten(name));
        return false;
    }
    // The left-out warning comes before the question, and only after the file was written.
    if (const QString warning = leftOut(result.outcome); !warning.isEmpty())
        messages->show(parent, MessageKind::Warning, warning);
    if (messages->ask(parent,
                      QStringLiteral("Il calendario delle scadenze è stato esportato con successo nel "
                                     "file %1.\r\n\r\nSi vuole aprire il file?")
                          .arg(name)))
        env().shell->open(u'"' + folder.filePath(name) + u'"');
    // True means the file was written, whether or not the user chose to open it.
    return true;
}
