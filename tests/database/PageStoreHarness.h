#pragma once

#include "FixtureDataSet.h"
#include "FixtureServer.h"
#include "TestClock.h"
#include "TestStorage.h"

#include "core/AppContext.h"
#include "database/BaseDAO.h"
#include "database/Database.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// What the page store tests share: the seeded database opened in temporary
// storage with the tables under test emptied, the clock pinned, and the
// fixture server standing in for the content API with the fixture files.
class PageStoreHarness
{
protected:
    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FixtureServer> m_server;

    void setUp(const QStringList &tables,
               const QDateTime &now = QDateTime(QDate(2025, 11, 3), QTime(9, 30), Qt::UTC))
    {
        m_storage = std::make_unique<TestStorage>();
        m_clock = std::make_unique<TestClock>(now);
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(conn().isOpen());
        for (const QString &table : tables + QStringList{"app_syncs"})
            exec("DELETE FROM main." + table);
        m_server = std::make_unique<FixtureServer>();
        QVERIFY(m_server->isListening());
        m_server->useAsApi();
    }

    void tearDown()
    {
        m_server.reset();
        m_clock.reset();
        m_storage.reset();
    }

    static SqliteConnection &conn() { return AppContext::instance()->db()->conn(); }

    static void exec(const QString &text)
    {
        SqliteStatement query(conn());
        QVERIFY2(query.exec(text), qPrintable(query.lastError().text()));
    }

    static QVariantList select(const QString &text)
    {
        SqliteStatement query(conn());
        QVariantList rows;
        if (!query.exec(text))
            qFatal("%s: %s", qPrintable(text), qPrintable(query.lastError().text()));
        while (query.next()) {
            QVariantMap row;
            for (int i = 0; i < query.columnCount(); ++i)
                row.insert(query.columnName(i), query.value(i));
            rows.append(row);
        }
        return rows;
    }

    static int count(const QString &table)
    {
        return select("SELECT COUNT(*) AS n FROM main." + table).first().toMap().value("n").toInt();
    }

    // Any JSON value, a lone scalar included.
    static QVariant parse(const QByteArray &json)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson('[' + json + ']', &error);
        if (error.error != QJsonParseError::NoError)
            qFatal("bad test JSON: %s", json.constData());
        return document.array().first().toVariant();
    }

    static QJsonArray fixture(const QString &file)
    {
        QFile in(QStringLiteral(WENDREL_FIXTURE_DIR "/corvane/") + file);
        if (!in.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", qPrintable(file));
        return QJsonDocument::fromJson(in.readAll()).array();
    }

    static QVariantList fixtureItems(const QString &file) { return fixture(file).toVariantList(); }

    // Serves an endpoint from its fixture file, selecting items by the query
    // keys as the content API does and leaving out heavy fields not asked for.
    void serve(const QString &file, const QJsonObject &select, const QJsonArray &heavy = {})
    {
        const QJsonArray items = fixture(QString(file).replace(".cfc", ".json"));
        const QJsonObject rules{{"select", select}, {"heavy", heavy}};
        m_server->routeApi(file, [items, rules](const FixtureServer::Request &request) {
            return FixtureDataSet::answerList(items, rules, request);
        });
    }

    static QStringList column(const QVariantList &rows, const QString &name)
    {
        QStringList values;
        for (const QVariant &row : rows)
            values.append(row.toMap().value(name).toString());
        return values;
    }

    // The requests a store has sent that are still on their way.
    static int pendingRequests(const QObject *dao)
    {
        return int(dao->findChildren<QNetworkReply *>().size());
    }

    static QStringList eventTypes(const QSignalSpy &spy)
    {
        QStringList types;
        for (const QList<QVariant> &arguments : spy)
            types.append(arguments.at(0).value<DAOEvent>().type());
        return types;
    }

    static DAOResult lastResult(const QSignalSpy &spy)
    {
        return spy.last().at(0).value<DAOEvent>().result();
    }

    // Syncs, checks that one request went out, and waits for the store's
    // sync-complete event.
    static void syncAndWait(BaseDAO &dao, QSignalSpy &events, const QString &syncComplete)
    {
        events.clear();
        dao.sync();
        QCOMPARE(pendingRequests(&dao), 1);
        QTRY_VERIFY_WITH_TIMEOUT(eventTypes(events).contains(syncComplete), 5000);
    }

    // Each expected column as stored: null where the expectation is null,
    // else the same text.
    static void expectColumns(const QVariantMap &row, const QVariantMap &expected)
    {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QVERIFY2(row.contains(it.key()), qPrintable(it.key()));
            const QVariant actual = row.value(it.key());
            if (it.value().isNull())
                QVERIFY2(actual.isNull(), qPrintable(it.key() + " = " + actual.toString()));
            else
                QCOMPARE(actual.toString(), it.value().toString());
        }
    }

    // The columns of a table of hostile answers: the store's table, the
    // answer's status and body, then what checkHostileAnswer expects.
    static void hostileAnswerColumns()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows"); // rows stored afterwards (2 were there)
        QTest::addColumn<bool>("completes"); // completion events sent
        QTest::addColumn<int>("created");
    }

    // checkHostileAnswer for the current row of such a table.
    void checkHostileRow(BaseDAO &dao, const QString &endpoint)
    {
        QFETCH(QString, store);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(bool, completes);
        QFETCH(int, created);
        checkHostileAnswer(dao, endpoint, store, FixtureServer::Answer::json(body, status), rows,
                           completes, created);
    }

    // Stores two rows, then syncs an answer that may be hostile: the store
    // must end with `rows` rows and, when `completes`, send its completion
    // events with `created` rows created and nothing else counted, else its
    // one failure event; only an answer that brought items may touch the
    // sync record.
    void checkHostileAnswer(BaseDAO &dao, const QString &endpoint, const QString &table,
                            const FixtureServer::Answer &answer, int rows, bool completes,
                            int created)
    {
        dao.process(parse(
            R"([{"id": "s1", "group": {"id": "g"}, "page": {"id": "p"}, "type": {"id": "t"}, "title": "One"},
                              {"id": "s2", "group": {"id": "g"}, "page": {"id": "p"}, "type": {"id": "t"}, "title": "Two"}])"));
        const QVariant syncedAt =
            select("SELECT date_updated FROM main.app_syncs").first().toMap().value("date_updated");
        m_clock->advance(60 * 1000);

        m_server->routeApi(endpoint, answer);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        QSignalSpy served(m_server.get(), &FixtureServer::requestServed);
        dao.sync();
        if (completes) {
            QTRY_COMPARE_WITH_TIMEOUT(eventTypes(events).filter("SyncComplete").size(), 1, 5000);
            const DAOResult result = lastResult(events);
            QCOMPARE(result.rowsCreated, created);
            QCOMPARE(result.rowsUpdated, 0);
            QCOMPARE(result.rowsDeleted, 0);
        } else {
            QVERIFY(FixtureServer::waitFor(served));
            // The answer has been handled once its reply is gone.
            QTRY_COMPARE_WITH_TIMEOUT(pendingRequests(&dao), 0, 5000);
            QCOMPARE(eventTypes(events), QStringList{dao.syncFailedEventType()});
            QCOMPARE(lastResult(events).rowsProcessed, 0);
        }
        QCOMPARE(count(table), rows);
        const QVariantList syncs =
            select("SELECT date_updated, rows_processed FROM main.app_syncs");
        QCOMPARE(syncs.size(), 1);
        if (created == 0) {
            QCOMPARE(syncs.first().toMap().value("date_updated"), syncedAt);
        } else {
            QVERIFY(syncs.first().toMap().value("date_updated") != syncedAt);
            QCOMPARE(syncs.first().toMap().value("rows_processed").toInt(), created);
        }
    }
};
