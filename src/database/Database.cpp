#include "database/Database.h"

#include "platform/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace {
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// A local cache's journal: the write-ahead log, synced at checkpoints only.
// A commit then never waits for the disk, and a process killed mid-sync
// still reopens with its last committed answer whole (only the last commits
// before a power loss can go). A file that cannot take it stays as it is.
void useWriteAheadLog(const QSqlDatabase &db)
{
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA main.journal_mode = WAL"));
    pragma.exec(QStringLiteral("PRAGMA main.synchronous = NORMAL"));
}

// The log and its index beside a database file go with it: a log left over
// would be read into the file that takes the old one's place.
const char *const kSidecars[] = {"-wal", "-shm"};
}

Database::Database(QObject *parent)
    : Database(QString::fromLatin1(CONNECTION_NAME), parent)
{
}

Database::Database(const QString &connectionName, QObject *parent)
    : QObject(parent)
    , m_connectionName(connectionName)
{
    if (!QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::conn() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::init(const QString &fileName, const QString &sourcePath, const QString &version)
{
    close();
    m_file = FileSystem::localFilePath(fileName);
    bool reseed = false;

    if (QFileInfo::exists(m_file)) {
        open(m_file);
        schemaLoad();
        if (isDamaged(sourcePath)) {
            // Kept for whoever wants to look at it; the reader goes on with
            // the packaged content rather than with nothing at all.
            close();
            keepDamagedAside(m_file);
            reseed = true;
        } else if (!versionCheck(version)) {
            close();
            removeFile(m_file);
            reseed = true;
        } else {
            useWriteAheadLog(conn());
        }
    } else {
        reseed = true;
    }

    if (reseed) {
        // An iPhone keeps the file under the user's caches; a copy left in
        // private storage by an older install goes with the old data.
        if (FileSystem::localFilesInUserCaches()) {
            const QString stale = FileSystem::storagePath(fileName);
            if (QFileInfo::exists(stale))
                removeFile(stale);
        }
        removeFile(m_file); // a log left beside a deleted file goes too
        copySeed(FileSystem::packagedPath(sourcePath), m_file);
        open(m_file);
        useWriteAheadLog(conn());
    }
}

void Database::schemaLoad()
{
    m_schema.reset();
    QSqlQuery query(conn());
    if (!query.prepare(QStringLiteral(
            "SELECT name FROM main.sqlite_master WHERE type = :type ORDER BY name")))
        return;
    query.bindValue(QStringLiteral(":type"), QStringLiteral("table"));
    if (!query.exec())
        return;
    QStringList tables;
    while (query.next())
        tables.append(query.value(0).toString());
    // A file without tables has no schema to speak of.
    if (!tables.isEmpty())
        m_schema = tables;
}

bool Database::isDamaged(const QString &sourcePath)
{
    // Random bytes, a foreign header or an empty file: no table list at all.
    if (!m_schema)
        return true;
    // A cut-off file may still list its tables from the first page.
    QSqlQuery check(conn());
    if (!check.exec(QStringLiteral("PRAGMA main.quick_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok"))
        return true;
    check.finish();
    // Tables the reader needs are gone. A file without the version table
    // is an old one, replaced without keeping it.
    if (!tableExists(QStringLiteral("app_versions")))
        return false;
    const QStringList needed = seedTables(FileSystem::packagedPath(sourcePath));
    return std::any_of(needed.cbegin(), needed.cend(),
                       [this](const QString &table) { return !tableExists(table); });
}

QStringList Database::seedTables(const QString &source) const
{
    // SQLite cannot open a compiled-in resource: the list is read from a copy.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("seed.db"));
    if (!dir.isValid() || !QFile::copy(source, copy))
        return {};
    QStringList tables;
    const QString name = m_connectionName + QStringLiteral("-seed");
    {
        QSqlDatabase seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        seed.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        seed.setDatabaseName(copy);
        if (seed.open()) {
            QSqlQuery query(seed);
            if (query.exec(QStringLiteral(
                    "SELECT name FROM main.sqlite_master WHERE type = 'table'"))) {
                while (query.next())
                    tables.append(query.value(0).toString());
            }
        }
        seed.close();
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
}

void Database::keepDamagedAside(const QString &path)
{
    const QString aside = FileSystem::keepAside(path, QString::fromLatin1(DAMAGED_SUFFIX));
    if (aside.isEmpty())
        fail(QStringLiteral("Cannot move the damaged database %1 aside").arg(path));
    QFile::remove(path);
    // A journal left beside the old file would be played into the fresh copy.
    for (const char *companion : {"-journal", "-wal", "-shm"}) {
        const QString file = path + QLatin1String(companion);
        if (QFileInfo::exists(file) && !QFile::rename(file, aside + QLatin1String(companion)))
            removeFile(file);
    }
}

bool Database::tableExists(const QString &name) const
{
    return m_schema && m_schema->contains(name, Qt::CaseSensitive);
}

bool Database::versionCheck(const QString &version)
{
    if (!tableExists(QStringLiteral("app_versions")))
        return false;
    m_statement.finish();
    if (!m_statement.prepare(
            QStringLiteral("SELECT * FROM main.app_versions WHERE version = :version")))
        return false;
    m_statement.bindValue(QStringLiteral(":version"), version);
    const bool found = m_statement.exec() && m_statement.next();
    m_statement.finish();
    return found;
}

void Database::open(const QString &path)
{
    // QSQLITE would create a missing file; "mode=rw" makes the open fail instead.
    if (!QFileInfo(path).isFile())
        fail(QStringLiteral("No database file at %1").arg(path));
    QSqlDatabase db = conn();
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
                           .toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=rw"));
    if (!db.open()) {
        const QString error = db.lastError().text();
        db.close();
        fail(QStringLiteral("Cannot open the database %1: %2").arg(path, error));
    }
    m_statement = QSqlQuery(db);
}

void Database::close()
{
    m_statement = QSqlQuery();
    m_schema.reset();
    QSqlDatabase db = conn();
    if (db.isOpen())
        db.close();
}

void Database::removeFile(const QString &path)
{
    QFile file(path);
    if (!file.remove() && file.exists())
        fail(QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString()));
    for (const char *suffix : kSidecars) {
        QFile sidecar(path + QLatin1String(suffix));
        if (!sidecar.remove() && sidecar.exists())
            fail(QStringLiteral("Cannot delete %1: %2")
                     .arg(sidecar.fileName(), sidecar.errorString()));
    }
}

void Database::copySeed(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read the packaged database %1: %2")
                 .arg(source, in.errorString()));
    QDir().mkpath(QFileInfo(destination).absolutePath());
    // Written aside and renamed, so a failed copy never leaves a partial file
    // that the next start would take for a database.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Cannot write %1: %2").arg(destination, out.errorString()));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            fail(QStringLiteral("Cannot copy the packaged database to %1: %2")
                     .arg(destination, out.errorString()));
    }
    if (!out.commit())
        fail(QStringLiteral("Cannot write %1: %2").arg(destination, out.errorString()));
    // Packaged files are read-only; the copy must take writes.
    QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::ReadOwner
                                           | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser);
}

QVariant Database::toStoredDate(const QDateTime &date)
{
    if (!date.isValid())
        return QVariant();
    return date.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime Database::fromStoredDate(const QVariant &stored)
{
    if (stored.isNull())
        return QDateTime();
    if (stored.metaType().id() == QMetaType::QDateTime)
        return stored.toDateTime().toLocalTime();
    const QString text = stored.toString().trimmed();
    if (text.isEmpty())
        return QDateTime();
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date.isValid() ? date.toLocalTime() : QDateTime();
}
