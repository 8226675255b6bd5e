#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "database/AppSyncHelper.h"
#include "database/ColumnTable.h"
#include "database/DAOEvent.h"
#include "database/DAOResult.h"
#include "database/Sqlite.h"

class QUrlQuery;
class ServiceClient;
class ServiceResultEvent;

// Base of every content data-access object: one object stands for one table
// and one web resource. A subclass only describes itself (table, columns, list
// columns, order, key, its own queries, its event types, its web client) and
// then calls construct(); every other SQL text is derived here. Rows are
// QVariantMaps keyed by column name plus "rowid".
//
// Events go to the object's own listeners through daoEvent(); they neither
// bubble nor can be cancelled. SQL errors are thrown as std::runtime_error.
//
// A sync ends with the sync-complete event, or with the sync-failed event
// when its request brought no answer to store: no connection, a dropped or
// timed-out transfer, a status other than 200, a body the client cannot
// read. A failed sync writes nothing and records no sync.
class BaseDAO : public QObject
{
    Q_OBJECT

public:
    static inline const QString LIST_MODE = QStringLiteral("list");
    static inline const QString RECORD_MODE = QStringLiteral("record");

    ~BaseDAO() override;

    QString resource() const { return m_resource; }

    // The type of the event that ends a failed sync: the sync-complete type
    // with "Failed" in place of "Complete" ("postsSyncFailed"), unless the
    // subclass names its own.
    QString syncFailedEventType() const { return syncFailedEvent; }
    // Whether a request this object sent is still waiting for its end.
    bool isSyncing() const;

    QString mode() const { return m_mode; }
    void setMode(const QString &mode) { m_mode = mode; }

    // Text or number; invalid while absent.
    QVariant id() const { return m_id; }
    void setId(const QVariant &id) { m_id = id; }

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

    bool syncContent() const { return m_syncContent; }
    void setSyncContent(bool syncContent) { m_syncContent = syncContent; }

    int syncCount() const { return m_syncCount; }
    void setSyncCount(int syncCount) { m_syncCount = syncCount; }

    int syncPage() const { return m_syncPage; }
    void setSyncPage(int syncPage) { m_syncPage = syncPage; }

    // The sync record of resource(). A batch that fails while recording its
    // sync replaces it with one read afresh, so hold the object, not this pointer.
    AppSyncHelper *syncHelper() const { return m_syncHelper.get(); }

    // Looks the row up by name, ignoring letter case, and takes its id when
    // one is found. Giving the same name twice in a row does nothing.
    void setName(const QString &name);
    // true empties the table.
    void setFlush(bool flush);

    // Inserts (id, foreignId) by position unless that pair is already there.
    virtual DAOResult affiliationCreate(const QString &table, const QString &column,
                                        const QVariant &id, const QString &foreignColumn,
                                        const QVariant &foreignId);
    virtual bool affiliationExists(const QString &table, const QString &column, const QVariant &id,
                                   const QString &foreignColumn, const QVariant &foreignId);

    // Whether a stored row already matches the item, so record mode writes nothing.
    virtual bool compare(const QVariantMap &item, const QVariantMap &row);

    virtual DAOResult create(const QVariantMap &item);
    virtual DAOResult update(const QVariantMap &item);
    virtual DAOResult deleteAll();
    virtual DAOResult deleteById();
    virtual bool exists(const QVariantMap &item);

    // The rows of the current mode.
    virtual QVariantList find();
    // At most limit() rows in list order.
    virtual QVariantList findAll();
    // The row of id(), all columns.
    virtual QVariantList findById();

    // Stops listening to the web client given to listenTo(), if any.
    virtual void listenersDestroy();
    virtual QString pkColumnsAsParamPair() const;

    // Stores a decoded web answer in one transaction and sends the completion
    // events. A statement that fails rolls the whole batch back and is rethrown;
    // no completion event is sent then. The sync is recorded only when an item
    // was stored.
    virtual void process(const QVariant &answer);
    // The same for an answer's JSON text: its items are read straight into
    // column values where the store has a column table and its mode stores
    // plain rows, with the same rows, counts and events; else it is decoded
    // and processed.
    void processAnswer(const QByteArray &body);
    // Stores one item; an item without its key (an empty record, a number
    // where a record belongs) is skipped and counts nothing.
    virtual DAOResult processItem(const QVariantMap &item);

    // Sends the request the mode selects. A store without a web client
    // sends nothing, as here; a store with one overrides this in full.
    virtual void sync();

signals:
    void daoEvent(const DAOEvent &event);

protected:
    explicit BaseDAO(QObject *parent = nullptr);

    // Completes construction once the subclass has described itself: resource,
    // default mode and key, the SQL texts left unset, the statement and the
    // sync record.
    void construct(const QString &resource = QString());

    // Binds the item's values for "create", "update" or "exists": with a
    // columnMapping, every column for create and update and the key columns
    // for exists; without one, :id (and :title for create and update).
    virtual void applyParameters(const QString &kind, const QVariantMap &item);
    virtual void serviceRequestAll();
    virtual void serviceRequestById();
    // Stores the answer when its status is 200; otherwise, or when it cannot
    // be written, the sync failed.
    virtual void serviceResultHandler(const ServiceResultEvent &event);
    // A request of this object's result type that brought no answer.
    virtual void serviceFailureHandler(const ServiceResultEvent &event);
    QString sqlGenerateUpdate() const;
    // "1, 2,3" -> {"1", "2", "3"}: blanks removed, split at commas, empty pieces kept.
    static QStringList quoteList(const QString &text);

    // Starts listening to a web client's results and failures of
    // serviceEventResult.
    void listenTo(ServiceClient *client);

    // The statement of this object: every operation sets its text, which
    // clears all bindings, binds afresh, then runs it. Statements are kept
    // prepared per text, so setting a text again only clears its bindings.
    void prepare(const QString &text);
    void bind(const QString &column, const QVariant &value);
    // The same with the placeholder (":column") already made.
    void bindPlaceholder(const QString &placeholder, const QVariant &value);
    // Binds values as :name0, :name1, ... (see inList()).
    void bindList(const QString &name, const QStringList &values);
    static QString inList(const QString &name, qsizetype count);
    DAOResult::StatementResult run();
    // The current statement's rows, at most cap of them (all when cap < 0).
    QVariantList rows(int cap = -1);
    // Whether the current statement gives at least one row.
    bool hasRow();
    // The rows whose column holds value, with the select list, in order, at
    // most cap of them (all when cap < 0).
    QVariantList findByColumn(const QString &select, const QString &column, const QVariant &value,
                              const QString &order, int cap = -1);
    // Runs the statement as an operation of kind and sends eventType when it
    // created, updated or deleted rows.
    DAOResult runCounted(const QString &kind, const QString &eventType);
    // Sends the event when its type is set.
    void sendEvent(const QString &type, const DAOResult &result);
    // Steps syncPage down by one when above 1, after a paged request.
    void syncPageStepDown();

    // The item's values by columnMapping, in column order (none without a
    // mapping). While processItem stores an item, the item is mapped once.
    QVariantList mappedValues(const QVariantMap &item);
    // Binds row values (in column order) to the columns' placeholders.
    void bindColumns(const QVariantList &values);
    // Binds the key columns' values, taken from row values in column order.
    void bindKey(const QVariantList &values);
    // Whether a stored row holds every mapped value of the item: both null,
    // or both the same text.
    bool storedRowMatches(const QVariantMap &item, const QVariantMap &row);

    // Present: not missing, null, false, zero, NaN or an empty text.
    static bool isPresent(const QVariant &value);
    // The value when it is a plain value (text, number, boolean), else null:
    // records and lists have no place in a plain column.
    static QVariant asIs(const QVariant &value);
    // asIs() of a present value, else null.
    static QVariant orNull(const QVariant &value);
    // "or 0": an absent, empty, zero or false value is stored as 0.
    static QVariant orZero(const QVariant &value);
    // The value at a path of nested records; null where a step is not a record.
    static QVariant valueAt(const QVariantMap &item, std::initializer_list<const char *> path);
    // The record under key; empty when there is none or the value is no record.
    static QVariantMap recordAt(const QVariantMap &item, const QString &key);

    // Description, set by the subclass before construct().
    QString tableName;
    QString columns;
    QString columnsList;
    QString orderBy;
    QStringList pkColumns;
    QString createEvent;
    QString updateEvent;
    QString deleteEvent;
    QString processCompleteEvent;
    QString syncCompleteEvent;
    QString syncFailedEvent;
    QString serviceEventResult;
    // The query key under which the web client sends the page size it asks
    // for ("rpp"); an answer with more items than that stores only the first.
    QString pageSizeKey;
    // The heavy fields an answer carries only when its request names them
    // in the query key "inc", each stored in the column of its name. A
    // request that names its inc and leaves one of them out does not make
    // the answer's silence a null: the update keeps the stored value, unless
    // the answer brings a value anyway. Answers whose request is unknown
    // write every column.
    QStringList incFields;
    // Where an answer holds its list of items: the record keys that lead to
    // it ("photos", "photo"), the answer itself where one is missing; none
    // for an answer that is the list.
    QStringList answerItemsPath;
    // How an item becomes a row: its values in column order. Stores that set
    // it have their columns bound from it (applyParameters).
    std::function<QVariantList(const QVariantMap &item)> columnMapping;
    // A store's columns declared once: its columns text comes from it, the
    // mapping too unless one is set, and answers are read by it.
    const ColumnTable *columnTable = nullptr;
    // Whether the current mode stores each item as its row alone (no
    // comparison, no affiliation), so answers can be read by columnTable.
    virtual bool storesPlainRows() const;

    // SQL texts; those left empty are generated by construct().
    QString createSql;
    QString deleteSql;
    QString deleteByPkSql;
    QString existsByPkSql;
    QString findSql;
    QString findByPkSql;
    QString updateSql;

    // Whether the item's first requiredKeyColumns() key values are present.
    bool hasKey(const QVariantMap &item);
    // How many leading key columns an item must fill to be stored: all of
    // them, unless the store matches the rest null-safely.
    virtual qsizetype requiredKeyColumns() const;

private:
    struct Statement;
    struct DirectStatements;
    // The generated update text, keeping the stored value of the kept
    // columns unless the answer brings one.
    QString updateKeeping(const QStringList &kept) const;
    // The columns of incFields that a request's "inc" did not name; none
    // when it has no "inc".
    QStringList unaskedColumns(const QUrlQuery &request) const;
    // The update of the answer being stored.
    const QString &answerUpdateSql() const;
    // processAnswer() by the column table; false when this store or mode
    // cannot, or the answer is no list the fast parser reads.
    bool storeAnswer(const QByteArray &body);
    // One item of a parsed answer stored as processItem() stores it in list
    // mode; row holds its values meanwhile.
    DAOResult storeRow(const simdjson::dom::element &item, ColumnTable::Row &row);
    // Stores count items in one transaction, item(i) storing the i-th, then
    // sends the completion events (see process()).
    void storeItems(qsizetype count, const std::function<DAOResult(qsizetype)> &item);
    // The items of an answer kept: no more than its request asked for.
    qsizetype keptItems(qsizetype count) const;
    Statement &statement() const;
    // Prepares the text on the open connection; throws when it cannot.
    void prepareStatement(Statement &made) const;
    // Binds null to every placeholder of the statement when an earlier
    // operation left values bound and this one has not yet replaced them.
    void dropStaleBindings();
    // Binds values[indexes[i]] to parameter positions[i] for each pair;
    // covering says whether that replaces every placeholder of the statement.
    void bindAt(const std::vector<int> &positions, const QList<qsizetype> &indexes,
                const QVariantList &values, bool covering);
    // Finishes every kept statement, so none holds a read lock.
    void finishAll();

    QString m_resource;
    QString m_mode;
    QVariant m_id;
    QString m_name;
    int m_limit = 500;
    bool m_syncContent = false;
    int m_syncCount = 50;
    int m_syncPage = 1;
    std::unique_ptr<AppSyncHelper> m_syncHelper;
    SqliteConnection *m_connection = nullptr;
    // Most recently used first.
    std::vector<std::unique_ptr<Statement>> m_statements;
    Statement *m_statement = nullptr;
    bool m_staleBindings = false;
    // Placeholders of the columns, and of the key columns with their column
    // positions.
    QStringList m_columnNames;
    QStringList m_columnPlaceholders;
    QList<qsizetype> m_columnIndexes;
    QStringList m_keyPlaceholders;
    QList<qsizetype> m_keyIndexes;
    // The page size the answer being stored was asked with; 0 when unknown.
    int m_askedPageSize = 0;
    // The columns of incFields the table has, and the update of the answer
    // being stored when its request left some of them out.
    QStringList m_incColumns;
    QString m_keptUpdateSql;
    // The item processItem is storing, and its values once mapped.
    const QVariantMap *m_mappedItem = nullptr;
    std::optional<QVariantList> m_mappedItemValues;
    std::unique_ptr<DirectStatements> m_direct;
    QPointer<ServiceClient> m_client;
    QList<QMetaObject::Connection> m_serviceConnections;
};
