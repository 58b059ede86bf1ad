#pragma once

#include "RecordListDialog.h"

class RecordLayout;

// One window for every summary list (TfrmRicontatta, TfrmSottoscorta, TfrmSospesi, ...), configured
// by the list's description: it reads the archive each time it is shown, finds text in the list,
// prints it, and on a double click hands the clicked record back to the card that opened it.
class SummaryListWindow : public RecordListDialog
{
    Q_OBJECT
public:
    SummaryListWindow(const SummaryList &list, const RecordLayout &layout, const QString &archivePath,
                      QWidget *parent = nullptr);

    // Shows the window modally; the record chosen by a double click, or nothing.
    static std::optional<Archive::Loaded> pick(const SummaryList &list, const RecordLayout &layout,
                                               const QString &archivePath, QWidget *parent);

    QStringList lines() const;

protected:
    void opening() override;

private:
    const SummaryList &m_list;
    const RecordLayout &m_layout;
    QString m_path;
};
