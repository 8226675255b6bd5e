#include "database/Database.h"

#include "core/FileSystem.h"
#include "utils/Logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace {
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// A folder that is there but takes no writes (a read-only disk); one not
// made yet is made by the seed copy.
bool inReadOnlyFolder(const QString &file)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    return folder.isDir() && !folder.isWritable();
}

[[noreturn]] void failReadOnly(const QString &file, const QString &what)
{
    fail(QStringLiteral("The folder of the database %1 is read-only: %2").arg(file, what));
}

// A local cache's journal: the write-ahead log, synced at checkpoints only.
// A commit then never waits for the disk, and a process killed mid-sync
// still reopens with its last committed answer whole (only the last commits
// before a power loss can go). A file that cannot take it stays as it is.
void useWriteAheadLog(SqliteConnection &db)
{
    SqliteStatement pragma(db);
    pragma.exec(QStringLiteral("PRAGMA main.journal_mode = WAL"));
    pragma.exec(QStringLiteral("PRAGMA main.synchronous = NORMAL"));
}

// The journals beside a database file go with it: one left over would be
// played into the file that takes the old one's place. Its mark goes too.
const char *const kCompanions[] = {"-wal", "-shm", "-journal", Database::SUSPECT_SUFFIX};

const char *const kKnownTables[] = {"app_versions",
                                    "app_syncs",
                                    "posts",
                                    "posts_and_features",
                                    "posts_and_labels",
                                    "posts_by_label",
                                    "pages",
                                    "pages_and_post_types",
                                    "teachers",
                                    "types",
                                    "blocks",
                                    "labels",
                                    "images",
                                    "flickr_photos",
                                    "youtube_playlists",
                                    "youtube_videos",
                                    "tweets"};

QVariant firstValue(SqliteConnection &db, const QString &sql)
{
    SqliteStatement query(db);
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}
} // namespace

Database::Database(QObject *parent) : QObject(parent) { }

Database::~Database()
{
    close();
}

void Database::init(const QString &fileName, const QString &sourcePath, const QString &version)
{
    close();
    // The checks below speak for themselves; what they meet marks nothing.
    m_connection.setDamageHandler(nullptr);
    m_readOnly = false;
    m_marked = false;
    m_file = FileSystem::localFilePath(fileName);
    const QString mark = m_file + QLatin1String(SUSPECT_SUFFIX);
    const bool marked = QFileInfo::exists(mark);
    const QFileInfo found(m_file);
    bool reseed = false;

    if (found.exists() && !found.isFile()) {
        // A folder where the file belongs would fail every start.
        keepDamagedAside(m_file);
        reseed = true;
    } else if (found.exists()) {
        open(m_file);
        schemaLoad();
        const bool damaged = isDamaged(sourcePath, version, marked);
        const bool current = !damaged && versionCheck(version);
        // A marked file of this version whose tables are shaped otherwise
        // failed this build's statements.
        if (damaged || (current && marked && !hasSeedColumns(sourcePath))) {
            // Kept for whoever wants to look at it; the reader goes on with
            // the packaged content rather than with nothing at all.
            close();
            keepDamagedAside(m_file);
            reseed = true;
        } else if (!current) {
            close();
            if (m_readOnly)
                failReadOnly(m_file, QStringLiteral("the outdated file cannot be replaced"));
            removeFile(m_file);
            reseed = true;
        } else if (!m_readOnly) {
            useWriteAheadLog(m_connection);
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
        useWriteAheadLog(m_connection);
    }

    // The file now in use passed the checks the mark asked for.
    if (marked && !m_readOnly)
        QFile::remove(mark);
    if (m_readOnly)
        qCWarning(lcDatabase).noquote()
            << QStringLiteral("The folder of the database %1 is read-only: its content is "
                              "shown, and nothing is stored")
                   .arg(m_file);
    m_connection.setDamageHandler([this](const SqliteError &error) { markSuspect(error); });
}

void Database::markSuspect(const SqliteError &error)
{
    if (m_marked || m_readOnly)
        return;
    m_marked = true;
    qCWarning(lcDatabase).noquote()
        << QStringLiteral("The database %1 is damaged (%2); the next start checks it")
               .arg(m_file, error.text());
    // Its being there is the mark; the words are for whoever looks. A full
    // disk may take the name and not the words.
    QFile file(m_file + QLatin1String(SUSPECT_SUFFIX));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(error.text().toUtf8() + '\n');
}

void Database::schemaLoad()
{
    m_schema.reset();
    SqliteStatement query(m_connection);
    if (!query.prepare(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = :type ORDER BY name")))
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

bool Database::looksWhole()
{
    // Every table is there, the version table answers, and the file holds
    // every page its header counts (a cut-off file may still list its tables
    // from the first page). A log not yet checkpointed can hold pages the
    // file lacks; the deep check then decides.
    if (!std::all_of(std::begin(kKnownTables), std::end(kKnownTables),
                     [this](const char *table) { return tableExists(QLatin1String(table)); }))
        return false;
    if (!firstValue(m_connection, QStringLiteral("SELECT count(*) FROM main.app_versions"))
             .isValid())
        return false;
    const qint64 pages =
        firstValue(m_connection, QStringLiteral("PRAGMA main.page_count")).toLongLong();
    const qint64 pageSize =
        firstValue(m_connection, QStringLiteral("PRAGMA main.page_size")).toLongLong();
    return pages > 0 && pageSize > 0 && QFileInfo(m_file).size() >= pages * pageSize;
}

bool Database::isDamaged(const QString &sourcePath, const QString &version, bool marked)
{
    // Random bytes, a foreign header or an empty file: no table list at all.
    if (!m_schema)
        return true;
    // Damaged pages inside a whole file show only to the deep check.
    if (!marked && looksWhole())
        return false;
    if (firstValue(m_connection, QStringLiteral("PRAGMA main.quick_check")).toString()
        != QLatin1String("ok"))
        return true;
    // Tables the reader needs are gone. A file without the version table,
    // or of another version (which may lack tables added since), is an old
    // one, replaced without keeping it.
    if (!tableExists(QStringLiteral("app_versions")) || !versionCheck(version))
        return false;
    const QStringList needed = seedTables(FileSystem::packagedPath(sourcePath)).keys();
    return std::any_of(needed.cbegin(), needed.cend(),
                       [this](const QString &table) { return !tableExists(table); });
}

bool Database::hasSeedColumns(const QString &sourcePath)
{
    const QMap<QString, QStringList> seed = seedTables(FileSystem::packagedPath(sourcePath));
    for (auto it = seed.cbegin(); it != seed.cend(); ++it) {
        if (columnsOf(m_connection, it.key()) != it.value())
            return false;
    }
    return true;
}

QMap<QString, QStringList> Database::seedTables(const QString &source)
{
    // SQLite cannot open a compiled-in resource: the list is read from a copy.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("seed.db"));
    if (!dir.isValid() || !QFile::copy(source, copy))
        return {};
    QMap<QString, QStringList> tables;
    SqliteConnection seed;
    if (seed.open(copy, true)) {
        SqliteStatement query(seed);
        if (query.exec(
                QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"))) {
            while (query.next())
                tables.insert(query.value(0).toString(), QStringList());
        }
        for (auto it = tables.begin(); it != tables.end(); ++it)
            it.value() = columnsOf(seed, it.key());
    }
    return tables;
}

QStringList Database::columnsOf(SqliteConnection &db, const QString &table)
{
    SqliteStatement query(db);
    QStringList columns;
    if (!query.prepare(
            QStringLiteral("SELECT name FROM pragma_table_info(:table, 'main') ORDER BY cid")))
        return columns;
    query.bindValue(QStringLiteral(":table"), table);
    if (query.exec()) {
        while (query.next())
            columns.append(query.value(0).toString());
    }
    return columns;
}

void Database::keepDamagedAside(const QString &path)
{
    if (inReadOnlyFolder(path))
        failReadOnly(path, QStringLiteral("the damaged file cannot be moved aside"));
    const QString aside = FileSystem::keepAside(path, QString::fromLatin1(DAMAGED_SUFFIX));
    if (aside.isEmpty())
        fail(QStringLiteral("Cannot move the damaged database %1 aside").arg(path));
    QFile::remove(path);
    // A journal left beside the old file would be played into the fresh copy.
    for (const char *companion : kCompanions) {
        const QString file = path + QLatin1String(companion);
        if (QFileInfo::exists(file) && !QFile::rename(file, aside + QLatin1String(companion)))
            removeFile(file);
    }
}

QStringList Database::knownTables()
{
    QStringList tables;
    for (const char *table : kKnownTables)
        tables.append(QLatin1String(table));
    return tables;
}

bool Database::tableExists(const QString &name) const
{
    return m_schema && m_schema->contains(name, Qt::CaseSensitive);
}

bool Database::versionCheck(const QString &version)
{
    if (!tableExists(QStringLiteral("app_versions")))
        return false;
    SqliteStatement query(m_connection);
    if (!query.prepare(QStringLiteral("SELECT * FROM main.app_versions WHERE version = :version")))
        return false;
    query.bindValue(QStringLiteral(":version"), version);
    return query.exec() && query.next();
}

void Database::open(const QString &path)
{
    // Opened read/write on an existing file only: a missing one is never made.
    if (!QFileInfo(path).isFile())
        fail(QStringLiteral("No database file at %1").arg(path));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_readOnly = inReadOnlyFolder(path);
    bool opened = false;
    if (!m_readOnly) {
        opened = m_connection.open(absolute);
    } else {
        // A file in the write-ahead log cannot be read where SQLite cannot
        // make the log's index: without a log there it is read as it stands.
        opened =
            (m_connection.open(absolute, true)
             && firstValue(m_connection, QStringLiteral("SELECT count(*) FROM main.sqlite_master"))
                    .isValid())
            || m_connection.openImmutable(absolute);
    }
    if (!opened)
        fail(QStringLiteral("Cannot open the database %1: %2")
                 .arg(path, m_connection.lastError().text()));
}

void Database::close()
{
    m_schema.reset();
    m_connection.close();
}

void Database::removeFile(const QString &path)
{
    QFile file(path);
    if (!file.remove() && file.exists())
        fail(QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString()));
    for (const char *suffix : kCompanions) {
        QFile sidecar(path + QLatin1String(suffix));
        if (!sidecar.remove() && sidecar.exists())
            fail(QStringLiteral("Cannot delete %1: %2")
                     .arg(sidecar.fileName(), sidecar.errorString()));
    }
}

void Database::copySeed(const QString &source, const QString &destination)
{
    if (inReadOnlyFolder(destination))
        failReadOnly(destination, QStringLiteral("the packaged database cannot be copied there"));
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
    // commit() swaps the copy in even when the last buffered chunk could not
    // be written (a full disk): a copy cut short is never taken for a database.
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        const QString reason = out.errorString();
        out.cancelWriting();
        fail(
            QStringLiteral("Cannot copy the packaged database to %1: %2").arg(destination, reason));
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
