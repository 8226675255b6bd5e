#pragma once

#include "TestStorage.h"

#include "database/Database.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QFile>
#include <QString>
#include <QVariant>

// What the database file tests share: the file's name and seed, reading a
// file whole, one statement run, and a reader's first start.
namespace DatabaseFiles {

inline const QString DB_FILE = QStringLiteral("local.db");
inline const QString DB_SOURCE = QStringLiteral("assets/database/base.db");
inline const QString SEED = QStringLiteral(":/assets/database/base.db");

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one statement with named values; answers the first column of every row.
inline QVariantList run(SqliteConnection &db, const QString &sql, const QVariantMap &values = {})
{
    SqliteStatement query(db);
    if (!query.prepare(sql))
        qFatal("prepare failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec())
        qFatal("exec failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    QVariantList column;
    while (query.next())
        column.append(query.value(0));
    return column;
}

// A reader's first start: fresh storage, the seed copied and opened.
struct FirstStart
{
    FirstStart() { db.init(DB_FILE, DB_SOURCE, AppUtil::version()); }

    TestStorage storage;
    Database db;
};

} // namespace DatabaseFiles
