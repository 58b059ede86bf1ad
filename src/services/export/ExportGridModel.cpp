/*
 * Presents an ExportTable to a Qt view as a flat table: grid column 0 is each row's running
 * number, and grid column c shows table column c - 1. Reads go through the table's text, which
 * gives a grid edit when there is one and the decoded stored bytes otherwise. Writes reach the
 * table's setEdit only for cells that flags marks editable, and only when the text really changes;
 * each such write signals dataChanged for that one cell.
 */
#include "ExportGridModel.h"

ExportGridModel::ExportGridModel(ExportTable table, QObject *parent)
    : QAbstractTableModel(parent), m_table(std::move(table))
{
}

int ExportGridModel::rowCount(const QModelIndex &parent) const
{
    // A child index has no rows, so the view sees one flat level.
    return parent.isValid() ? 0 : int(m_table.rowCount());
}

int ExportGridModel::columnCount(const QModelIndex &parent) const
{
    // The extra column is the "N." column in front of the table's own columns.
    return parent.isValid() ? 0 : m_table.columnCount() + 1;
}

QVariant ExportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.column() == 0)
        return QString::number(m_table.number(index.row()));
    return m_table.text(index.row(), index.column() - 1);
}

bool ExportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags refuses column 0 and any non-editable column, so index.column() - 1 below is always a
    // valid table column.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    // Typing back the same text stores no edit, so isEdited stays false for that cell and no
    // signal is sent.
    if (text == m_table.text(index.row(), index.column() - 1))
        return false;
    m_table.setEdit(index.row(), index.column() - 1, text);
    // Both roles are named because data answers both from the same text.
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The table column is one less than the grid column, which skips "N.".
    if (index.isValid() && index.column() > 0 && m_table.columns()[index.column() - 1].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("N.");
    // The on-screen header, which the member may set apart from the header written to the file.
    return m_table.columns()[section - 1].gridHeader;
}
