#pragma once

#include "core/ListLines.h"

#include <QAbstractListModel>

class QListView;

// The lines of a result list, each with the position of the record it was built from, for a
// QListView with uniform item sizes: a hundred thousand lines cost one vector, not one item each.
class ResultListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows the lines in `view`, one row measured for all, every line whole: the row measured is
    // the longest, so no line is cut with "…" and the scroll bar reaches the end of each.
    void showIn(QListView *view);

    void setLines(ListText::Lines lines);
    // The row of the longest line (the lists use a fixed-pitch font); 0 for an empty list.
    int widestRow() const { return m_widestRow; }
    const ListText::Lines &lines() const { return m_lines; }
    ListText::Line line(int row) const { return m_lines.at(row); }
    QStringList texts() const { return m_lines.texts(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ListText::Lines m_lines;
    int m_widestRow = 0;
};
