#pragma once

#include "services/lists/RecordListDialog.h"

// The search window of an archive (TfrmTrovaClienti, TfrmTrovaFornitori, ...), built from the
// archive's description: ten criteria on the first panel, the sorted result lines on the second.
// A double click reads the clicked record afresh at its own position and hands it back to the
// caller, which decides by its mode what to copy; two records with equal lines stay apart.
class TfrmTrova : public RecordListDialog
{
    Q_OBJECT
public:
    // `modeTag` is what the caller opens it for ("clienti", "preventivi", ...).
    TfrmTrova(const ArchiveKind &kind, const QString &archivePath, const QString &modeTag,
              QWidget *parent = nullptr);

    // Shows the window modally; the record chosen by a double click, or nothing.
    static std::optional<Archive::Loaded> pick(const ArchiveKind &kind, const QString &archivePath,
                                               const QString &modeTag, QWidget *parent);
};
