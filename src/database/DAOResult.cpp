#include "DAOResult.h"

DAOResult::DAOResult(const QString &kind, const StatementResult &result)
    : rowsAffected(result.rowsAffected)
      // An item that changed nothing was still handled.
      ,
      rowsProcessed(result.rowsAffected != 0 ? result.rowsAffected : 1), m_lastResult(result)
{
    if (kind == CREATE)
        rowsCreated = result.rowsAffected;
    else if (kind == UPDATE)
        rowsUpdated = result.rowsAffected;
    else if (kind == DELETE)
        rowsDeleted = result.rowsAffected;
}

void DAOResult::merge(const DAOResult &other)
{
    rowsAffected += other.rowsAffected;
    rowsCreated += other.rowsCreated;
    rowsUpdated += other.rowsUpdated;
    rowsDeleted += other.rowsDeleted;
    rowsProcessed += other.rowsProcessed;
    m_lastResult = other.m_lastResult;
}
