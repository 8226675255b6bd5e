#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The one observable list of rows that lists show and screens fill. A row is
// a record (QVariantMap) read by column name, or an object such as a Node read
// by property name. Each column is a role of the same name; the role "record"
// gives the whole row, so a delegate's `record.title` works for both kinds.
// Role names are set explicitly or taken once, from the keys of the first row
// the collection holds. `count` notifies only when the number of rows changes.
class RowCollection : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(
        QStringList roleNames READ roleNameList WRITE setRoleNameList NOTIFY roleNamesChanged)

public:
    static inline const QByteArray RECORD_ROLE = QByteArrayLiteral("record");
    static constexpr int RecordRole = Qt::UserRole;

    explicit RowCollection(QObject *parent = nullptr);
    explicit RowCollection(const QVariantList &rows, QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    QVariantList rows() const { return m_rows; }

    // The row at index, or an invalid value outside the list.
    Q_INVOKABLE QVariant get(int index) const;
    // Replaces every row, as one change.
    Q_INVOKABLE void reset(const QVariantList &rows = QVariantList());
    // Brings the rows to the given ones without a reset, so views keep the
    // delegates of rows that stay: each changed row is replaced in place, and
    // rows past the common length are inserted or removed at the end. A
    // collection without rows or role names is reset instead.
    Q_INVOKABLE void update(const QVariantList &rows);
    // Rows appended before any role names are known come as one reset, since
    // they bring the names; later ones come as an insertion.
    Q_INVOKABLE void append(const QVariant &row);
    Q_INVOKABLE void appendRows(const QVariantList &rows);
    // Puts row in place of the one at index; false outside the list.
    Q_INVOKABLE bool replace(int index, const QVariant &row);
    // Outside the list nothing happens and the answer is false.
    Q_INVOKABLE bool removeAt(int index);
    // An empty collection stays as it is, unsignalled.
    Q_INVOKABLE void clear();

    QStringList roleNameList() const { return m_columns; }
    void setRoleNameList(const QStringList &columns);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = RecordRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A column of a row: the record's key or the object's property.
    static QVariant field(const QVariant &row, const QString &column);

signals:
    void countChanged();
    void roleNamesChanged();

private:
    void takeColumnsFrom(const QVariant &row);

    QVariantList m_rows;
    QStringList m_columns;
    bool m_explicitColumns = false;
};
