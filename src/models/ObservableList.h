#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// An ordered list of rows that views can watch: each item is a plain record
// (QVariantMap) or an object such as a Node. QML delegates read the item as
// `record` (or `modelData`): `record.title` works for both kinds.
class ObservableList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    explicit ObservableList(QObject *parent = nullptr);
    explicit ObservableList(const QVariantList &items, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = RecordRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_items.size()); }
    // The item at index; an invalid value outside the list.
    Q_INVOKABLE QVariant at(int index) const;
    QVariantList items() const { return m_items; }

    Q_INVOKABLE void append(const QVariant &item);
    // Outside the list nothing happens.
    Q_INVOKABLE void removeAt(int index);
    Q_INVOKABLE void clear();
    // Empties the list and fills it with items, as one change.
    Q_INVOKABLE void setItems(const QVariantList &items);

signals:
    void countChanged();

private:
    QVariantList m_items;
};
