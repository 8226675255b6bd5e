#include "BaseDAO.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Wendrel.h"
#include "database/Database.h"

namespace {

const QString kColumnSeparator = QStringLiteral(", ");

QSqlDatabase connection()
{
    return Wendrel::instance()->db()->conn();
}

[[noreturn]] void fail(const QString &what, const QSqlError &error)
{
    throw std::runtime_error((what + QStringLiteral(": ") + error.text()).toStdString());
}

} // namespace

BaseDAO::BaseDAO(QObject *parent)
    : QObject(parent)
{
}

BaseDAO::~BaseDAO() = default;

void BaseDAO::construct(const QString &resource)
{
    m_resource = resource.isEmpty() ? tableName : resource;
    if (m_mode.isEmpty())
        m_mode = LIST_MODE;
    if (pkColumns.isEmpty())
        pkColumns = QStringList{QStringLiteral("id")};

    const QString table = QStringLiteral("main.") + tableName;
    const QString pair = pkColumnsAsParamPair();
    if (createSql.isEmpty()) {
        QStringList values;
        for (const QString &column : columns.split(kColumnSeparator))
            values.append(QLatin1Char(':') + column);
        createSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                        .arg(table, columns, values.join(QLatin1Char(',')));
    }
    if (deleteSql.isEmpty())
        deleteSql = QStringLiteral("DELETE FROM ") + table;
    if (deleteByPkSql.isEmpty())
        deleteByPkSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, pair);
    if (existsByPkSql.isEmpty())
        existsByPkSql = QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(table, pair);
    if (findSql.isEmpty())
        findSql = QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %3")
                      .arg(columnsList, table, orderBy);
    if (findByPkSql.isEmpty())
        findByPkSql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3").arg(columns, table, pair);
    if (updateSql.isEmpty())
        updateSql = sqlGenerateUpdate();

    m_sql = QSqlQuery(connection());
    m_sql.setForwardOnly(true);
    m_syncHelper = std::make_unique<AppSyncHelper>(m_resource);
}

QString BaseDAO::pkColumnsAsParamPair() const
{
    QStringList pairs;
    for (const QString &column : pkColumns)
        pairs.append(column + QStringLiteral(" = :") + column);
    return pairs.join(QStringLiteral(" AND "));
}

QString BaseDAO::sqlGenerateUpdate() const
{
    QStringList sets;
    for (const QString &column : columns.split(kColumnSeparator)) {
        if (column != QLatin1String("id"))
            sets.append(column + QStringLiteral(" = :") + column);
    }
    return QStringLiteral("UPDATE main.%1 SET %2 WHERE %3")
        .arg(tableName, sets.join(kColumnSeparator), pkColumnsAsParamPair());
}

QStringList BaseDAO::quoteList(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    return compact.split(QLatin1Char(','));
}

// --- statement ---------------------------------------------------------------

void BaseDAO::prepare(const QString &text)
{
    // Preparing also drops every earlier binding, so each operation binds afresh.
    if (!m_sql.prepare(text))
        fail(QStringLiteral("prepare \"%1\"").arg(text), m_sql.lastError());
    m_sqlText = text;
}

void BaseDAO::bind(const QString &column, const QVariant &value)
{
    m_sql.bindValue(QLatin1Char(':') + column, value);
}

void BaseDAO::bindPlaceholder(const QString &placeholder, const QVariant &value)
{
    m_sql.bindValue(placeholder, value);
}

QString BaseDAO::inList(const QString &name, qsizetype count)
{
    QStringList names;
    for (qsizetype i = 0; i < count; ++i)
        names.append(QLatin1Char(':') + name + QString::number(i));
    return names.join(QLatin1Char(','));
}

void BaseDAO::bindList(const QString &name, const QStringList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        bind(name + QString::number(i), values.at(i));
}

DAOResult::StatementResult BaseDAO::run()
{
    if (!m_sql.exec())
        fail(QStringLiteral("exec \"%1\"").arg(m_sqlText), m_sql.lastError());
    DAOResult::StatementResult result;
    if (!m_sql.isSelect()) {
        result.rowsAffected = m_sql.numRowsAffected();
        result.lastInsertId = m_sql.lastInsertId();
    }
    return result;
}

QVariantList BaseDAO::rows(int cap)
{
    QVariantList list;
    const QSqlRecord record = m_sql.record();
    // Columns in key order, so each row map is built by appending at its end.
    QList<QPair<QString, int>> columns;
    columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        columns.append({record.fieldName(i), i});
    std::sort(columns.begin(), columns.end());
    while ((cap < 0 || list.size() < cap) && m_sql.next()) {
        QVariantMap row;
        for (const auto &[name, index] : columns)
            row.insert(row.cend(), name, m_sql.value(index));
        list.append(row);
    }
    // Frees the statement's read lock; the text and bindings stay.
    m_sql.finish();
    return list;
}

bool BaseDAO::hasRow()
{
    const bool found = m_sql.next();
    m_sql.finish();
    return found;
}

void BaseDAO::sendEvent(const QString &type, const DAOResult &result)
{
    if (!type.isEmpty())
        emit daoEvent(DAOEvent(type, result));
}

void BaseDAO::syncPageStepDown()
{
    if (m_syncPage > 1)
        --m_syncPage;
}

// --- values ------------------------------------------------------------------

bool BaseDAO::isPresent(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        return number != 0 && !std::isnan(number);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::QString:
        return !value.toString().isEmpty();
    default:
        return true;
    }
}

QVariant BaseDAO::asIs(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
        return value;
    default:
        return QVariant();
    }
}

QVariant BaseDAO::orNull(const QVariant &value)
{
    return isPresent(value) ? asIs(value) : QVariant();
}

QVariant BaseDAO::valueAt(const QVariantMap &item, std::initializer_list<const char *> path)
{
    QVariant value = item;
    for (const char *key : path) {
        if (value.typeId() != QMetaType::QVariantMap)
            return QVariant();
        value = value.toMap().value(QLatin1String(key));
    }
    return value;
}

QVariantMap BaseDAO::recordAt(const QVariantMap &item, const QString &key)
{
    const auto found = item.constFind(key);
    if (found == item.constEnd() || found->typeId() != QMetaType::QVariantMap)
        return {};
    return found->toMap();
}

// --- operations --------------------------------------------------------------

void BaseDAO::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    prepare(QStringLiteral("SELECT id FROM main.%1 WHERE LOWER(name) = LOWER(:name)")
                .arg(tableName));
    bind(QStringLiteral("name"), name);
    run();
    const QVariantList found = rows(1);
    if (!found.isEmpty())
        m_id = found.first().toMap().value(QStringLiteral("id"));
}

void BaseDAO::setFlush(bool flush)
{
    if (flush)
        deleteAll();
}

bool BaseDAO::affiliationExists(const QString &table, const QString &column, const QVariant &id,
                                const QString &foreignColumn, const QVariant &foreignId)
{
    prepare(QStringLiteral("SELECT rowid FROM main.%1 WHERE %2 = :id AND %3 = :fid")
                .arg(table, column, foreignColumn));
    bind(QStringLiteral("id"), id);
    bind(QStringLiteral("fid"), foreignId);
    run();
    return hasRow();
}

DAOResult BaseDAO::affiliationCreate(const QString &table, const QString &column,
                                     const QVariant &id, const QString &foreignColumn,
                                     const QVariant &foreignId)
{
    if (affiliationExists(table, column, id, foreignColumn, foreignId)) {
        DAOResult result;
        result.rowsProcessed = 1;
        return result;
    }
    prepare(QStringLiteral("INSERT INTO main.%1 VALUES (:id, :fid)").arg(table));
    bind(QStringLiteral("id"), id);
    bind(QStringLiteral("fid"), foreignId);
    return DAOResult(DAOResult::CREATE, run());
}

void BaseDAO::applyParameters(const QString &kind, const QVariantMap &item)
{
    bind(QStringLiteral("id"), item.value(QStringLiteral("id")));
    if (kind == DAOResult::CREATE || kind == DAOResult::UPDATE)
        bind(QStringLiteral("title"), item.value(QStringLiteral("title")));
}

bool BaseDAO::compare(const QVariantMap &, const QVariantMap &)
{
    return false;
}

DAOResult BaseDAO::runCounted(const QString &kind, const QString &eventType)
{
    const DAOResult result(kind, run());
    const int changed = kind == DAOResult::CREATE ? result.rowsCreated
        : kind == DAOResult::UPDATE               ? result.rowsUpdated
                                                  : result.rowsDeleted;
    if (changed != 0)
        sendEvent(eventType, result);
    return result;
}

DAOResult BaseDAO::create(const QVariantMap &item)
{
    prepare(createSql);
    applyParameters(DAOResult::CREATE, item);
    return runCounted(DAOResult::CREATE, createEvent);
}

DAOResult BaseDAO::update(const QVariantMap &item)
{
    prepare(updateSql);
    applyParameters(DAOResult::UPDATE, item);
    return runCounted(DAOResult::UPDATE, updateEvent);
}

DAOResult BaseDAO::deleteAll()
{
    prepare(deleteSql);
    return runCounted(DAOResult::DELETE, deleteEvent);
}

DAOResult BaseDAO::deleteById()
{
    prepare(deleteByPkSql);
    bind(QStringLiteral("id"), m_id);
    return runCounted(DAOResult::DELETE, deleteEvent);
}

bool BaseDAO::exists(const QVariantMap &item)
{
    prepare(existsByPkSql);
    applyParameters(QStringLiteral("exists"), item);
    run();
    return hasRow();
}

QVariantList BaseDAO::find()
{
    return {};
}

QVariantList BaseDAO::findAll()
{
    prepare(findSql);
    run();
    return rows(m_limit);
}

QVariantList BaseDAO::findById()
{
    prepare(findByPkSql);
    bind(QStringLiteral("id"), m_id);
    run();
    return rows();
}

void BaseDAO::listenersDestroy()
{
}

void BaseDAO::stopListening()
{
    disconnect(m_serviceConnection);
}

void BaseDAO::serviceRequestAll()
{
}

void BaseDAO::serviceRequestById()
{
}

void BaseDAO::sync()
{
}

void BaseDAO::serviceResultHandler(const ServiceResultEvent &event)
{
    if (event.status() == 200)
        process(event.results());
}

// --- storing an answer -------------------------------------------------------

void BaseDAO::process(const QVariant &answer)
{
    DAOResult result;
    const bool isList = answer.typeId() == QMetaType::QVariantList;
    const QVariantList items = isList ? answer.toList() : QVariantList();

    if (!items.isEmpty()) {
        QSqlDatabase db = connection();
        if (!db.transaction())
            fail(QStringLiteral("begin"), db.lastError());
        bool recorded = false;
        try {
            for (const QVariant &item : items)
                result.merge(processItem(item.toMap()));
            recorded = true;
            m_syncHelper->setRowsProcessed(result.rowsProcessed);
            if (!db.commit())
                fail(QStringLiteral("commit"), db.lastError());
        } catch (...) {
            // Leave nothing half-written and the connection free for the next
            // batch.
            m_sql.finish();
            db.rollback();
            if (recorded) {
                // The sync record already holds the new sync in memory; read
                // it back as the file has it.
                try {
                    m_syncHelper = std::make_unique<AppSyncHelper>(m_resource);
                } catch (const std::exception &) {
                }
            }
            throw;
        }
    } else if (isList && m_mode == RECORD_MODE && isPresent(m_id)) {
        result = deleteById();
    }

    sendEvent(processCompleteEvent, result);
    sendEvent(syncCompleteEvent, result);
}

DAOResult BaseDAO::processItem(const QVariantMap &item)
{
    if (m_mode == RECORD_MODE) {
        const QVariantList stored = find();
        if (!stored.isEmpty()) {
            if (compare(item, stored.first().toMap())) {
                DAOResult unchanged;
                unchanged.rowsProcessed = 1;
                return unchanged;
            }
            return update(item);
        }
        const DAOResult created = create(item);
        if (!isPresent(m_id))
            m_id = item.value(QStringLiteral("id"));
        return created;
    }
    return exists(item) ? update(item) : create(item);
}
