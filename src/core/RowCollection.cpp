/*
 * Presents a list of variants as a flat Qt model whose roles are the rows' columns. Changes go
 * through reset(), update() or the single-row methods, which bracket each insertion, removal or
 * reset with the model's begin and end calls and emit countChanged after the rows are in their
 * final state. Role names come from setRoleNameList() or, once, from a first row by way of
 * takeColumnsFrom(); data() maps a role back to a column and reads it with field().
 */
#include "core/RowCollection.h"

#include <QMetaProperty>
#include <QObject>

namespace {

// Column i has the role FirstColumnRole + i: for columns "id" and "title", "title" is RecordRole +
// 2. data() and roleNames() both rely on this.
constexpr int FirstColumnRole = RowCollection::RecordRole + 1;

QObject *rowObject(const QVariant &row)
{
    return row.metaType().flags() & QMetaType::PointerToQObject ? row.value<QObject *>() : nullptr;
}

} // namespace

RowCollection::RowCollection(QObject *parent) : QAbstractListModel(parent) { }

RowCollection::RowCollection(const QVariantList &rows, QObject *parent)
    : QAbstractListModel(parent), m_rows(rows)
{
    if (!m_rows.isEmpty())
        takeColumnsFrom(m_rows.first());
}

QVariant RowCollection::get(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : QVariant();
}

void RowCollection::reset(const QVariantList &rows)
{
    const qsizetype before = m_rows.size();
    beginResetModel();
    m_rows = rows;
    // Names are taken inside the reset because views read roleNames() again when a model resets;
    // an insertion would not make them do so.
    if (!m_rows.isEmpty())
        takeColumnsFrom(m_rows.first());
    endResetModel();
    if (m_rows.size() != before)
        emit countChanged();
}

void RowCollection::update(const QVariantList &rows)
{
    if (m_rows.isEmpty() || m_columns.isEmpty()) {
        reset(rows);
        return;
    }
    const qsizetype before = m_rows.size();
    const qsizetype shared = qMin(before, rows.size());
    for (qsizetype i = 0; i < shared; ++i) {
        // Rows holding objects compare by pointer, so a property changed within the same object
        // brings no dataChanged from here.
        if (m_rows.at(i) == rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        const QModelIndex at = index(int(i));
        emit dataChanged(at, at);
    }
    if (rows.size() > before) {
        // Model ranges include their last row: growing from 3 rows to 5 announces 3 to 4, and
        // shrinking from 5 to 2 announces the removal of 2 to 4.
        beginInsertRows(QModelIndex(), int(before), int(rows.size() - 1));
        m_rows.append(rows.mid(before));
        endInsertRows();
    } else if (rows.size() < before) {
        beginRemoveRows(QModelIndex(), int(rows.size()), int(before - 1));
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    if (rows.size() != before)
        emit countChanged();
}

void RowCollection::clear()
{
    // The reset leaves the role names in place, so rows appended later come as an insertion.
    if (!m_rows.isEmpty())
        reset();
}

void RowCollection::append(const QVariant &row)
{
    appendRows({row});
}

void RowCollection::appendRows(const QVariantList &rows)
{
    if (rows.isEmpty())
        return;
    if (m_rows.isEmpty() && !m_explicitColumns && m_columns.isEmpty()) {
        reset(rows); // the first row may bring the role names
        return;
    }
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
    emit countChanged();
}

bool RowCollection::replace(int index, const QVariant &row)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    // The new row does not alter the role names, and the change is signalled even when the row is
    // equal to the old one.
    m_rows[index] = row;
    const QModelIndex at = this->index(index);
    emit dataChanged(at, at);
    return true;
}

bool RowCollection::removeAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.removeAt(index);
    endRemoveRows();
    emit countChanged();
    return true;
}

void RowCollection::setRoleNameList(const QStringList &columns)
{
    // Set before the comparison, so that even a list equal to the current one fixes the names
    // against later rows.
    m_explicitColumns = true;
    if (m_columns == columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
    emit roleNamesChanged();
}

int RowCollection::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowCollection::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const QVariant &row = m_rows.at(index.row());
    // No display text: a row is no text, and views read it by role name.
    if (role == RecordRole)
        return row;
    // Built-in roles such as Qt::DisplayRole lie below FirstColumnRole, give a negative column and
    // so an invalid value.
    const int column = role - FirstColumnRole;
    if (column < 0 || column >= m_columns.size())
        return QVariant();
    return field(row, m_columns.at(column));
}

QHash<int, QByteArray> RowCollection::roleNames() const
{
    QHash<int, QByteArray> names{{RecordRole, RECORD_ROLE}};
    for (int i = 0; i < m_columns.size(); ++i)
        names.insert(FirstColumnRole + i, m_columns.at(i).toUtf8());
    return names;
}

QVariant RowCollection::field(const QVariant &row, const QString &column)
{
    if (QObject *object = rowObject(row))
        return object->property(column.toUtf8().constData());
    return row.toMap().value(column);
}

// Only one row is looked at: a key that appears first in a later row gets no role and is reached
// through "record". A row without usable columns leaves the names open for the next reset.
void RowCollection::takeColumnsFrom(const QVariant &row)
{
    if (m_explicitColumns || !m_columns.isEmpty())
        return;
    QStringList columns;
    if (QObject *object = rowObject(row)) {
        const QMetaObject *meta = object->metaObject();
        // Starting past QObject's own properties leaves out objectName.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
            columns << QString::fromLatin1(meta->property(i).name());
    } else {
        columns = row.toMap().keys();
    }
    // A column named like the whole-row role would put the same name on two roles.
    columns.removeAll(QString::fromLatin1(RECORD_ROLE));
    if (columns.isEmpty())
        return;
    m_columns = columns;
    emit roleNamesChanged();
}
