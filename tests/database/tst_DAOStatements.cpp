#include "TestStorage.h"

#include "core/AppContext.h"
#include "database/BaseDAO.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTest>

#include <memory>

namespace {

// A store over a two-column table with its statement helpers in reach, to
// run the same text several times with different bindings.
class ProbeStore : public BaseDAO
{
public:
    ProbeStore()
    {
        tableName = QStringLiteral("probe_items");
        columns = QStringLiteral("id, title");
        columnsList = columns;
        orderBy = QStringLiteral("id");
        construct();
    }

    // Runs text with the given bindings and gives its rows.
    QVariantList select(const QString &text, const QVariantMap &bindings)
    {
        prepare(text);
        for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
            bind(it.key(), it.value());
        run();
        return rows();
    }
};

// Any JSON value, a lone scalar included, as the content API's decoder
// gives it; written with single quotes, so the test table stays readable.
QVariant decoded(const char *text)
{
    const QByteArray json = QByteArray(text).replace('\'', '"');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + json + ']', &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", json.constData());
    return document.array().first().toVariant();
}

// What Qt's own compact writer makes of a value.
QString qtWritten(const QVariant &value)
{
    const QByteArray wrapped =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (char16_t code : codes)
        text.append(QChar(code));
    return text;
}

const int kFilesJson = 18;
const int kYoutubesJson = 19;

} // namespace

class tst_DAOStatements : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestStorage> m_storage;

    static SqliteConnection &conn() { return AppContext::instance()->db()->conn(); }

    static void exec(const QString &text)
    {
        SqliteStatement query(conn());
        QVERIFY2(query.exec(text), qPrintable(query.lastError().text()));
    }

    static void openDatabase()
    {
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(conn().isOpen());
    }

private slots:
    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        openDatabase();
        exec("DELETE FROM main.posts");
        exec("DELETE FROM main.app_syncs");
    }

    void cleanup() { m_storage.reset(); }

    // --- a kept statement binds afresh -----------------------------------

    void keptStatementBindsAfresh_data()
    {
        QTest::addColumn<QVariantMap>("first");
        QTest::addColumn<QVariantMap>("second");
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");

        QTest::newRow("fewer values the second time")
            << QVariantMap{{"a", "x"}, {"b", "y"}} << QVariantMap{{"a", "z"}} << QVariant("z")
            << QVariant();
        QTest::newRow("none the second time")
            << QVariantMap{{"a", "x"}, {"b", "y"}} << QVariantMap{} << QVariant() << QVariant();
        QTest::newRow("the other value the second time")
            << QVariantMap{{"a", "x"}} << QVariantMap{{"b", 7}} << QVariant() << QVariant(7);
        QTest::newRow("all values again")
            << QVariantMap{{"a", "x"}, {"b", "y"}} << QVariantMap{{"a", "u"}, {"b", "v"}}
            << QVariant("u") << QVariant("v");
    }

    void keptStatementBindsAfresh()
    {
        QFETCH(QVariantMap, first);
        QFETCH(QVariantMap, second);
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);

        exec("CREATE TABLE main.probe_items (id TEXT PRIMARY KEY, title TEXT)");
        ProbeStore store;
        const QString text = QStringLiteral("SELECT :a AS a, :b AS b");
        store.select(text, first);
        const QVariantMap row = store.select(text, second).first().toMap();
        QCOMPARE(row.value("a").isNull(), a.isNull());
        QCOMPARE(row.value("b").isNull(), b.isNull());
        if (!a.isNull())
            QCOMPARE(row.value("a").toString(), a.toString());
        if (!b.isNull())
            QCOMPARE(row.value("b").toString(), b.toString());
    }

    // --- kept statements and the connection ------------------------------

    void storeOutlivesAReopenedConnection()
    {
        PostDAO dao;
        dao.process(QVariantList{QVariantMap{{"id", "p1"}, {"title", "One"}}});
        // Start-up may close and reopen the connection under a store.
        openDatabase();
        dao.process(QVariantList{QVariantMap{{"id", "p1"}, {"title", "One again"}},
                                 QVariantMap{{"id", "p2"}, {"title", "Two"}}});
        dao.setMode(dao.RECORD_MODE);
        dao.setId("p1");
        const QVariantList rows = dao.find();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value("title").toString(), QStringLiteral("One again"));
        SqliteStatement query(conn());
        QVERIFY(query.exec("SELECT COUNT(*) FROM main.posts"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);
    }

    void manyDistinctTextsStayRight()
    {
        // Lists of every length give a text each, more than a store keeps.
        QVariantList items;
        for (int i = 0; i < 30; ++i) {
            items.append(QVariantMap{
                {"id", QStringLiteral("p%1").arg(i)},
                {"type", QVariantMap{{"id", QStringLiteral("t%1").arg(i)}}},
                {"date_written",
                 QStringLiteral("2024-01-01T08:00:%1.000Z").arg(i, 2, 10, QLatin1Char('0'))}});
        }
        PostDAO dao;
        dao.process(items);
        dao.setMode(dao.LIST_BY_TYPE_MODE);
        for (int round = 0; round < 2; ++round) {
            for (int n = 1; n <= 25; ++n) {
                QStringList types;
                for (int i = 0; i < n; ++i)
                    types.append(QStringLiteral("t%1").arg(i));
                dao.setTypeId(types.join(QLatin1Char(',')));
                QCOMPARE(dao.find().size(), n);
            }
        }
    }

    // --- JSON text of files and videos -----------------------------------

    void jsonTextAsQtWritesIt_data()
    {
        QTest::addColumn<QVariant>("value");

        auto fromJson = [](const char *name, const char *json) {
            QTest::newRow(name) << decoded(json);
        };
        fromJson("empty array", "[]");
        fromJson("empty object", "{}");
        fromJson("file records", "[{'name':'report','title':'Report','type':'pdf',"
                                 "'url':'http://h/r.pdf'},{'name':'b'}]");
        fromJson("keys out of order", "{'b':1,'a':2,'B':3,'_':4,'\\u00e9':5,'aa':6}");
        fromJson("nested", "[{'x':[1,[2,{'y':null}]],'z':{}}]");
        fromJson("numbers", "[0,-5,400,1.5,0.1,1e15,1e20,-2.5e-7,9007199254740993]");
        fromJson("literals", "[true,false,null]");
        fromJson("escapes", "['quote \\' backslash \\\\ slash / tab \\t newline \\n "
                            "cr \\r bs \\b ff \\f']");
        fromJson("control characters", "['\\u0000\\u0001\\u001f\\u007f']");
        fromJson("non-ASCII", "['\\u00e9 \\u00fc \\u20ac \\u2028 \\ufeff \\uffff']");
        fromJson("astral pair", "['\\ud83d\\ude00 smile']");
        fromJson("lone scalar text", "'alone'");
        fromJson("lone number", "42");

        QTest::newRow("lone high surrogate") << QVariant(QVariantList{units({0xd83d, u'a'})});
        QTest::newRow("lone low surrogate") << QVariant(QVariantList{units({u'a', 0xde00})});
        QTest::newRow("high, then a pair")
            << QVariant(QVariantList{units({0xd83d, 0xd83d, 0xde00})});
        QTest::newRow("surrogate at the end") << QVariant(QVariantList{units({u'x', 0xdbff})});
        QTest::newRow("key beyond the surrogates")
            << QVariant(QVariantMap{{units({0xff21}), 1}, {units({0xd83d, 0xde00}), 2}, {"a", 3}});
        QTest::newRow("key with an escape") << QVariant(QVariantMap{{"a\"b\n", 1}});
        QTest::newRow("typed values")
            << QVariant(QVariantList{QVariant(int(3)), QVariant(uint(7)), QVariant(qlonglong(-9)),
                                     QVariant(qulonglong(18446744073709551615ULL)), QVariant(2.0),
                                     QVariant(float(0.5)), QVariant(QStringList{"a", "b"})});
        QTest::newRow("typed nulls") << QVariant(QVariantList{
            QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QVariantMap>()),
            QVariant(QMetaType::fromType<QVariantList>()), QVariant(),
            QVariant::fromValue(nullptr)});
    }

    void jsonTextAsQtWritesIt()
    {
        QFETCH(QVariant, value);
        const QVariantList values = PostDAO::columnValues(
            QVariantMap{{"id", "p1"}, {"files", value}, {"youtubes", QVariantList{value}}});
        QCOMPARE(values.at(kFilesJson).toString(), qtWritten(value));
        QCOMPARE(values.at(kYoutubesJson).toString(), qtWritten(QVariantList{value}));
    }
};

QTEST_MAIN(tst_DAOStatements)
#include "tst_DAOStatements.moc"
