#include "models/ObservableList.h"

ObservableList::ObservableList(QObject *parent)
    : QAbstractListModel(parent)
{
}

ObservableList::ObservableList(const QVariantList &items, QObject *parent)
    : QAbstractListModel(parent)
    , m_items(items)
{
}

int ObservableList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ObservableList::data(const QModelIndex &index, int role) const
{
    if (role != RecordRole || index.parent().isValid())
        return QVariant();
    return at(index.row());
}

QHash<int, QByteArray> ObservableList::roleNames() const
{
    return {{RecordRole, QByteArrayLiteral("record")}};
}

QVariant ObservableList::at(int index) const
{
    if (index < 0 || index >= count())
        return QVariant();
    return m_items.at(index);
}

void ObservableList::append(const QVariant &item)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(item);
    endInsertRows();
    emit countChanged();
}

void ObservableList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_items.removeAt(index);
    endRemoveRows();
    emit countChanged();
}

void ObservableList::clear()
{
    if (m_items.isEmpty())
        return;
    setItems({});
}

void ObservableList::setItems(const QVariantList &items)
{
    const int before = count();
    beginResetModel();
    m_items = items;
    endResetModel();
    if (count() != before)
        emit countChanged();
}
