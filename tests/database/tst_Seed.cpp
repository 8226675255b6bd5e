#include "TestStorage.h"

#include "Wendrel.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "utils/AppUtil.h"

#include <QFile>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <memory>

// The database packaged with the reader, as a first start copies it.
class tst_Seed : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestStorage> m_storage;

    static QVariantList fixturePosts()
    {
        QFile file(QStringLiteral(WENDREL_FIXTURE_DIR "/corvane/posts.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).toVariant().toList();
    }

    int count(const QString &table)
    {
        QSqlQuery query(Wendrel::instance()->db()->conn());
        if (!query.exec("SELECT COUNT(*) FROM main." + table) || !query.next())
            return -1;
        return query.value(0).toInt();
    }

private slots:
    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        Wendrel::instance()->db()->init("local.db", "assets/database/base.db", AppUtil::version());
        QVERIFY(Wendrel::instance()->db()->conn().isOpen());
    }

    void cleanup() { m_storage.reset(); }

    void postsOfEveryMenuType_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 13; ++n)
            QTest::addRow("content type %d", n) << n;
    }

    void postsOfEveryMenuType()
    {
        QFETCH(int, n);
        const QString type = Wendrel::instance()->contentType(n);
        QVERIFY(!type.isEmpty());
        PostDAO dao;
        dao.setMode(dao.LIST_BY_TYPE_MODE);
        dao.setTypeId(type);
        const QVariantList rows = dao.find();
        QVERIFY2(!rows.isEmpty(), qPrintable(type));
        for (const QVariant &row : rows)
            QVERIFY(!row.toMap().value("title").toString().isEmpty());
    }

    // Every fixture post is stored exactly as the post store maps it.
    void postsFollowTheMapping()
    {
        const QVariantList posts = fixturePosts();
        QVERIFY(!posts.isEmpty());
        QCOMPARE(count("posts"), posts.size());
        const QStringList columns = QStringLiteral(
            "id, type_id, type_name, type_title, url, date_featured, date_updated, date_written, "
            "date_display_from, date_display_to, date_written_to, date_written_is_all_day, name, "
            "title, subtitle, byline, content, abstract, files_json, youtubes_json, image_id, "
            "image_abstract, image_content, image_normal_id, image_normal_height, "
            "image_normal_url, image_normal_width, image_thumb_id, image_thumb_height, "
            "image_thumb_url, image_thumb_width").split(", ");
        for (const QVariant &entry : posts) {
            const QVariantMap item = entry.toMap();
            PostDAO dao;
            dao.setMode(dao.RECORD_MODE);
            dao.setId(item.value("id"));
            const QVariantList rows = dao.find();
            QCOMPARE(rows.size(), 1);
            const QVariantMap row = rows.first().toMap();
            const QVariantList expected = PostDAO::columnValues(item);
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant stored = row.value(columns.at(i));
                QCOMPARE(stored.isNull(), expected.at(i).isNull());
                if (!stored.isNull() && expected.at(i).typeId() == QMetaType::Bool)
                    QCOMPARE(stored.toBool(), expected.at(i).toBool());
                else if (!stored.isNull())
                    QCOMPARE(stored.toString(), expected.at(i).toString());
            }
        }
    }

    void affiliationsAndNoSyncRecords()
    {
        QVERIFY(count("posts_and_labels") > 0);
        QVERIFY(count("posts_and_features") > 0);
        // Nothing counts as synced at first start.
        QCOMPARE(count("app_syncs"), 0);
        PostDAO dao;
        QVERIFY(std::isnan(dao.syncHelper()->age()));
    }
};

QTEST_MAIN(tst_Seed)
#include "tst_Seed.moc"
