#include "PageStoreHarness.h"

#include "com/services/JsonAnswer.h"
#include "com/services/ServiceClient.h"
#include "com/services/ServiceRequest.h"
#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "com/services/flickr/FlickrResultEvent.h"
#include "com/services/flickr/FlickrService.h"
#include "database/BlockDAO.h"
#include "database/FlickrDAO.h"
#include "database/ImageDAO.h"
#include "database/LabelDAO.h"
#include "database/PageDAO.h"
#include "database/PostDAO.h"
#include "database/TeacherDAO.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace {

using MakeStore = std::function<std::unique_ptr<BaseDAO>()>;

QByteArray readFixture(const QString &name)
{
    QFile in(QStringLiteral(WENDREL_FIXTURE_DIR "/stores/") + name);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return in.readAll();
}

// Every column of every row, in row order, each as its SQLite type and its
// value as JSON text: one line per row.
QByteArray dump(const QString &table)
{
    SqliteStatement columns(AppContext::instance()->db()->conn());
    if (!columns.exec(
            QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table)))
        qFatal("%s", qPrintable(columns.lastError().text()));
    QStringList select;
    while (columns.next()) {
        const QString name = columns.value(0).toString();
        select << QStringLiteral("'%1'").arg(name) << QStringLiteral("typeof(%1)").arg(name)
               << name;
    }
    SqliteStatement rows(AppContext::instance()->db()->conn());
    if (!rows.exec(QStringLiteral("SELECT %1 FROM main.%2 ORDER BY rowid")
                       .arg(select.join(QStringLiteral(", ")), table)))
        qFatal("%s", qPrintable(rows.lastError().text()));
    QByteArray out;
    while (rows.next()) {
        QJsonArray row;
        for (int i = 0; i + 2 < rows.columnCount(); i += 3)
            row.append(QJsonArray{rows.value(i).toString(), rows.value(i + 1).toString(),
                                  QJsonValue::fromVariant(rows.value(i + 2))});
        out += QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

// The events a store sent, with their counters.
QStringList events(const QSignalSpy &spy)
{
    QStringList seen;
    for (const QList<QVariant> &arguments : spy) {
        const DAOEvent event = arguments.at(0).value<DAOEvent>();
        const DAOResult r = event.result();
        seen.append(QStringLiteral("%1 c%2 u%3 d%4 p%5")
                        .arg(event.type())
                        .arg(r.rowsCreated)
                        .arg(r.rowsUpdated)
                        .arg(r.rowsDeleted)
                        .arg(r.rowsProcessed));
    }
    return seen;
}

} // namespace

Q_DECLARE_METATYPE(MakeStore)

// The rows a content-API answer leaves in its table, column by column, kept
// in a fixture: a change to how items become rows shows here first.
class tst_AnswerRows : public QObject, PageStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DAOEvent>(); }
    void init()
    {
        setUp({"posts", "pages", "images", "blocks", "labels", "teachers", "flickr_photos"});
    }
    void cleanup() { tearDown(); }

    void storedRowsMatchTheFixture_data() { stores(true); }

    // The decoded answer and the answer's text store the same rows, with the
    // same events and counts.
    void storedRowsMatchTheFixture()
    {
        QFETCH(QString, table);
        QFETCH(MakeStore, make);
        QFETCH(QStringList, itemsPath);
        const QByteArray answer = readFixture(table + "-answer.json");
        const QByteArray expected = readFixture(table + "-answer.rows");

        const std::unique_ptr<BaseDAO> store = make();
        QSignalSpy spy(store.get(), &BaseDAO::daoEvent);
        store->process(JsonAnswer::at(ServiceRequest::decode(answer).value(), itemsPath));
        const QStringList decodedEvents = events(spy);
        const QByteArray decodedRows = dump(table);
        keepForInspection(table + "-decoded.rows", decodedRows);
        QCOMPARE(decodedRows, expected);

        exec("DELETE FROM main." + table);
        exec("DELETE FROM main.app_syncs");
        spy.clear();
        store->processAnswer(answer);
        const QStringList textEvents = events(spy);
        const QByteArray textRows = dump(table);
        keepForInspection(table + "-text.rows", textRows);
        QCOMPARE(textRows, expected);
        QCOMPARE(textEvents, decodedEvents);
        QVERIFY(textEvents.size() > 2);
    }

    // A list answer, as its client sends it, is stored without its results
    // ever being decoded: one item costs the parsed text, not a decoded record.
    void listAnswerIsReadFromItsBytes_data() { stores(true); }

    void listAnswerIsReadFromItsBytes()
    {
        QFETCH(QString, table);
        QFETCH(MakeStore, make);
        QFETCH(QString, resultType);
        const QByteArray answer = readFixture(table + "-answer.json");
        const std::unique_ptr<BaseDAO> store = make();
        ServiceClient *client = store->findChild<ServiceClient *>();
        QVERIFY(client);
        int decoded = 0;
        emit client->serviceResult(ServiceResultEvent::fromBody(
            resultType, answer,
            [&decoded](const QByteArray &body) {
                ++decoded;
                return ServiceRequest::decode(body).value_or(QVariant());
            },
            {{"status", 200}}));
        QCOMPARE(dump(table), readFixture(table + "-answer.rows"));
        QCOMPARE(decoded, 0);
    }

    void unaskedFieldsKeepTheirValues_data() { stores(false); }

    // The same answer again, from a request that asked for no heavy field:
    // its items lack them (left out, or null), and the rows keep what was
    // stored, whether the answer is read from its bytes or decoded.
    void unaskedFieldsKeepTheirValues()
    {
        QFETCH(QString, table);
        QFETCH(MakeStore, make);
        QFETCH(QString, resultType);
        const QByteArray answer = readFixture(table + "-answer.json");
        QJsonArray items = QJsonDocument::fromJson(answer).array();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items.at(i).toObject();
            for (const QString &field : CorvaneService::INC_FIELDS) {
                if (i % 2)
                    item.remove(field);
                else
                    item.insert(field, QJsonValue::Null);
            }
            items.replace(i, item);
        }
        const QByteArray thin = QJsonDocument(items).toJson(QJsonDocument::Compact);
        const QVariantMap response{
            {"status", 200},
            {"url", QStringLiteral("http://127.0.0.1/x.cfc?method=get&inc=&page=1&rpp=500")}};

        const std::unique_ptr<BaseDAO> store = make();
        ServiceClient *client = store->findChild<ServiceClient *>();
        QVERIFY(client);
        QSignalSpy spy(store.get(), &BaseDAO::daoEvent);
        QList<QStringList> seen;
        for (const bool asBytes : {true, false}) {
            exec("DELETE FROM main." + table);
            store->process(ServiceRequest::decode(answer).value());
            spy.clear();
            // As the client sends it, or with its bytes given up for its text.
            emit client->serviceResult(
                asBytes ? ServiceResultEvent::fromBody(resultType, thin, &CorvaneService::decode,
                                                       response)
                        : ServiceResultEvent(resultType, CorvaneService::decode(thin), response));
            QCOMPARE(dump(table), readFixture(table + "-answer.rows"));
            seen.append(events(spy));
        }
        QCOMPARE(seen.first(), seen.last());
        QVERIFY(seen.first().size() > 2);
    }

    // A stored text is cut between characters to the longest start that
    // fits its column's kind, from the decoded answer and from its text alike.
    void longTextsAreCut_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        // 1, 2, 3 and 4 bytes a character, so the cut falls inside each.
        const QString mixed = QStringLiteral("a\u00e9\u20ac\U0001F600");
        for (const auto &[column, cut] : {std::pair{"title", ColumnTable::Cut::Line},
                                          std::pair{"abstract", ColumnTable::Cut::Summary},
                                          std::pair{"content", ColumnTable::Cut::Body}}) {
            const int limit = int(ColumnTable::maxBytes(cut));
            for (int shift = 0; shift < 4; ++shift)
                QTest::newRow(qPrintable(QStringLiteral("%1, cut %2 into").arg(column).arg(shift)))
                    << column << limit << QString(shift, u'a') + mixed.repeated(limit / 10 + 2);
            QTest::newRow(qPrintable(QStringLiteral("%1, just fits").arg(column)))
                << column << limit << QString(limit, u'b');
        }
    }

    void longTextsAreCut()
    {
        QFETCH(QString, column);
        QFETCH(int, limit);
        QFETCH(QString, text);
        const QByteArray answer =
            QJsonDocument(QJsonArray{QJsonObject{{"id", "p"}, {column, text}}}).toJson();
        const QString query = QStringLiteral("SELECT %1 FROM main.posts").arg(column);
        PostDAO store;
        store.process(ServiceRequest::decode(answer).value());
        const QString decoded = select(query).value(0).toMap().value(column).toString();
        exec("DELETE FROM main.posts");
        store.processAnswer(answer);
        const QString read = select(query).value(0).toMap().value(column).toString();
        QCOMPARE(read, decoded);

        const qsizetype bytes = read.toUtf8().size();
        QVERIFY(bytes <= limit);
        QVERIFY(text.startsWith(read));
        // The next character would not have fitted.
        if (read.size() < text.size())
            QVERIFY(text.left(read.size() + (text.at(read.size()).isHighSurrogate() ? 2 : 1))
                        .toUtf8()
                        .size()
                    > limit);
    }

    // files_json as written from the answer's text is the text written from
    // the decoded value, byte for byte.
    void jsonColumnMatchesTheDecodedValue_data()
    {
        QTest::addColumn<QByteArray>("files");
        QTest::newRow("escapes") << QByteArray(
            "[\"a\\\"b\\\\c\\/d\\n\\t\\r\\b\\f\\u0001\\u001f\\u007f\"]");
        QTest::newRow("unicode") << QByteArray(R"(["caf\u00e9 ü \ud83d\ude00 \ue000 \uffff"])");
        QTest::newRow("keys in order")
            << QByteArray(R"({"b": 1, "a": 2, "B": 3, "é": 4, "a b": 5})");
        QTest::newRow("keys beyond the surrogates")
            << QByteArray(R"({"😀": 1, "\ue000": 2, "z": 3, "é": 4})");
        QTest::newRow("a key twice") << QByteArray(R"({"a": 1, "b": {"c": 1, "c": []}, "a": 2})");
        QTest::newRow("numbers") << QByteArray(
            "[0, -0, 1.0, -1.5, 2.5, 1e2, 1e300, 0.1, -7, 18446744073709551615, "
            "9223372036854775807, -9223372036854775808, 9223372036854775808.0, 1e-7]");
        QTest::newRow("nesting") << QByteArray(R"([[], {}, [{}], {"a": [null, true, false, ""]}])");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("text") << QByteArray(R"("")");
        QTest::newRow("number") << QByteArray("12");
    }

    void jsonColumnMatchesTheDecodedValue()
    {
        QFETCH(QByteArray, files);
        const QByteArray answer = R"([{"id": "p", "files": )" + files + "}]";
        PostDAO store;
        store.process(ServiceRequest::decode(answer).value());
        const QVariantList decoded = select("SELECT files_json FROM main.posts");
        exec("DELETE FROM main.posts");
        store.processAnswer(answer);
        const QVariantList text = select("SELECT files_json FROM main.posts");
        QCOMPARE(text.size(), 1);
        QCOMPARE(text, decoded);
    }

    // The answer's text stays parsed while its rows are stored: a listener
    // that decodes another answer meanwhile must not disturb it.
    void listenerDecodingMeanwhileLeavesTheRows()
    {
        const QByteArray answer = readFixture("posts-answer.json");
        // Another answer of the same shape and size, with other texts.
        const QByteArray other = QByteArray(answer).replace('o', 'i');
        PostDAO store;
        int decoded = 0;
        connect(&store, &BaseDAO::daoEvent, this, [&](const DAOEvent &event) {
            if (event.type() == DAOEvent::POST_CREATE && ServiceRequest::decode(other))
                ++decoded;
        });
        store.processAnswer(answer);
        QCOMPARE(decoded, 6);
        QCOMPARE(dump("posts"), readFixture("posts-answer.rows"));
    }

private:
    // The stores whose rows a fixture keeps, with the result type of their
    // client and where their answers hold the items; the feeds' too when
    // withFeeds.
    static void stores(bool withFeeds)
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<MakeStore>("make");
        QTest::addColumn<QString>("resultType");
        QTest::addColumn<QStringList>("itemsPath");
        const auto add = [](const char *table, MakeStore make, const QString &resultType,
                            const QStringList &itemsPath = {}) {
            QTest::newRow(table) << QString::fromLatin1(table) << make << resultType << itemsPath;
        };
        add(
            "posts", [] { return std::make_unique<PostDAO>(); }, CorvaneResultEvent::POSTS_RESULT);
        add(
            "pages", [] { return std::make_unique<PageDAO>(); }, CorvaneResultEvent::PAGES_RESULT);
        add(
            "images", [] { return std::make_unique<ImageDAO>(); },
            CorvaneResultEvent::IMAGES_RESULT);
        add(
            "blocks", [] { return std::make_unique<BlockDAO>(); },
            CorvaneResultEvent::BLOCKS_RESULT);
        add(
            "labels", [] { return std::make_unique<LabelDAO>(); },
            CorvaneResultEvent::LABELS_RESULT);
        add(
            "teachers", [] { return std::make_unique<TeacherDAO>(); },
            CorvaneResultEvent::TEACHERS_RESULT);
        if (withFeeds)
            add(
                "flickr_photos", [] { return std::make_unique<FlickrDAO>(); },
                FlickrResultEvent::PUBLIC_PHOTOS_RESULT, FlickrService::PHOTOS_PATH);
    }

    // A differing dump is left in the temporary folder for a look at it.
    static void keepForInspection(const QString &name, const QByteArray &rows)
    {
        QFile out(QDir::temp().filePath(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(rows);
    }
};

QTEST_GUILESS_MAIN(tst_AnswerRows)
#include "tst_AnswerRows.moc"
