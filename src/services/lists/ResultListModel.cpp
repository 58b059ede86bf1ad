/*
 * Shows result lines in a QListView as one flat list and makes the view size every row from the
 * longest line. setLines replaces the lines inside a model reset and finds the widest row; the
 * delegate that showIn installs measures that row whatever row is asked for.
 */
#include "ResultListModel.h"

#include <QListView>
#include <QStyledItemDelegate>

namespace {

class WidestLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // With uniform item sizes the view asks for one size, so measuring the widest row gives
        // every row the full width; an empty or other model falls back on the asked row.
        const auto *model = qobject_cast<const ResultListModel *>(index.model());
        if (!model || model->rowCount() == 0)
            return QStyledItemDelegate::sizeHint(option, index);
        return QStyledItemDelegate::sizeHint(option, model->index(model->widestRow()));
    }
};

} // namespace

void ResultListModel::showIn(QListView *view)
{
    view->setModel(this);
    view->setUniformItemSizes(true);
    view->setTextElideMode(Qt::ElideNone);
    view->setItemDelegate(new WidestLineDelegate(view));
}

void ResultListModel::setLines(ListText::Lines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_widestRow = 0;
    // Byte lengths are compared and ties keep the earlier row: lengths 5, 9, 9 give row 1; an
    // empty list keeps 0.
    for (qsizetype i = 1; i < m_lines.size(); ++i) {
        if (m_lines.bytes(i).size() > m_lines.bytes(m_widestRow).size())
            m_widestRow = int(i);
    }
    endResetModel();
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lines.size())
        return {};
    return m_lines.text(index.row());
}
