/*
 * Implements the behaviour the contact cards share. addCommands builds the command bar and keeps
 * the archive kind that validateSave later reads for the repeated-identifier check, so it must run
 * before any save. Each check button trims the text of its field's line edit and passes it to the
 * matching check window. The File command opens the attachment editor from the first attachment
 * field.
 */
#include "ContactCard.h"

#include "checks/CheckWindows.h"
#include "core/TextField.h"
#include "services/ArchiveCommands.h"
#include "services/ArchiveKind.h"
#include "services/attachments/CardAttachments.h"
#include "services/lists/SummaryListServices.h"
#include "services/repeats/RepeatQuestion.h"
#include "shell/TMisc.h"

#include <QLineEdit>

ContactCard::ContactCard(const Config &config, const Fields &fields, const QString &attachmentMode,
                         QWidget *parent)
    : CardWindow(config, parent), m_fields(fields), m_attachmentMode(attachmentMode)
{
}

void ContactCard::addCommands(const ArchiveKind &kind, const QString &recallHint)
{
    // Kept for validateSave, so the kind must outlive the card.
    m_kind = &kind;
    addEditingCommands();
    addArchiveCommands(PreviewCommand::With, archiveActions(*this, kind));
    addCommand(standardCommand(CardCommand::File), [this] { cmdFileClick(); });
    // The kind's first summary list is used as the call-back list, so every kind passed here needs
    // at least one list.
    const SummaryList &recall = kind.lists.at(0);
    addCommand(
        {recall.command, QStringLiteral("view-list-details"), QStringLiteral("Da ricontattare"), recallHint},
        [this, &kind, &recall] { SummaryListCommands::open(*this, kind, recall); });
    addClosingCommands();
}

CommandSpec ContactCard::emailButton()
{
    return {QStringLiteral("btnEmail"), QStringLiteral("mail-send"), QStringLiteral("Scrivi"),
            QStringLiteral("Invia una e-mail all'indirizzo indicato.")};
}

QString ContactCard::trimmedText(int field) const
{
    // Assumes the control bound to the field is a QLineEdit.
    return TextField::trim(control<QLineEdit>(field)->text());
}

bool ContactCard::validateSave()
{
    const RepeatAnswer answer = confirmRepeats(*this, *m_kind, session().position(), buffer());
    // Only a Save answer lets the save go on; a failed archive read also shows the access message
    // and blocks it.
    if (answer == RepeatAnswer::ArchiveFail)
        showArchiveAccessMessage(CardOp::Save);
    return answer == RepeatAnswer::Save;
}

void ContactCard::btnEmailClick()
{
    TMisc::Open(TMisc::mailto(trimmedText(m_fields.email)));
}

void ContactCard::btnCodFiscClick()
{
    CheckWindows::openCodFiscOrPartitaIva(this, trimmedText(m_fields.codFisc));
}

void ContactCard::btnPartitaIvaClick()
{
    CheckWindows::openPartitaIva(this, trimmedText(m_fields.partitaIva));
}

void ContactCard::btnCartaClick()
{
    CheckWindows::openCarta(this, trimmedText(m_fields.carta));
}

void ContactCard::btnIbanClick()
{
    CheckWindows::openIban(this, trimmedText(m_fields.iban));
}

void ContactCard::cmdFileClick()
{
    editCardAttachments(*this, m_attachmentMode, m_fields.firstAttachment);
}
