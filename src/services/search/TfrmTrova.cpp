/*
 * Builds the search dialog from a kind's search description and runs it modally. The result list
 * comes from ListService::search over the given archive, and pick returns whatever the dialog
 * recorded as chosen.
 */
#include "TfrmTrova.h"

#include "core/RecordLayout.h"
#include "services/lists/ListService.h"

TfrmTrova::TfrmTrova(const ArchiveKind &kind, const QString &archivePath, const QString &modeTag,
                     QWidget *parent)
    : RecordListDialog({.window = kind.search.window,
                        .caption = kind.search.caption,
                        .size = QSize(1040, 660),
                        .modeTag = modeTag,
                        .criteria = &kind.search.criteria,
                        .search =
                            [&kind, archivePath](const std::vector<ListService::Criterion> &criteria) {
                                // The lambda holds `kind` by reference and the path by value, so
                                // the kind must outlive the dialog.
                                return ListService::search(kind, archivePath, criteria);
                            },
                        .countPrefix = kind.search.countPrefix,
                        .printTitle = kind.search.printTitle,
                        .archivePath = archivePath,
                        .recordSize = kind.layout->recordSize()},
                       parent)
{
}

std::optional<Archive::Loaded> TfrmTrova::pick(const ArchiveKind &kind, const QString &archivePath,
                                               const QString &modeTag, QWidget *parent)
{
    TfrmTrova window(kind, archivePath, modeTag, parent);
    // exec blocks until the dialog closes; picked() is read only afterwards and is empty when
    // nothing was chosen.
    window.exec();
    return window.picked();
}
