#pragma once

#include <QDateTime>
#include <QString>

#include "database/Sqlite.h"

// The sync record of one resource key: its row in app_syncs says when the
// resource was last filled from the web and how many items that sync
// processed. Made by each data-access object, on the application's database.
class AppSyncHelper
{
public:
    // Reads the resource's row at once. Throws std::runtime_error when the
    // statement fails (not when there is no row).
    explicit AppSyncHelper(const QString &resource);
    AppSyncHelper(const AppSyncHelper &) = delete;
    AppSyncHelper &operator=(const AppSyncHelper &) = delete;

    QString resource() const { return m_resource; }

    // Minutes, with fraction, from dateUpdated() to Clock::now(); NaN when
    // the resource was never synced.
    double age() const;

    // The stored update date shifted back to local time; invalid when none.
    QDateTime dateUpdated() const;
    // Keeps date shifted from local time to UTC; writes nothing.
    void setDateUpdated(const QDateTime &date);

    // The stored row count; 0 when none is stored.
    int rowsProcessed() const { return m_rowsProcessed; }
    // Records a finished sync of n items now, replacing the resource's row.
    // Throws std::runtime_error when the write fails.
    void setRowsProcessed(int n);

    // Re-reads the resource's row; leaves everything as it was when there is none.
    void load();

    // Short relative age of dateUpdated(); "MM/dd/yy", or "h:mm a" for today.
    QString dateUpdatedAsRelativeString() const;
    QString dateUpdatedAsString() const;

private:
    void prepare(const QString &sql);
    void exec();
    [[noreturn]] void fail() const;

    QString m_resource;
    QDateTime m_storedDateUpdated;
    int m_rowsProcessed = 0;
    SqliteStatement m_statement;
};
