#pragma once

#include "PageStoreHarness.h"

#include "com/services/corvane/CorvaneService.h"
#include "database/TypeDAO.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

// The content types' store over the real client, with its client in reach and
// a compare the test can switch.
class TypeStore : public TypeDAO
{
public:
    using TypeDAO::TypeDAO;

    CorvaneService *client() const { return service(); }
    bool compare(const QVariantMap &item, const QVariantMap &row) override
    {
        return compareTitles && item.value("title") == row.value("title");
    }

    bool compareTitles = false;
};

// What the base store's tests share: the store world with no types and no
// sync records, and the events of the stores a case records.
class BaseStoreHarness : protected PageStoreHarness
{
protected:
    struct Recorded
    {
        QString type;
        DAOResult result;
    };

    QList<Recorded> m_events;

    static void registerTypes()
    {
        qRegisterMetaType<DAOEvent>();
        qRegisterMetaType<ServiceResultEvent>();
    }

    void setUp()
    {
        m_events.clear();
        PageStoreHarness::setUp({"types"}, QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    }

    static QVariantMap typeItem(const QString &id, const QString &title)
    {
        return {{"id", id},         {"name", title.toLower()}, {"title", title},
                {"parent_id", "p"}, {"parent_name", "posts"},  {"parent_title", "Posts"},
                {"weight", 1}};
    }

    static QVariantList threeTypes(const QString &suffix = QString())
    {
        return {typeItem("t1", "Alpha" + suffix), typeItem("t2", "Beta" + suffix),
                typeItem("t3", "Gamma" + suffix)};
    }

    static QByteArray json(const QVariant &value)
    {
        return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    }

    static QVariant scalar(const QString &text, const QVariantMap &binds = {})
    {
        SqliteStatement query(conn());
        query.prepare(text);
        for (auto it = binds.begin(); it != binds.end(); ++it)
            query.bindValue(":" + it.key(), it.value());
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }

    static QVariant syncRow(const QString &resource, const QString &column)
    {
        return scalar("SELECT " + column + " FROM main.app_syncs WHERE resource = :resource",
                      {{"resource", resource}});
    }

    // Records the store's events into m_events from now on.
    void record(BaseDAO &dao)
    {
        QObject::connect(&dao, &BaseDAO::daoEvent, &dao, [this](const DAOEvent &event) {
            m_events.append({event.type(), event.result()});
        });
    }

    QStringList recordedTypes() const
    {
        QStringList types;
        for (const Recorded &event : m_events)
            types.append(event.type);
        return types;
    }

    // Sends one sync and waits until the store's client has its answer.
    static void syncAndWait(TypeStore &store)
    {
        QSignalSpy answered(store.client(), &CorvaneService::serviceResult);
        store.sync();
        QVERIFY(FixtureServer::waitFor(answered));
    }

    // One stored type, synced five minutes before now; the store's events are
    // recorded from then on. Answers the sync record's date.
    QVariant syncOneTypeFiveMinutesAgo(TypeStore &store)
    {
        answerTypes(json(QVariantList{typeItem("t1", "Alpha")}));
        syncAndWait(store);
        const QVariant syncedAt = syncRow("types", "date_updated");
        m_clock->advance(5 * 60000);
        record(store);
        return syncedAt;
    }

    void answerTypes(const QByteArray &body, int status = 200)
    {
        m_server->routeApi("type.cfc", FixtureServer::Answer::json(body, status));
    }
};
