#include "database/AppSyncHelper.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "database/Database.h"
#include "utils/DateUtil.h"

#include <QVariant>

#include <limits>
#include <stdexcept>

AppSyncHelper::AppSyncHelper(const QString &resource)
    : m_resource(resource), m_statement(AppContext::instance()->db()->conn())
{
    load();
}

double AppSyncHelper::age() const
{
    const QDateTime updated = dateUpdated();
    if (!updated.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return double(updated.msecsTo(Clock::now())) / 60000.0;
}

QDateTime AppSyncHelper::dateUpdated() const
{
    // DateUtil reads a missing date as now; none must stay none.
    return m_storedDateUpdated.isValid() ? DateUtil::utcToLocal(m_storedDateUpdated) : QDateTime();
}

void AppSyncHelper::setDateUpdated(const QDateTime &date)
{
    m_storedDateUpdated = DateUtil::localToUTC(date);
}

void AppSyncHelper::setRowsProcessed(int n)
{
    m_rowsProcessed = n;
    setDateUpdated(Clock::now());
    prepare(QStringLiteral("INSERT OR REPLACE INTO main.app_syncs VALUES (:date_updated, "
                           ":resource, :rows_processed)"));
    m_statement.bindValue(QStringLiteral(":date_updated"),
                          Database::toStoredDate(m_storedDateUpdated));
    m_statement.bindValue(QStringLiteral(":resource"), m_resource);
    m_statement.bindValue(QStringLiteral(":rows_processed"), n);
    exec();
    m_statement.finish();
}

void AppSyncHelper::load()
{
    prepare(QStringLiteral(
        "SELECT date_updated, rows_processed FROM main.app_syncs WHERE resource = :resource"));
    m_statement.bindValue(QStringLiteral(":resource"), m_resource);
    exec();
    if (m_statement.next()) {
        m_storedDateUpdated = Database::fromStoredDate(m_statement.value(0));
        m_rowsProcessed = m_statement.value(1).toInt();
    }
    m_statement.finish();
}

void AppSyncHelper::prepare(const QString &sql)
{
    // Kept prepared while the text is the same and the connection it was
    // prepared on is still open.
    if (m_statement.isPrepared() && m_statement.text() == sql) {
        m_statement.finish();
        return;
    }
    if (!m_statement.prepare(sql))
        fail();
}

void AppSyncHelper::exec()
{
    if (!m_statement.exec())
        fail();
}

void AppSyncHelper::fail() const
{
    throw std::runtime_error(QStringLiteral("Sync record of %1: %2")
                                 .arg(m_resource, m_statement.lastError().text())
                                 .toStdString());
}

QString AppSyncHelper::dateUpdatedAsRelativeString() const
{
    return DateUtil::dateTimeRelative(dateUpdated());
}

QString AppSyncHelper::dateUpdatedAsString() const
{
    const QDateTime updated = dateUpdated();
    if (DateUtil::dateFormat(updated) == DateUtil::dateFormat(Clock::now()))
        return DateUtil::timeFormat(updated);
    return DateUtil::dateFormat(updated);
}
