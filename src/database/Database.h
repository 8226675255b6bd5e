#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "database/Sqlite.h"

class QDateTime;

// The local content database: the one synchronous SQLite connection every
// data-access object and sync record runs its statements on. init() finds the
// file, seeds it from the packaged copy and replaces it when its version table
// lacks the running version; a damaged file is kept aside and replaced too.
// A statement that finds the file damaged marks it, so the next start checks
// it through. In a folder that takes no writes a sound file is opened
// read-only: the reader shows it, and every write fails.
class Database : public QObject
{
    Q_OBJECT

public:
    // What a damaged file is kept under beside the fresh copy ("local.db.damaged",
    // then ".damaged.2", ...).
    static constexpr const char *DAMAGED_SUFFIX = ".damaged";
    // The mark beside the file ("local.db.suspect", holding SQLite's words)
    // that a statement leaves when it finds the file damaged or without a
    // table or column it names; it goes with the file.
    static constexpr const char *SUSPECT_SUFFIX = ".suspect";

    // Makes the (closed) connection.
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // Finds, seeds, tests and opens the database file. Throws std::runtime_error
    // when the old file cannot be deleted or kept aside, the seed cannot be copied or the
    // connection cannot be opened; the connection is then closed. Anything
    // but a file where the file belongs (a folder) is kept aside as a damaged
    // file is. A marked file gets the deep check, and is kept aside too when
    // a table's columns are not the seed's; a file that passes loses its mark.
    void init(const QString &fileName, const QString &sourcePath, const QString &version);

    // Whether the file is open read-only because its folder takes no writes.
    bool isReadOnly() const { return m_readOnly; }

    // Loads the open file's table list; a failure leaves no schema, silently.
    void schemaLoad();
    bool hasSchema() const { return m_schema.has_value(); }
    bool tableExists(const QString &name) const;
    // The tables the reader reads and writes, as the packaged seed has them.
    static QStringList knownTables();
    // False without an app_versions table; else whether it holds version.
    bool versionCheck(const QString &version);

    SqliteConnection &conn() { return m_connection; }
    // Where the database file lives; empty before init().
    QString file() const { return m_file; }

    // The storage form of a date column: the instant as ISO 8601 UTC text with
    // milliseconds ("2024-03-01T08:00:00.000Z"), so it reads back as exactly the
    // same instant in any zone and sorts in time order.
    static QVariant toStoredDate(const QDateTime &date);
    // A stored date value read back as a local date; invalid for null/empty.
    static QDateTime fromStoredDate(const QVariant &stored);

private:
    // No table list, a failed integrity check, or a table of the seed gone
    // under a version row. The deep checks run only when the file is marked
    // or does not look whole at a glance.
    bool isDamaged(const QString &sourcePath, const QString &version, bool marked);
    bool looksWhole();
    // Each table of the seed with its columns in order.
    static QMap<QString, QStringList> seedTables(const QString &source);
    static QStringList columnsOf(SqliteConnection &db, const QString &table);
    // Whether every table of the seed has the seed's columns in the open file.
    bool hasSeedColumns(const QString &sourcePath);
    static void keepDamagedAside(const QString &path);
    // Opens the file for reading and writing, or read-only when its folder
    // takes no writes.
    void open(const QString &path);
    void markSuspect(const SqliteError &error);
    void close();
    static void removeFile(const QString &path);
    static void copySeed(const QString &source, const QString &destination);

    SqliteConnection m_connection;
    QString m_file;
    std::optional<QStringList> m_schema;
    bool m_readOnly = false;
    bool m_marked = false;
};
