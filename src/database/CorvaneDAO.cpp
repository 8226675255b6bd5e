#include "CorvaneDAO.h"

#include "com/services/corvane/CorvaneService.h"

CorvaneDAO::CorvaneDAO(QObject *parent)
    : BaseDAO(parent)
    , m_service(new CorvaneService(this))
{
    // Results are matched against serviceEventResult when they arrive, so the
    // subclass may set it after this.
    listenTo(m_service);
}

void CorvaneDAO::listenersDestroy()
{
    BaseDAO::listenersDestroy();
    stopListening();
}

QString CorvaneDAO::pkColumnsAsParamPair() const
{
    if (pkColumns.size() < 2)
        return BaseDAO::pkColumnsAsParamPair();
    QStringList pairs;
    for (const QString &column : pkColumns)
        pairs.append(column + QStringLiteral(" IS :") + column);
    return pairs.join(QStringLiteral(" AND "));
}

void CorvaneDAO::applyParameters(const QString &kind, const QVariantMap &item)
{
    if (m_columnNames.isEmpty())
        m_columnNames = columns.split(QStringLiteral(", "));
    const bool allColumns = kind == DAOResult::CREATE || kind == DAOResult::UPDATE;
    const QVariantList values = columnValues(item);
    for (qsizetype i = 0; i < values.size() && i < m_columnNames.size(); ++i) {
        if (allColumns || pkColumns.contains(m_columnNames.at(i)))
            bind(m_columnNames.at(i), values.at(i));
    }
}

QVariant CorvaneDAO::orZero(const QVariant &value)
{
    const QVariant present = orNull(value);
    return present.isNull() ? QVariant(0) : present;
}
