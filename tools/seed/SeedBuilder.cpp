#include "SeedBuilder.h"

#include "core/AppContext.h"
#include "core/FileSystem.h"
#include "database/Database.h"

#include "database/Sqlite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

void run(SqliteStatement &query, const QString &sql)
{
    if (!query.prepare(sql) || !query.exec())
        fail(QStringLiteral("%1\n  in: %2").arg(query.lastError().text(), sql));
}
} // namespace

SeedBuilder::SeedBuilder(const QString &outputPath, const QString &version)
    : m_outputPath(QFileInfo(outputPath).absoluteFilePath()),
      m_partPath(m_outputPath + QStringLiteral(".part")), m_version(version)
{
    if (m_version.isEmpty())
        fail(QStringLiteral("The build has no version number to record."));
}

SeedBuilder::~SeedBuilder()
{
    if (m_finished)
        return;
    AppContext::instance()->db()->conn().close();
    QFile::remove(m_partPath);
}

QStringList SeedBuilder::statements(const QString &sql)
{
    QString text = sql;
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList result;
    // A trigger's body holds statements of its own: a piece ends a statement
    // only where SQLite takes the text so far for a whole one.
    QString statement;
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        statement += piece;
        if (statement.trimmed().isEmpty()) {
            statement.clear();
            continue;
        }
        if (!sqlite3_complete((statement + QLatin1Char(';')).toUtf8().constData())) {
            statement += QLatin1Char(';');
            continue;
        }
        result.append(statement.trimmed());
        statement.clear();
    }
    if (!statement.trimmed().isEmpty())
        result.append(statement.trimmed());
    return result;
}

void SeedBuilder::createSchema(const QString &schemaFile)
{
    QFile file(schemaFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("Cannot read %1: %2").arg(schemaFile, file.errorString()));
    const QStringList sql = statements(QString::fromUtf8(file.readAll()));

    QDir().mkpath(QFileInfo(m_partPath).absolutePath());
    if (QFile::exists(m_partPath) && !QFile::remove(m_partPath))
        fail(QStringLiteral("Cannot replace %1").arg(m_partPath));
    {
        // The reader's connection never creates files, so the new file is
        // made on a connection of its own.
        SqliteConnection db;
        if (!db.openOrCreate(m_partPath))
            fail(QStringLiteral("Cannot create %1: %2").arg(m_partPath, db.lastError().text()));
        db.transaction();
        SqliteStatement query(db);
        for (const QString &statement : sql)
            run(query, statement);
        if (!query.prepare(
                QStringLiteral("INSERT INTO main.app_versions (version) VALUES (:version)")))
            fail(query.lastError().text());
        query.bindValue(QStringLiteral(":version"), m_version);
        if (!query.exec())
            fail(query.lastError().text());
        query.finish();
        if (!db.commit())
            fail(db.lastError().text());
    }
}

void SeedBuilder::open()
{
    const QFileInfo part(m_partPath);
    FileSystem::setStorageDirectory(part.absolutePath());
    Database *db = AppContext::instance()->db();
    // A file the version test refused would be replaced from the packaged
    // seed, which the tool does not have: init then throws.
    db->init(part.fileName(), QStringLiteral("assets/database/base.db"), m_version);
    if (!db->tableExists(QStringLiteral("app_versions")))
        fail(QStringLiteral("%1 has no version table").arg(m_partPath));
}

void SeedBuilder::finish()
{
    SqliteConnection &conn = AppContext::instance()->db()->conn();
    {
        SqliteStatement query(conn);
        // The reader opens its copy with a write-ahead log; the packaged file
        // itself is one plain file with a rollback journal.
        run(query, QStringLiteral("PRAGMA main.journal_mode = DELETE"));
        run(query, QStringLiteral("VACUUM"));
    }
    conn.close();
    if (QFile::exists(m_outputPath) && !QFile::remove(m_outputPath))
        fail(QStringLiteral("Cannot replace %1").arg(m_outputPath));
    if (!QFile::rename(m_partPath, m_outputPath))
        fail(QStringLiteral("Cannot move %1 to %2").arg(m_partPath, m_outputPath));
    m_finished = true;
}
