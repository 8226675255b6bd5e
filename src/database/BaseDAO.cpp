#include "BaseDAO.h"

#include "com/services/JsonAnswer.h"
#include "com/services/ServiceClient.h"

#include "utils/Logging.h"
#include "utils/ValueUtil.h"

#include <QDebug>
#include <QScopeGuard>
#include <QUrl>
#include <QUrlQuery>

#include <simdjson.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/AppContext.h"
#include "database/Database.h"

namespace {

const QString kColumnSeparator = QStringLiteral(", ");

SqliteConnection *connection()
{
    return &AppContext::instance()->db()->conn();
}

[[noreturn]] void fail(const QString &what, const SqliteError &error)
{
    throw std::runtime_error((what + QStringLiteral(": ") + error.text()).toStdString());
}

// Statements kept prepared per object; more distinct texts than this (IN
// lists of many lengths) push out the least recently used.
constexpr std::size_t kKeptStatements = 16;

} // namespace

// One prepared text with the placeholders it names.
struct BaseDAO::Statement
{
    QString text;
    SqliteStatement query;
    QStringList placeholders;
    // Parameter positions of the columns' and the key columns' placeholders
    // (0 where the text has none).
    std::vector<int> columnPositions;
    std::vector<int> keyPositions;
    // Result columns in name order, with their positions, once rows were read.
    QList<QPair<QString, int>> resultColumns;
    bool resultColumnsKnown = false;
    // Whether binding every column, or every key column, replaces all its
    // placeholders.
    bool coveredByColumns = false;
    bool coveredByKey = false;
    // Whether values of an operation are bound.
    bool bound = false;
};

// The existence test, insert and update that answers read by the column
// table run, each with the columns its placeholders take.
struct BaseDAO::DirectStatements
{
    struct Bound
    {
        SqliteStatement query;
        // (parameter position, column index) for every placeholder.
        std::vector<std::pair<int, qsizetype>> columns;
        // Whether every placeholder names a column.
        bool byColumns = true;
    };
    Bound exists;
    Bound create;
    Bound update;

    bool usable() const { return exists.byColumns && create.byColumns && update.byColumns; }

    static void prepare(Bound &bound, SqliteConnection &db, const QStringList &placeholders,
                        const QString &text)
    {
        bound = Bound{SqliteStatement(db), {}, true};
        if (!bound.query.prepare(text))
            fail(QStringLiteral("prepare \"%1\"").arg(text), bound.query.lastError());
        for (int position = 1; position <= bound.query.parameterCount(); ++position) {
            const qsizetype column = placeholders.indexOf(bound.query.parameterName(position));
            if (column < 0)
                bound.byColumns = false;
            bound.columns.emplace_back(position, column);
        }
    }
};

BaseDAO::BaseDAO(QObject *parent) : QObject(parent) { }

BaseDAO::~BaseDAO() = default;

void BaseDAO::construct(const QString &resource)
{
    m_resource = resource.isEmpty() ? tableName : resource;
    if (columnTable && !columnMapping)
        columnMapping = [table = columnTable](const QVariantMap &item) {
            return table->values(item);
        };
    if (m_mode.isEmpty())
        m_mode = LIST_MODE;
    if (pkColumns.isEmpty())
        pkColumns = QStringList{QStringLiteral("id")};
    const QString complete = QStringLiteral("Complete");
    if (syncFailedEvent.isEmpty() && syncCompleteEvent.endsWith(complete))
        syncFailedEvent = syncCompleteEvent.chopped(complete.size()) + QStringLiteral("Failed");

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
        findSql =
            QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %3").arg(columnsList, table, orderBy);
    if (findByPkSql.isEmpty())
        findByPkSql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3").arg(columns, table, pair);
    if (updateSql.isEmpty())
        updateSql = sqlGenerateUpdate();

    m_columnNames = columns.split(kColumnSeparator);
    for (qsizetype i = 0; i < m_columnNames.size(); ++i) {
        m_columnPlaceholders.append(QLatin1Char(':') + m_columnNames.at(i));
        m_columnIndexes.append(i);
    }
    for (const QString &key : std::as_const(pkColumns)) {
        const qsizetype index = m_columnNames.indexOf(key);
        if (index >= 0) {
            m_keyPlaceholders.append(m_columnPlaceholders.at(index));
            m_keyIndexes.append(index);
        }
    }

    for (const QString &field : std::as_const(incFields)) {
        if (m_columnNames.contains(field))
            m_incColumns.append(field);
    }

    m_connection = connection();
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
    return updateKeeping({});
}

QString BaseDAO::updateKeeping(const QStringList &kept) const
{
    QStringList sets;
    for (const QString &column : columns.split(kColumnSeparator)) {
        if (column == QLatin1String("id"))
            continue;
        sets.append(kept.contains(column) ? QStringLiteral("%1 = COALESCE(:%1, %1)").arg(column)
                                          : column + QStringLiteral(" = :") + column);
    }
    return QStringLiteral("UPDATE main.%1 SET %2 WHERE %3")
        .arg(tableName, sets.join(kColumnSeparator), pkColumnsAsParamPair());
}

QStringList BaseDAO::unaskedColumns(const QUrlQuery &request) const
{
    const QString inc = QStringLiteral("inc");
    if (m_incColumns.isEmpty() || !request.hasQueryItem(inc))
        return {};
    QStringList asked = request.queryItemValue(inc, QUrl::FullyDecoded).split(QLatin1Char(','));
    for (QString &field : asked)
        field = field.trimmed();
    QStringList unasked;
    for (const QString &column : std::as_const(m_incColumns)) {
        if (!asked.contains(column))
            unasked.append(column);
    }
    return unasked;
}

const QString &BaseDAO::answerUpdateSql() const
{
    return m_keptUpdateSql.isEmpty() ? updateSql : m_keptUpdateSql;
}

QStringList BaseDAO::quoteList(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    return compact.split(QLatin1Char(','));
}

// --- statement ---------------------------------------------------------------

BaseDAO::Statement &BaseDAO::statement() const
{
    if (!m_statement)
        throw std::logic_error("BaseDAO: no statement prepared");
    return *m_statement;
}

void BaseDAO::prepare(const QString &text)
{
    auto found = std::find_if(
        m_statements.begin(), m_statements.end(), [&text](const std::unique_ptr<Statement> &kept) {
            return kept->text.size() == text.size()
                   && (kept->text.constData() == text.constData() || kept->text == text);
        });
    if (found != m_statements.end()) {
        std::rotate(m_statements.begin(), found, found + 1);
        // A connection closed and opened again since: prepared once more.
        if (!m_statements.front()->query.isPrepared())
            prepareStatement(*m_statements.front());
    } else {
        auto made = std::make_unique<Statement>();
        made->text = text;
        prepareStatement(*made);
        if (m_statements.size() >= kKeptStatements)
            m_statements.pop_back();
        m_statements.insert(m_statements.begin(), std::move(made));
    }
    m_statement = m_statements.front().get();
    // Each operation binds afresh: what the last one bound is dropped before
    // this one binds or runs, unless it replaces every placeholder anyway.
    m_staleBindings = m_statement->bound;
}

void BaseDAO::prepareStatement(Statement &made) const
{
    made.query = SqliteStatement(*m_connection);
    if (!made.query.prepare(made.text))
        fail(QStringLiteral("prepare \"%1\"").arg(made.text), made.query.lastError());
    made.placeholders.clear();
    for (int i = 1; i <= made.query.parameterCount(); ++i)
        made.placeholders.append(made.query.parameterName(i));
    auto positions = [&made](const QStringList &names) {
        std::vector<int> found;
        found.reserve(std::size_t(names.size()));
        for (const QString &name : names)
            found.push_back(int(made.placeholders.indexOf(name) + 1));
        return found;
    };
    made.columnPositions = positions(m_columnPlaceholders);
    made.keyPositions = positions(m_keyPlaceholders);
    auto within = [&made](const QStringList &set) {
        return std::all_of(made.placeholders.cbegin(), made.placeholders.cend(),
                           [&set](const QString &name) { return set.contains(name); });
    };
    made.coveredByColumns = within(m_columnPlaceholders);
    made.coveredByKey = within(m_keyPlaceholders);
    made.resultColumnsKnown = false;
    made.bound = false;
}

void BaseDAO::dropStaleBindings()
{
    if (!m_staleBindings)
        return;
    m_staleBindings = false;
    Statement &current = statement();
    current.query.clearBindings();
    current.bound = false;
}

void BaseDAO::finishAll()
{
    for (const std::unique_ptr<Statement> &kept : m_statements)
        kept->query.finish();
    if (m_direct) {
        for (DirectStatements::Bound *bound :
             {&m_direct->exists, &m_direct->create, &m_direct->update})
            bound->query.finish();
    }
}

void BaseDAO::bind(const QString &column, const QVariant &value)
{
    bindPlaceholder(QLatin1Char(':') + column, value);
}

void BaseDAO::bindPlaceholder(const QString &placeholder, const QVariant &value)
{
    dropStaleBindings();
    Statement &current = statement();
    current.query.bindValue(placeholder, value);
    current.bound = true;
}

void BaseDAO::bindAt(const std::vector<int> &positions, const QList<qsizetype> &indexes,
                     const QVariantList &values, bool covering)
{
    const bool replacesAll =
        covering && std::all_of(indexes.cbegin(), indexes.cend(), [&values](qsizetype index) {
            return index < values.size();
        });
    if (replacesAll)
        m_staleBindings = false;
    else
        dropStaleBindings();
    Statement &current = statement();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] > 0 && indexes.at(qsizetype(i)) < values.size())
            current.query.bindValue(positions[i], values.at(indexes.at(qsizetype(i))));
    }
    current.bound = true;
}

void BaseDAO::bindColumns(const QVariantList &values)
{
    bindAt(statement().columnPositions, m_columnIndexes, values, statement().coveredByColumns);
}

void BaseDAO::bindKey(const QVariantList &values)
{
    bindAt(statement().keyPositions, m_keyIndexes, values, statement().coveredByKey);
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
    dropStaleBindings();
    SqliteStatement &query = statement().query;
    if (!query.exec())
        fail(QStringLiteral("exec \"%1\"").arg(statement().text), query.lastError());
    DAOResult::StatementResult result;
    if (!query.isSelect()) {
        result.rowsAffected = query.numRowsAffected();
        result.lastInsertId = query.lastInsertId();
    }
    return result;
}

QVariantList BaseDAO::rows(int cap)
{
    Statement &current = statement();
    SqliteStatement &query = current.query;
    if (!current.resultColumnsKnown) {
        // Columns in key order, so each row map is built by appending at its end.
        current.resultColumns.clear();
        for (int i = 0; i < query.columnCount(); ++i)
            current.resultColumns.append({query.columnName(i), i});
        std::sort(current.resultColumns.begin(), current.resultColumns.end());
        current.resultColumnsKnown = true;
    }
    QVariantList list;
    while ((cap < 0 || list.size() < cap) && query.next()) {
        QVariantMap row;
        for (const auto &[name, index] : std::as_const(current.resultColumns))
            row.insert(row.cend(), name, query.value(index));
        list.append(row);
    }
    // Frees the statement's read lock; the text and bindings stay.
    query.finish();
    return list;
}

bool BaseDAO::hasRow()
{
    SqliteStatement &query = statement().query;
    const bool found = query.next();
    query.finish();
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
    return ValueUtil::isPresent(value);
}

QVariant BaseDAO::asIs(const QVariant &value)
{
    return ColumnTable::plain(value);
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

QVariant BaseDAO::orZero(const QVariant &value)
{
    const QVariant present = orNull(value);
    return present.isNull() ? QVariant(0) : present;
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
    prepare(
        QStringLiteral("SELECT id FROM main.%1 WHERE LOWER(name) = LOWER(:name)").arg(tableName));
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
    if (columnMapping) {
        const QVariantList values = mappedValues(item);
        if (kind == DAOResult::CREATE || kind == DAOResult::UPDATE)
            bindColumns(values);
        else
            bindKey(values);
        return;
    }
    bind(QStringLiteral("id"), item.value(QStringLiteral("id")));
    if (kind == DAOResult::CREATE || kind == DAOResult::UPDATE)
        bind(QStringLiteral("title"), item.value(QStringLiteral("title")));
}

bool BaseDAO::compare(const QVariantMap &, const QVariantMap &)
{
    return false;
}

QVariantList BaseDAO::mappedValues(const QVariantMap &item)
{
    if (!columnMapping)
        return {};
    if (&item != m_mappedItem)
        return columnMapping(item);
    if (!m_mappedItemValues)
        m_mappedItemValues = columnMapping(item);
    return *m_mappedItemValues;
}

bool BaseDAO::storedRowMatches(const QVariantMap &item, const QVariantMap &row)
{
    const QVariantList values = mappedValues(item);
    for (qsizetype i = 0; i < values.size() && i < m_columnNames.size(); ++i) {
        const QVariant stored = row.value(m_columnNames.at(i));
        if (values.at(i).isNull() != stored.isNull()
            || values.at(i).toString() != stored.toString())
            return false;
    }
    return true;
}

DAOResult BaseDAO::runCounted(const QString &kind, const QString &eventType)
{
    DAOResult result(kind, run());
    const int changed = kind == DAOResult::CREATE   ? result.rowsCreated
                        : kind == DAOResult::UPDATE ? result.rowsUpdated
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
    prepare(answerUpdateSql());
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

qsizetype BaseDAO::requiredKeyColumns() const
{
    return pkColumns.size();
}

bool BaseDAO::hasKey(const QVariantMap &item)
{
    const qsizetype required = requiredKeyColumns();
    if (!columnMapping) {
        return std::all_of(
            pkColumns.cbegin(), pkColumns.cbegin() + std::min(required, pkColumns.size()),
            [&item](const QString &key) { return isPresent(asIs(item.value(key))); });
    }
    const QVariantList values = mappedValues(item);
    return std::all_of(m_keyIndexes.cbegin(),
                       m_keyIndexes.cbegin() + std::min(required, m_keyIndexes.size()),
                       [&values](qsizetype index) {
                           return index < values.size() && isPresent(values.at(index));
                       });
}

QVariantList BaseDAO::findByColumn(const QString &select, const QString &column,
                                   const QVariant &value, const QString &order, int cap)
{
    prepare(QStringLiteral("SELECT rowid, %1 FROM main.%2 WHERE %3 = :%3 ORDER BY %4")
                .arg(select, tableName, column, order));
    bind(column, value);
    run();
    return rows(cap);
}

QVariantList BaseDAO::findById()
{
    prepare(findByPkSql);
    bind(QStringLiteral("id"), m_id);
    run();
    return rows();
}

void BaseDAO::listenTo(ServiceClient *client)
{
    m_client = client;
    m_serviceConnections << connect(client, &ServiceClient::serviceResult, this,
                                    [this](const ServiceResultEvent &event) {
                                        if (event.type() == serviceEventResult)
                                            serviceResultHandler(event);
                                    });
    m_serviceConnections << connect(client, &ServiceClient::serviceFailed, this,
                                    [this](const ServiceResultEvent &event) {
                                        if (event.type() == serviceEventResult)
                                            serviceFailureHandler(event);
                                    });
}

bool BaseDAO::isSyncing() const
{
    // Answers after listenersDestroy() reach no one here.
    return m_client && !m_serviceConnections.isEmpty() && m_client->pending() > 0;
}

void BaseDAO::listenersDestroy()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_serviceConnections))
        disconnect(connection);
    m_serviceConnections.clear();
}

void BaseDAO::serviceRequestAll() { }

void BaseDAO::serviceRequestById() { }

void BaseDAO::sync() { }

namespace {

// Whether a JSON text opens with a list; only a guess, which the parse settles.
bool looksLikeList(const QByteArray &body)
{
    for (const char c : body) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return c == '[';
    }
    return false;
}

} // namespace

void BaseDAO::serviceResultHandler(const ServiceResultEvent &event)
{
    if (event.status() != 200) {
        sendEvent(syncFailedEvent, DAOResult());
        return;
    }
    // The answer's page size is the one its request asked for, and it
    // carries the heavy fields that request named.
    const QUrlQuery query(QUrl(event.response().value(QStringLiteral("url")).toString()));
    m_askedPageSize = pageSizeKey.isEmpty() ? 0 : query.queryItemValue(pageSizeKey).toInt();
    const QStringList unasked = unaskedColumns(query);
    if (!unasked.isEmpty())
        m_keptUpdateSql = updateKeeping(unasked);
    const auto forget = qScopeGuard([this] {
        m_askedPageSize = 0;
        m_keptUpdateSql.clear();
    });
    try {
        // A list answer is read from its bytes by the column table, so the
        // event's results are never decoded; anything else, what the column
        // table cannot read, or an event holding text in place of the bytes
        // its results came from, goes the decoded way.
        const QByteArray body = event.holdsReceivedBody() ? event.body() : QByteArray();
        const bool worthReading =
            !body.isEmpty() && (!answerItemsPath.isEmpty() || looksLikeList(body));
        if (!worthReading || !storeAnswer(body))
            process(event.results());
    } catch (const std::exception &error) {
        // A read-only file or a full disk: process() has rolled the batch
        // back, so the sync just failed.
        qCWarning(lcDatabase).noquote() << QStringLiteral("%1: the answer could not be stored: %2")
                                               .arg(m_resource, QString::fromUtf8(error.what()));
        sendEvent(syncFailedEvent, DAOResult());
    }
}

void BaseDAO::serviceFailureHandler(const ServiceResultEvent &)
{
    sendEvent(syncFailedEvent, DAOResult());
}

// --- storing an answer -------------------------------------------------------

qsizetype BaseDAO::keptItems(qsizetype count) const
{
    if (m_askedPageSize <= 0 || count <= m_askedPageSize)
        return count;
    qCWarning(lcDatabase).noquote()
        << QStringLiteral("%1: the answer holds %2 items where %3 were asked for; the rest "
                          "is ignored")
               .arg(m_resource)
               .arg(count)
               .arg(m_askedPageSize);
    return m_askedPageSize;
}

void BaseDAO::process(const QVariant &answer)
{
    const bool isList = answer.typeId() == QMetaType::QVariantList;
    QVariantList items = isList ? answer.toList() : QVariantList();
    items.resize(keptItems(items.size()));
    if (items.isEmpty() && isList && m_mode == RECORD_MODE && isPresent(m_id)) {
        const DAOResult result = deleteById();
        sendEvent(processCompleteEvent, result);
        sendEvent(syncCompleteEvent, result);
        return;
    }
    storeItems(items.size(),
               [this, &items](qsizetype i) { return processItem(items.at(i).toMap()); });
}

void BaseDAO::storeItems(qsizetype count, const std::function<DAOResult(qsizetype)> &item)
{
    DAOResult result;
    if (count > 0) {
        SqliteConnection &db = *m_connection;
        if (!db.transaction())
            fail(QStringLiteral("begin"), db.lastError());
        bool recorded = false;
        try {
            for (qsizetype i = 0; i < count; ++i)
                result.merge(item(i));
            // Items that were all skipped brought nothing: the resource stays
            // as due as it was.
            if (result.rowsProcessed != 0) {
                recorded = true;
                m_syncHelper->setRowsProcessed(result.rowsProcessed);
            }
            if (!db.commit())
                fail(QStringLiteral("commit"), db.lastError());
        } catch (...) {
            // Leave nothing half-written and the connection free for the next
            // batch.
            finishAll();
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
    }

    sendEvent(processCompleteEvent, result);
    sendEvent(syncCompleteEvent, result);
}

bool BaseDAO::storesPlainRows() const
{
    return columnTable && m_mode != RECORD_MODE;
}

void BaseDAO::processAnswer(const QByteArray &body)
{
    if (!storeAnswer(body))
        process(JsonAnswer::at(JsonAnswer::decode(body).value_or(QVariant()), answerItemsPath));
}

bool BaseDAO::storeAnswer(const QByteArray &body)
{
    if (!columnTable || !storesPlainRows())
        return false;
    if (!m_direct || !m_direct->exists.query.isPrepared()) {
        auto made = std::make_unique<DirectStatements>();
        DirectStatements::prepare(made->exists, *m_connection, m_columnPlaceholders, existsByPkSql);
        DirectStatements::prepare(made->create, *m_connection, m_columnPlaceholders, createSql);
        m_direct = std::move(made);
    }
    // The update differs by what the answer's request asked for.
    if (!m_direct->update.query.isPrepared() || m_direct->update.query.text() != answerUpdateSql())
        DirectStatements::prepare(m_direct->update, *m_connection, m_columnPlaceholders,
                                  answerUpdateSql());
    if (!m_direct->usable())
        return false;

    bool isList = false;
    const bool parsed = JsonAnswer::read(body, [this, &isList](const simdjson::dom::element &root) {
        const simdjson::dom::element list = JsonAnswer::at(root, answerItemsPath);
        if (!list.is_array())
            return;
        isList = true;
        std::vector<simdjson::dom::element> items;
        for (const simdjson::dom::element item : simdjson::dom::array(list))
            items.push_back(item);
        items.resize(std::size_t(keptItems(qsizetype(items.size()))));
        // The bound texts live in the parsed answer, which goes after this.
        const auto unbind = qScopeGuard([this] {
            for (DirectStatements::Bound *bound :
                 {&m_direct->exists, &m_direct->create, &m_direct->update})
                bound->query.clearBindings();
        });
        ColumnTable::Row row;
        storeItems(qsizetype(items.size()), [this, &items, &row](qsizetype i) {
            return storeRow(items[std::size_t(i)], row);
        });
    });
    return parsed && isList;
}

DAOResult BaseDAO::storeRow(const simdjson::dom::element &item, ColumnTable::Row &row)
{
    // Not a record, or without its key: skipped, as processItem() skips it.
    if (!columnTable->read(item, row))
        return DAOResult();
    const qsizetype required = std::min(requiredKeyColumns(), m_keyIndexes.size());
    for (qsizetype k = 0; k < required; ++k) {
        if (!row.isPresent(m_keyIndexes.at(k)))
            return DAOResult();
    }
    const auto runBound = [&row](DirectStatements::Bound &bound) {
        sqlite3_stmt *handle = bound.query.handle();
        sqlite3_reset(handle);
        for (const auto &[position, column] : bound.columns)
            row.bind(handle, position, column);
        if (!bound.query.exec())
            fail(QStringLiteral("exec \"%1\"").arg(bound.query.text()), bound.query.lastError());
    };
    runBound(m_direct->exists);
    const bool found = m_direct->exists.query.next();
    m_direct->exists.query.finish();

    DirectStatements::Bound &write = found ? m_direct->update : m_direct->create;
    runBound(write);
    DAOResult::StatementResult done;
    done.rowsAffected = write.query.numRowsAffected();
    done.lastInsertId = write.query.lastInsertId();
    const QString &kind = found ? DAOResult::UPDATE : DAOResult::CREATE;
    DAOResult result(kind, done);
    if (done.rowsAffected != 0)
        sendEvent(found ? updateEvent : createEvent, result);
    return result;
}

DAOResult BaseDAO::processItem(const QVariantMap &item)
{
    // The item is mapped once for its existence test, comparison and write.
    const QVariantMap *outerItem = std::exchange(m_mappedItem, &item);
    std::optional<QVariantList> outerValues = std::exchange(m_mappedItemValues, std::nullopt);
    const auto restore = qScopeGuard([&] {
        m_mappedItem = outerItem;
        m_mappedItemValues = std::move(outerValues);
    });

    if (!hasKey(item))
        return DAOResult();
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
        DAOResult created = create(item);
        if (!isPresent(m_id))
            m_id = item.value(QStringLiteral("id"));
        return created;
    }
    return exists(item) ? update(item) : create(item);
}
