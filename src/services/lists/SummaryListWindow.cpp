/*
 * Sets up RecordListDialog for one summary list. The constructor fixes the size, the print title
 * and the archive that double-click picks are reread from. opening refills the list from the
 * archive each time the window is shown, and pick runs the window modally and returns what was
 * picked.
 */
#include "SummaryListWindow.h"

#include "ResultsPanel.h"
#include "SummaryLists.h"
#include "core/ArchiveError.h"
#include "core/RecordLayout.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"
#include "shell/card/CardMessages.h"

#include <QLabel>

SummaryListWindow::SummaryListWindow(const SummaryList &list, const RecordLayout &layout,
                                     const QString &archivePath, QWidget *parent)
    : RecordListDialog({.window = list.window,
                        .caption = list.caption,
                        .size = QSize(1100, 620),
                        .printTitle = list.title,
                        .archivePath = archivePath,
                        .recordSize = layout.recordSize()},
                       parent),
      m_list(list), m_layout(layout), m_path(archivePath)
{
    // These lists say what they hold in their caption; they have no count line.
    resultsPanel()->countLabel()->hide();
}

QStringList SummaryListWindow::lines() const
{
    return resultsPanel()->texts();
}

void SummaryListWindow::opening()
{
    ResultsPanel *panel = resultsPanel();
    // Clears the lines left from an earlier opening before the read begins.
    panel->showLines({}, QString());
    ListText::Lines lines;
    bool complete = true;
    {
        const DialogParts::BusyCursor busy;
        try {
            SummaryLists::collectInto(m_list, m_layout, m_path, lines);
        } catch (const ArchiveError &) {
            // The lines read before the failure stay, as a partial list is still of use, but the
            // list says it is not all.
            complete = false;
        }
        // A partial list is sorted too; collect would have thrown before reaching its own sort.
        if (m_list.sorted)
            lines.sort();
    }
    panel->showLines(std::move(lines), QString());
    // Marks a partial list so that it is never printed as if it were whole.
    setComplete(complete);
    if (!complete)
        env().messages->show(this, MessageKind::Warning, CardMessages::incompleteList());
    panel->startKeywordSearch();
}

std::optional<Archive::Loaded> SummaryListWindow::pick(const SummaryList &list, const RecordLayout &layout,
                                                       const QString &archivePath, QWidget *parent)
{
    // The window lives on the stack; picked() is copied into the return value before the window is
    // destroyed.
    SummaryListWindow window(list, layout, archivePath, parent);
    window.exec();
    return window.picked();
}
