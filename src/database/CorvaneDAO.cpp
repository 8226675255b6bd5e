#include "CorvaneDAO.h"

#include "com/services/corvane/CorvaneService.h"
#include "database/ColumnTable.h"

#include <algorithm>

CorvaneDAO::CorvaneDAO(QObject *parent) : BaseDAO(parent), m_service(new CorvaneService(this))
{
    // Results are matched against serviceEventResult when they arrive, so the
    // subclass may set it after this.
    listenTo(m_service);
    pageSizeKey = QStringLiteral("rpp");
    incFields = CorvaneService::INC_FIELDS;
    columnMapping = [this](const QVariantMap &item) { return columnValues(item); };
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

QVariantList CorvaneDAO::columnValues(const QVariantMap &item) const
{
    return columnTable ? columnTable->values(item) : QVariantList();
}

qsizetype CorvaneDAO::requiredKeyColumns() const
{
    // A row without its own id is not a record.
    return std::min<qsizetype>(pkColumns.size(), 1);
}
