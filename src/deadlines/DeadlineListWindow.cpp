#include "DeadlineListWindow.h"

#include "platform/Platform.h"
#include "services/export/ExportWindow.h"
#include "shell/card/CardMessages.h"

#include <QApplication>
#include <QTableView>

namespace DeadlineListWindow {

std::unique_ptr<ExportWindow> create(QWidget *parent, DeadlineLists::List list, const QDate &date)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DeadlineLists::Rows rows =
        DeadlineLists::build(list, date, DeadlineLists::files(list, date, env().programFolder));
    QApplication::restoreOverrideCursor();

    auto window = std::make_unique<ExportWindow>(DeadlineLists::member(list), std::move(rows.table), parent);
    window->setWindowTitle(DeadlineLists::caption(list, date));
    // These lists are short: the columns get their full widths.
    const QList<int> widths = DeadlineLists::gridWidths(list);
    for (int c = 0; c < widths.size(); ++c)
        window->grid()->setColumnWidth(c, widths[c]);
    // A file that could not be read whole: the rows read stay, and the window says they are not all.
    if (!rows.error.isEmpty())
        window->setIncomplete();
    return window;
}

void open(QWidget *parent, DeadlineLists::List list, const QDate &date)
{
    const std::unique_ptr<ExportWindow> window = create(parent, list, date);
    if (window->isIncomplete())
        env().messages->show(parent, MessageKind::Warning, CardMessages::incompleteList());
    window->exec();
}

} // namespace DeadlineListWindow
