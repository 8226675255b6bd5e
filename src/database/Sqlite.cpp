#include "database/Sqlite.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <utility>

struct SqliteConnection::Session
{
    sqlite3 *db = nullptr;
    bool open = true;
    std::shared_ptr<const DamageHandler> onDamage;
};

namespace {

QString errorOf(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no open connection");
}

// Null the way the stores have always read it: a null text.
QVariant nullValue()
{
    return QVariant(QMetaType::fromType<QString>());
}

void reportFailure(const SqliteConnection::Session *session, const SqliteError &error)
{
    if (session && session->onDamage && error.meansDamage())
        (*session->onDamage)(error);
}

bool isNull(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return true;
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    default:
        return value.isNull();
    }
}

} // namespace

// --- error -------------------------------------------------------------------

bool SqliteError::meansDamage() const
{
    switch (m_code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    case SQLITE_ERROR: {
        // The statements name the tables and columns of the reader's own
        // schema: a file without them is not the database they belong to.
        static const char *const kMissing[] = {"no such table", "no such column",
                                               "has no column named"};
        return std::any_of(std::begin(kMissing), std::end(kMissing), [this](const char *missing) {
            return m_text.contains(QLatin1String(missing));
        });
    }
    default:
        return false;
    }
}

// --- connection --------------------------------------------------------------

SqliteConnection::~SqliteConnection()
{
    close();
}

bool SqliteConnection::open(const QString &path, bool readOnly)
{
    return openWith(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
}

bool SqliteConnection::openOrCreate(const QString &path)
{
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

bool SqliteConnection::openImmutable(const QString &path)
{
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(QStringLiteral("immutable=1"));
    return openWith(uri.toString(QUrl::FullyEncoded), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void SqliteConnection::setDamageHandler(DamageHandler handler)
{
    m_damageHandler = handler ? std::make_shared<DamageHandler>(std::move(handler)) : nullptr;
    if (m_session)
        m_session->onDamage = m_damageHandler;
}

bool SqliteConnection::openWith(const QString &path, int flags)
{
    close();
    sqlite3 *db = nullptr;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        m_error = SqliteError(errorOf(db), rc);
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    m_session = std::make_shared<Session>();
    m_session->db = db;
    m_session->onDamage = m_damageHandler;
    m_error = {};
    return true;
}

void SqliteConnection::close()
{
    if (!m_session)
        return;
    // Statements still prepared keep the handle until they go.
    sqlite3_close_v2(m_session->db);
    m_session->open = false;
    m_session->db = nullptr;
    m_session.reset();
}

sqlite3 *SqliteConnection::handle() const
{
    return m_session ? m_session->db : nullptr;
}

bool SqliteConnection::exec(const QString &sql)
{
    if (!m_session) {
        m_error = SqliteError(errorOf(nullptr));
        return false;
    }
    char *message = nullptr;
    const int rc =
        sqlite3_exec(m_session->db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        m_error =
            SqliteError(QString::fromUtf8(message ? message : sqlite3_errmsg(m_session->db)), rc);
        sqlite3_free(message);
        reportFailure(m_session.get(), m_error);
        return false;
    }
    m_error = {};
    return true;
}

// --- statement ---------------------------------------------------------------

SqliteStatement::~SqliteStatement()
{
    release();
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
{
    *this = std::move(other);
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this == &other)
        return *this;
    release();
    m_connection = std::exchange(other.m_connection, nullptr);
    m_session = std::move(other.m_session);
    m_statement = std::exchange(other.m_statement, nullptr);
    m_text = std::move(other.m_text);
    m_bound = std::move(other.m_bound);
    m_pendingRow = std::exchange(other.m_pendingRow, false);
    m_onRow = std::exchange(other.m_onRow, false);
    m_changes = other.m_changes;
    m_lastInsertId = std::move(other.m_lastInsertId);
    m_error = std::move(other.m_error);
    return *this;
}

void SqliteStatement::release()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_session.reset();
    m_bound.clear();
    m_pendingRow = m_onRow = false;
}

bool SqliteStatement::fail(const QString &what, int code)
{
    const bool open = m_session && m_session->open;
    const QString reason = open ? errorOf(m_session->db) : errorOf(nullptr);
    m_error = SqliteError(what.isEmpty() ? reason : what + QStringLiteral(": ") + reason,
                          open ? code : 0);
    if (open)
        reportFailure(m_session.get(), m_error);
    return false;
}

bool SqliteStatement::prepare(const QString &sql)
{
    release();
    m_text = sql;
    if (!m_connection || !m_connection->isOpen())
        return fail(QString(), 0);
    m_session = m_connection->session();
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_session->db, utf8.constData(), int(utf8.size()),
                                      &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        m_statement = nullptr;
        return fail(QString(), rc);
    }
    m_bound.assign(std::size_t(sqlite3_bind_parameter_count(m_statement)), QByteArray());
    m_error = {};
    return true;
}

bool SqliteStatement::isPrepared() const
{
    return m_statement && m_session && m_session->open;
}

int SqliteStatement::parameterIndex(const QString &name) const
{
    return m_statement ? sqlite3_bind_parameter_index(m_statement, name.toUtf8().constData()) : 0;
}

int SqliteStatement::parameterCount() const
{
    return m_statement ? sqlite3_bind_parameter_count(m_statement) : 0;
}

QString SqliteStatement::parameterName(int index) const
{
    const char *name = m_statement ? sqlite3_bind_parameter_name(m_statement, index) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

void SqliteStatement::bindValue(const QString &name, const QVariant &value)
{
    const int index = parameterIndex(name);
    if (index > 0)
        bindValue(index, value);
}

void SqliteStatement::bindValue(int index, const QVariant &value)
{
    if (!isPrepared() || index < 1 || index > int(m_bound.size()))
        return;
    if (m_onRow || m_pendingRow)
        finish();
    QByteArray &kept = m_bound[std::size_t(index - 1)];
    kept = QByteArray();
    if (isNull(value)) {
        sqlite3_bind_null(m_statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(m_statement, index, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        sqlite3_bind_int64(m_statement, index, value.toLongLong());
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(m_statement, index, qint64(value.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_statement, index, value.toDouble());
        return;
    case QMetaType::QByteArray:
        kept = value.toByteArray();
        sqlite3_bind_blob(m_statement, index, kept.constData(), int(kept.size()), SQLITE_STATIC);
        return;
    case QMetaType::QDateTime:
        kept = value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
        break;
    case QMetaType::QDate:
        kept = value.toDate().toString(Qt::ISODate).toUtf8();
        break;
    case QMetaType::QTime:
        kept = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toUtf8();
        break;
    default:
        kept = value.toString().toUtf8();
    }
    sqlite3_bind_text(m_statement, index, kept.constData(), int(kept.size()), SQLITE_STATIC);
}

void SqliteStatement::clearBindings()
{
    if (!m_statement)
        return;
    finish();
    sqlite3_clear_bindings(m_statement);
    for (QByteArray &kept : m_bound)
        kept = QByteArray();
}

bool SqliteStatement::exec()
{
    m_changes = 0;
    m_lastInsertId = QVariant();
    if (!isPrepared())
        return fail(QStringLiteral("not prepared"), 0);
    sqlite3_reset(m_statement);
    m_pendingRow = m_onRow = false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_pendingRow = true;
    } else if (rc == SQLITE_DONE) {
        if (sqlite3_stmt_readonly(m_statement) == 0) {
            m_changes = sqlite3_changes(m_session->db);
            m_lastInsertId = qlonglong(sqlite3_last_insert_rowid(m_session->db));
        }
        sqlite3_reset(m_statement);
    } else {
        fail(QString(), rc);
        sqlite3_reset(m_statement);
        return false;
    }
    m_error = {};
    return true;
}

bool SqliteStatement::next()
{
    if (m_pendingRow) {
        m_pendingRow = false;
        m_onRow = true;
        return true;
    }
    if (!m_onRow)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    m_onRow = false;
    if (rc != SQLITE_DONE)
        fail(QString(), rc);
    sqlite3_reset(m_statement);
    return false;
}

void SqliteStatement::finish()
{
    if (m_statement && isPrepared())
        sqlite3_reset(m_statement);
    m_pendingRow = m_onRow = false;
}

int SqliteStatement::columnCount() const
{
    return isPrepared() ? sqlite3_column_count(m_statement) : 0;
}

QString SqliteStatement::columnName(int index) const
{
    const char *name = isPrepared() ? sqlite3_column_name(m_statement, index) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

QVariant SqliteStatement::value(int index) const
{
    if (!(m_onRow || m_pendingRow) || index < 0 || index >= columnCount())
        return QVariant();
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, index);
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(m_statement, index);
        return QByteArray(static_cast<const char *>(data),
                          sqlite3_column_bytes(m_statement, index));
    }
    case SQLITE_NULL:
        return nullValue();
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, index));
        const int size = sqlite3_column_bytes(m_statement, index);
        return size == 0 ? QString(QLatin1String("")) : QString::fromUtf8(text, size);
    }
    }
}

// --- transaction -------------------------------------------------------------

SqliteTransaction::SqliteTransaction(SqliteConnection &connection)
    : m_connection(connection), m_active(connection.transaction())
{
}

SqliteTransaction::~SqliteTransaction()
{
    rollback();
}

bool SqliteTransaction::commit()
{
    if (!m_active)
        return false;
    if (!m_connection.commit())
        return false;
    m_active = false;
    return true;
}

void SqliteTransaction::rollback()
{
    if (m_active)
        m_connection.rollback();
    m_active = false;
}
