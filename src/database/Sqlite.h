#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of SQLite's C API: one connection, its prepared statements and
// its transactions. Text goes in and out as UTF-8, values as QVariants shaped
// like the rows the stores have always handed out (integers as qlonglong,
// NULL as a null text).

class SqliteConnection;

// What the last failed call said; empty after a success.
class SqliteError
{
public:
    SqliteError() = default;
    explicit SqliteError(QString text, int code = 0) : m_text(std::move(text)), m_code(code) { }
    QString text() const { return m_text; }
    bool isValid() const { return !m_text.isEmpty(); }
    // SQLite's extended result code; 0 for a failure of this layer's own.
    int code() const { return m_code; }
    // Whether SQLite found the file itself at fault: a damaged page, not a
    // database at all, or a table or column the statement names missing.
    bool meansDamage() const;

private:
    QString m_text;
    int m_code = 0;
};

class SqliteConnection
{
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Opens an existing file for reading and writing (never creates one), or
    // read-only. Closes what was open first.
    bool open(const QString &path, bool readOnly = false);
    // Opens an existing file read-only as one that nothing changes while it
    // is open: no locks, no log. SQLite can then read a file whose folder
    // takes no writes, where it cannot make the log's index; a log left
    // beside the file is not read.
    bool openImmutable(const QString &path);
    // Opens a file, created when missing.
    bool openOrCreate(const QString &path);
    // Statements prepared before stay usable objects but fail until prepared
    // again on the connection that is open then.
    void close();
    bool isOpen() const { return m_session != nullptr; }

    // Runs one or more statements without results.
    bool exec(const QString &sql);
    bool transaction() { return exec(QStringLiteral("BEGIN")); }
    bool commit() { return exec(QStringLiteral("COMMIT")); }
    bool rollback() { return exec(QStringLiteral("ROLLBACK")); }

    SqliteError lastError() const { return m_error; }
    sqlite3 *handle() const;

    // Called with every failure that meansDamage(), of this connection or of
    // a statement on it, on every file it opens from now on.
    using DamageHandler = std::function<void(const SqliteError &)>;
    void setDamageHandler(DamageHandler handler);

    // The open session shared with the statements prepared on it.
    struct Session;
    std::shared_ptr<Session> session() const { return m_session; }

private:
    bool openWith(const QString &path, int flags);

    std::shared_ptr<Session> m_session;
    SqliteError m_error;
    std::shared_ptr<DamageHandler> m_damageHandler;
};

// One prepared statement. exec() runs it up to its first row (or to its
// end), next() moves to each row in turn, finish() resets it and keeps the
// bindings. Parameters are named ":name".
class SqliteStatement
{
public:
    SqliteStatement() = default;
    explicit SqliteStatement(SqliteConnection &connection) : m_connection(&connection) { }
    SqliteStatement(SqliteConnection &connection, const QString &sql) : m_connection(&connection)
    {
        prepare(sql);
    }
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool prepare(const QString &sql);
    // Whether the statement is prepared on the connection open now.
    bool isPrepared() const;
    QString text() const { return m_text; }

    // 1-based SQLite parameter position of ":name"; 0 when the text has none.
    int parameterIndex(const QString &name) const;
    int parameterCount() const;
    QString parameterName(int index) const;
    void bindValue(const QString &name, const QVariant &value);
    void bindValue(int index, const QVariant &value);
    void clearBindings();
    // The prepared statement, for binding values held elsewhere straight
    // through the C API (the caller keeps them alive until exec()); null when
    // not prepared.
    sqlite3_stmt *handle() const { return isPrepared() ? m_statement : nullptr; }

    bool exec();
    bool exec(const QString &sql) { return prepare(sql) && exec(); }
    bool next();
    void finish();

    int columnCount() const;
    QString columnName(int index) const;
    QVariant value(int index) const;

    // Rows changed by the last exec() of a statement that writes.
    int numRowsAffected() const { return m_changes; }
    QVariant lastInsertId() const { return m_lastInsertId; }
    bool isSelect() const { return columnCount() > 0; }
    SqliteError lastError() const { return m_error; }

private:
    void release();
    // code: what the SQLite call answered; 0 when the failure is this layer's.
    bool fail(const QString &what, int code);

    SqliteConnection *m_connection = nullptr;
    std::shared_ptr<SqliteConnection::Session> m_session;
    sqlite3_stmt *m_statement = nullptr;
    QString m_text;
    // UTF-8 of the bound texts, alive as long as SQLite may read them.
    std::vector<QByteArray> m_bound;
    // exec() stepped onto a row that next() has not handed out yet.
    bool m_pendingRow = false;
    bool m_onRow = false;
    int m_changes = 0;
    QVariant m_lastInsertId;
    SqliteError m_error;
};

// A transaction that rolls back unless committed.
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteConnection &connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    SqliteConnection &m_connection;
    bool m_active = false;
};
