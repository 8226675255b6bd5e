#include "SmallDisk.h"
#include "TestDevice.h"
#include "TestStorage.h"
#include "core/RowCollection.h"
#include "daos/BookmarkDAO.h"
#include "models/Node.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

#include <sys/resource.h>

namespace {

QByteArray streamed(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(BookmarkDAO::STREAM_VERSION);
    stream << value;
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariantMap storedRecord(const QVariantMap &init)
{
    return Node(init).toRecord();
}

// The most memory the process has held at once so far.
qint64 peakResidentBytes()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// A post record whose title takes about that many bytes in the file.
std::unique_ptr<Node> postOfSize(const QString &id, qint64 bytes)
{
    return std::make_unique<Node>(QVariantMap{
        {"pageName", "PostDetailPage"}, {"id", id}, {"title", QString(qsizetype(bytes / 2), 't')}});
}

} // namespace

class tst_BookmarkDAO : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyAndFileFollowsList()
    {
        TestStorage storage;
        const QString path = storage.storagePath(QStringLiteral("bookmarks.file"));
        BookmarkDAO store;
        QCOMPARE(store.filePath(), path);
        QCOMPARE(store.findAll()->count(), 0);
        QVERIFY(!QFileInfo::exists(path));

        const Node post({{"pageName", "PostDetailPage"}, {"id", "p1"}, {"title", "First"}});
        store.create(&post);
        QVERIFY(QFileInfo::exists(path));

        store.remove(&post);
        QCOMPARE(store.findAll()->count(), 0);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(storage.storageDirectory()).entryList(QDir::Files), QStringList());
    }

    void fileFollowsStorageRule_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("inUserCaches");
        QTest::newRow("iPhone") << "ios 6.1"
                                << "iPhone OS 6.1" << true;
        QTest::newRow("iPad") << "ios 6.1"
                              << "iPad OS 6.1" << false;
        QTest::newRow("iPhone word on another system") << "and 4.2"
                                                       << "iPhone" << false;
        QTest::newRow("Android") << "and 4.2"
                                 << "Linux 3.0" << false;
        QTest::newRow("desktop") << "lin 6.1"
                                 << "Debian GNU/Linux 12 (bookworm)" << false;
    }
    void fileFollowsStorageRule()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, description);
        QFETCH(bool, inUserCaches);
        TestStorage storage;
        TestDevice device;
        device.setOs(runtime, description);

        const QString expected =
            inUserCaches ? storage.userPath(QStringLiteral("Library/Caches/bookmarks.file"))
                         : storage.storagePath(QStringLiteral("bookmarks.file"));
        {
            BookmarkDAO store;
            QCOMPARE(store.filePath(), expected);
            const Node post({{"pageName", "PostDetailPage"}, {"id", "p1"}});
            store.create(&post);
            QVERIFY(QFileInfo::exists(expected));
        }
        QCOMPARE(BookmarkDAO().findAll()->count(), 1);
    }

    void findAllIsTheLiveList()
    {
        TestStorage storage;
        BookmarkDAO store;
        RowCollection *list = store.findAll();
        const Node first({{"pageName", "PostListPage"}, {"typeId", "1"}});
        const Node second({{"pageName", "PostListPage"}, {"typeId", "2"}});
        store.create(&first);
        store.create(&second);
        QCOMPARE(store.findAll(), list);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->get(1).toMap().value("params").toMap().value("typeId"), QVariant("2"));
    }

    void storedCopyIsTakenWhenStored()
    {
        TestStorage storage;
        BookmarkDAO store;
        Node post({{"pageName", "PostDetailPage"}, {"id", "p1"}, {"title", "Before"}});
        store.create(&post);
        post.setTitle(QStringLiteral("After"));
        QCOMPARE(store.findAll()->get(0).toMap().value("title"), QVariant("Before"));
        QCOMPARE(store.findAll()->get(0).toMap().value("pageTitle"), QVariant("Before"));
    }

    void fileBringsBackEveryField()
    {
        TestStorage storage;
        const QDateTime when(QDate(2013, 4, 5), QTime(6, 7, 8));
        Node section({{"pageName", "NodeListPage"},
                      {"title", "Campaign"},
                      {"icon", "news"},
                      {"pageTitle", ""},
                      {"date_written", when},
                      {"typeId", 3},
                      {"dao", QVariantMap{{"limit", 20}, {"mode", "listByType"}}},
                      {"collection", QVariantList{QVariantMap{{"name", "Ada"}, {"rowid", 4}}}}});
        section.setParam(QStringLiteral("own"), QStringList{"a", "b"});
        auto *child = new Node({{"title", "Blog"}, {"pageName", "PostListPage"}});
        section.addChild(child);
        child->addChild(new Node({{"title", "Deeper"}}));
        const Node post({{"pageName", "PostDetailPage"}, {"id", "p1"}});

        QVariantList written;
        {
            BookmarkDAO store;
            store.create(&section);
            store.create(&post);
            written = store.findAll()->rows();
        }
        BookmarkDAO reread;
        QCOMPARE(reread.findAll()->rows(), written);

        const QVariantMap record = reread.findAll()->get(0).toMap();
        QCOMPARE(record.value("date_written"), QVariant(when));
        QCOMPARE(record.value("pageTitle").toString(), QStringLiteral(""));
        QVERIFY(!record.value("pageTitle").toString().isNull());
        QVERIFY(record.value("pageSubtitle").toString().isNull());
        QCOMPARE(record.value("params").toMap().value("own"), QVariant(QStringList{"a", "b"}));
        const QVariantMap childRecord = record.value("children").toList().value(0).toMap();
        QCOMPARE(childRecord.value("icon"), QVariant("news"));
        QCOMPARE(childRecord.value("children").toList().value(0).toMap().value("title"),
                 QVariant("Deeper"));
        QCOMPARE(reread.exists(&section), 0);
        QCOMPARE(reread.exists(&post), 1);
    }

    void matching_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QVariantMap>("probe");
        QTest::addColumn<int>("index");

        const QVariantMap typeList{{"pageName", "PostListPage"}, {"typeId", "3"}};
        QTest::newRow("same parameters")
            << QVariantList{typeList} << QVariantMap{{"pageName", "PostListPage"}, {"typeId", "3"}}
            << 0;
        QTest::newRow("other parameter value")
            << QVariantList{typeList} << QVariantMap{{"pageName", "PostListPage"}, {"typeId", "4"}}
            << -1;
        QTest::newRow("texts keep case")
            << QVariantList{QVariantMap{{"pageName", "PostListPage"}, {"labelId", "abc"}}}
            << QVariantMap{{"pageName", "PostListPage"}, {"labelId", "ABC"}} << -1;
        QTest::newRow("other page name")
            << QVariantList{typeList} << QVariantMap{{"pageName", "PageListPage"}, {"typeId", "3"}}
            << -1;

        const QVariantList twoPosts{QVariantMap{{"pageName", "PostDetailPage"}, {"id", "7"}},
                                    QVariantMap{{"pageName", "PostDetailPage"}, {"id", "8"}}};
        QTest::newRow("same id") << twoPosts
                                 << QVariantMap{{"pageName", "PostDetailPage"}, {"id", "8"}} << 1;
        QTest::newRow("other id") << twoPosts
                                  << QVariantMap{{"pageName", "PostDetailPage"}, {"id", "9"}} << -1;
        QTest::newRow("id under other page name")
            << twoPosts << QVariantMap{{"pageName", "PageDetailPage"}, {"id", "7"}} << -1;
        QTest::newRow("id where stored has none")
            << QVariantList{typeList} << QVariantMap{{"pageName", "PostListPage"}, {"id", "1"}}
            << -1;
        QTest::newRow("id wins over parameters")
            << QVariantList{QVariantMap{
                   {"pageName", "PostDetailPage"}, {"id", "7"}, {"typeId", "1"}}}
            << QVariantMap{{"pageName", "PostDetailPage"}, {"id", "7"}, {"typeId", "2"}} << 0;
        QTest::newRow("page name alone matches the first")
            << twoPosts << QVariantMap{{"pageName", "PostDetailPage"}} << 0;

        // Without an id or a list parameter, the address tells pages apart.
        const QVariantList twoWebPages{
            QVariantMap{{"pageName", "WebPage"}, {"url", "https://a.example/"}},
            QVariantMap{{"pageName", "WebPage"}, {"url", "https://b.example/"}}};
        QTest::newRow("same address")
            << twoWebPages << QVariantMap{{"pageName", "WebPage"}, {"url", "https://b.example/"}}
            << 1;
        QTest::newRow("other address")
            << twoWebPages << QVariantMap{{"pageName", "WebPage"}, {"url", "https://c.example/"}}
            << -1;
        QTest::newRow("address where stored has none")
            << QVariantList{QVariantMap{{"pageName", "WebPage"}}}
            << QVariantMap{{"pageName", "WebPage"}, {"url", "https://a.example/"}} << -1;
        QTest::newRow("no address matches the first")
            << twoWebPages << QVariantMap{{"pageName", "WebPage"}} << 0;
        QTest::newRow("id wins over the address")
            << QVariantList{QVariantMap{
                   {"pageName", "WebPage"}, {"id", "7"}, {"url", "https://a.example/"}}}
            << QVariantMap{{"pageName", "WebPage"}, {"id", "7"}, {"url", "https://b.example/"}}
            << 0;
        QTest::newRow("parameters win over the address")
            << QVariantList{QVariantMap{
                   {"pageName", "PostListPage"}, {"typeId", "3"}, {"url", "https://a.example/"}}}
            << QVariantMap{{"pageName", "PostListPage"},
                           {"typeId", "3"},
                           {"url", "https://b.example/"}}
            << 0;

        QTest::newRow("stored number, probe text")
            << QVariantList{QVariantMap{{"pageName", "ImageListPage"}, {"pageId", 42}}}
            << QVariantMap{{"pageName", "ImageListPage"}, {"pageId", "42"}} << 0;
        QTest::newRow("stored text, probe number")
            << QVariantList{QVariantMap{{"pageName", "ImageListPage"}, {"pageId", "42"}}}
            << QVariantMap{{"pageName", "ImageListPage"}, {"pageId", 42}} << 0;
        QTest::newRow("numbers of two kinds")
            << QVariantList{QVariantMap{{"pageName", "ImageListPage"}, {"pageId", 42}}}
            << QVariantMap{{"pageName", "ImageListPage"}, {"pageId", 42.0}} << 0;
        QTest::newRow("number against other text")
            << QVariantList{QVariantMap{{"pageName", "ImageListPage"}, {"pageId", 42}}}
            << QVariantMap{{"pageName", "ImageListPage"}, {"pageId", "42a"}} << -1;

        const QVariantMap rich{
            {"pageName", "PageListPage"}, {"parentId", "p"}, {"playlistId", "l"}};
        QTest::newRow("stored has more parameters")
            << QVariantList{rich} << QVariantMap{{"pageName", "PageListPage"}, {"parentId", "p"}}
            << 0;
        QTest::newRow("probe has more parameters")
            << QVariantList{QVariantMap{{"pageName", "PageListPage"}, {"parentId", "p"}}} << rich
            << -1;
        QTest::newRow("other parameters do not count")
            << QVariantList{QVariantMap{
                   {"pageName", "PageListPage"}, {"parentId", "p"}, {"feature", "a"}}}
            << QVariantMap{{"pageName", "PageListPage"}, {"parentId", "p"}, {"feature", "b"}} << 0;
        QTest::newRow("empty store") << QVariantList() << typeList << -1;
    }
    void matching()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QVariantMap, probe);
        QFETCH(int, index);
        TestStorage storage;
        BookmarkDAO store;
        // Stored as given, so the store's own refusal of duplicates plays no part.
        for (const QVariant &init : stored)
            store.findAll()->append(storedRecord(init.toMap()));
        const Node node(probe);
        QCOMPARE(store.exists(&node), index);
        QCOMPARE(store.exists(QVariant::fromValue(const_cast<Node *>(&node))), index);
    }

    void storedRecordWithoutParamsDoesNotMatchOnThem()
    {
        TestStorage storage;
        BookmarkDAO store;
        store.findAll()->append(QVariantMap{{"pageName", "PostListPage"}});
        store.findAll()->append(
            QVariantMap{{"pageName", "PostListPage"}, {"params", QVariantMap{{"typeId", "3"}}}});
        const Node probe({{"pageName", "PostListPage"}, {"typeId", "3"}});
        QCOMPARE(store.exists(&probe), 1);
    }

    void onlyNavigationRecordsAreStored_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::newRow("plain row") << QVariant(
            QVariantMap{{"pageName", "PostDetailPage"}, {"id", "p1"}, {"title", "Row"}});
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("other object") << QVariant::fromValue(new QObject(this));
        QTest::newRow("node without page name")
            << QVariant::fromValue(new Node({{"id", "p1"}, {"title", "No page"}}, this));
    }
    void onlyNavigationRecordsAreStored()
    {
        QFETCH(QVariant, record);
        TestStorage storage;
        BookmarkDAO store;
        QCOMPARE(store.exists(record), -1);
        store.create(record);
        store.create(record);
        QCOMPARE(store.findAll()->count(), 0);
        QVERIFY(!QFileInfo::exists(store.filePath()));
        store.remove(record);
        QCOMPARE(store.findAll()->count(), 0);
    }

    void storedRecordIsNotWrittenAgain()
    {
        TestStorage storage;
        BookmarkDAO store;
        const Node post({{"pageName", "PostDetailPage"}, {"id", "p1"}});
        store.create(&post);
        QVERIFY(QFile::remove(store.filePath()));

        const Node same({{"pageName", "PostDetailPage"}, {"id", "p1"}, {"title", "Again"}});
        store.create(&same);
        QCOMPARE(store.findAll()->count(), 1);
        QVERIFY(!QFileInfo::exists(store.filePath()));
    }

    void removingWhatIsNotStoredChangesNothing()
    {
        TestStorage storage;
        BookmarkDAO store;
        const Node kept({{"pageName", "PostDetailPage"}, {"id", "p1"}});
        store.create(&kept);
        const QByteArray before = readFile(store.filePath());

        const Node other({{"pageName", "PostDetailPage"}, {"id", "p2"}});
        store.remove(&other);
        store.removeAt(-1);
        store.removeAt(1);
        QCOMPARE(store.findAll()->count(), 1);
        QCOMPARE(readFile(store.filePath()), before);
    }

    void removeAtRewritesTheRest()
    {
        TestStorage storage;
        BookmarkDAO store;
        for (const char *id : {"a", "b", "c"}) {
            const Node post({{"pageName", "PostDetailPage"}, {"id", id}});
            store.create(&post);
        }
        store.removeAt(1);
        BookmarkDAO reread;
        QCOMPARE(reread.findAll()->count(), 2);
        QCOMPARE(reread.findAll()->get(0).toMap().value("id"), QVariant("a"));
        QCOMPARE(reread.findAll()->get(1).toMap().value("id"), QVariant("c"));
    }

    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray noise(512, Qt::Uninitialized);
        QRandomGenerator generator(20130405);
        for (char &byte : noise)
            byte = char(generator.bounded(256));
        const QByteArray valid =
            streamed(QVariantList{storedRecord({{"pageName", "PostDetailPage"}, {"id", "p1"}})});

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("random bytes") << noise;
        QTest::newRow("truncated") << valid.left(valid.size() / 2);
        QTest::newRow("trailing bytes") << valid + QByteArray("tail");
        QTest::newRow("record instead of list")
            << streamed(storedRecord({{"pageName", "PostDetailPage"}}));
        QTest::newRow("list of texts") << streamed(QStringList{"a", "b"});
        QTest::newRow("list with a text")
            << streamed(QVariantList{QVariantMap(), QStringLiteral("x")});
        QTest::newRow("text") << streamed(QStringLiteral("bookmarks"));
        QTest::newRow("text file") << QByteArray("PostDetailPage,p1\n");

        QByteArray hugeCount;
        QDataStream stream(&hugeCount, QIODevice::WriteOnly);
        stream.setVersion(BookmarkDAO::STREAM_VERSION);
        stream << quint32(QMetaType::QVariantList) << quint8(0) << quint32(0xFFFFFFF0u);
        QTest::newRow("list claiming too many records") << hugeCount;

        // Lists in lists, far deeper than a record nests.
        QByteArray deep;
        QDataStream deepStream(&deep, QIODevice::WriteOnly);
        deepStream.setVersion(BookmarkDAO::STREAM_VERSION);
        for (int i = 0; i < 50000; ++i)
            deepStream << quint32(QMetaType::QVariantList) << quint8(0) << quint32(1);
        deepStream << quint32(QMetaType::UnknownType) << quint8(1);
        QTest::newRow("lists nested 50,000 deep") << deep;

        QByteArray longText;
        QDataStream textStream(&longText, QIODevice::WriteOnly);
        textStream.setVersion(BookmarkDAO::STREAM_VERSION);
        textStream << quint32(QMetaType::QVariantList) << quint8(0) << quint32(1)
                   << quint32(QMetaType::QVariantMap) << quint8(0) << quint32(1)
                   << quint32(0x7FFFFFF0u);
        QTest::newRow("key claiming more bytes than the file") << longText;
    }

    // Every plain value a record can carry survives the bounded reading.
    void recordValuesReadBack()
    {
        TestStorage storage;
        const QVariantMap params{
            {"typeId", 7},
            {"ratio", 0.5},
            {"big", qlonglong(1) << 40},
            {"flag", true},
            {"tags", QStringList{"a", "b"}},
            {"when", QDateTime(QDate(2026, 12, 27), QTime(10, 30), Qt::UTC)},
            {"day", QDate(2026, 1, 2)},
            {"link", QUrl("https://example.org/a?b=c")},
            {"blob", QByteArray("x\0y", 3)},
            {"none", QVariant()},
            {"nested", QVariantMap{{"list", QVariantList{1, "two", QVariantMap{}}}}}};
        const Node node({{"pageName", "NodeListPage"}, {"title", "T"}, {"params", params}});
        BookmarkDAO().create(&node);
        BookmarkDAO reread;
        QCOMPARE(reread.findAll()->count(), 1);
        QCOMPARE(reread.findAll()->get(0).toMap().value("params").toMap(),
                 node.toRecord().value("params").toMap());
    }
    void unreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, bytes);
        TestStorage storage;
        const QString path = storage.storagePath(QStringLiteral("bookmarks.file"));
        writeFile(path, bytes);

        BookmarkDAO store;
        QCOMPARE(store.findAll()->count(), 0);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(readFile(path + QStringLiteral(".unreadable")), bytes);

        const Node post({{"pageName", "PostDetailPage"}, {"id", "p1"}});
        store.create(&post);
        QCOMPARE(BookmarkDAO().findAll()->count(), 1);
        QCOMPARE(readFile(path + QStringLiteral(".unreadable")), bytes);
    }

    void everyUnreadableFileIsKept()
    {
        TestStorage storage;
        const QString path = storage.storagePath(QStringLiteral("bookmarks.file"));
        writeFile(path, "first");
        BookmarkDAO first;
        writeFile(path, "second");
        BookmarkDAO second;
        QCOMPARE(readFile(path + QStringLiteral(".unreadable")), QByteArray("first"));
        QCOMPARE(readFile(path + QStringLiteral(".unreadable.2")), QByteArray("second"));
    }

    void emptyListFileIsRead()
    {
        TestStorage storage;
        const QString path = storage.storagePath(QStringLiteral("bookmarks.file"));
        writeFile(path, streamed(QVariantList()));
        BookmarkDAO store;
        QCOMPARE(store.findAll()->count(), 0);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".unreadable")));
        QVERIFY(store.save());
        QVERIFY(!QFileInfo::exists(path));
    }

    void fullDiskKeepsTheFile_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("recordBytes");
        // A small list sits in the write buffer until the file is committed;
        // a large one is written as it streams.
        QTest::newRow("a few small records") << 3 << 200;
        QTest::newRow("a list larger than the write buffer") << 4 << 20000;
    }
    void fullDiskKeepsTheFile()
    {
        QFETCH(int, records);
        QFETCH(int, recordBytes);
        TestStorage storage;
        SMALL_DISK(disk, storage.storageDirectory(), 1024 * 1024);
        BookmarkDAO store;
        for (int i = 0; i < records; ++i)
            store.create(postOfSize(QString::number(i), recordBytes).get());
        const QByteArray before = readFile(store.filePath());
        QVERIFY(!before.isEmpty());
        QVERIFY(disk.fill());

        store.create(postOfSize(QStringLiteral("new"), recordBytes).get());
        QCOMPARE(store.findAll()->count(), records + 1);
        QVERIFY(!store.save());
        store.removeAt(0);
        QVERIFY(!store.save());

        QCOMPARE(readFile(store.filePath()), before);
        // Nothing half-written is left beside it either.
        QCOMPARE(QDir(storage.storageDirectory()).entryList(QDir::Files),
                 QStringList{QStringLiteral("bookmarks.file")});
        QCOMPARE(BookmarkDAO().findAll()->count(), records);
    }

    void oversizedFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("sparseSize");
        const QVariantList records{
            storedRecord({{"pageName", "PostDetailPage"}, {"id", "p1"}}),
            storedRecord({{"pageName", "PostDetailPage"},
                          {"id", "p2"},
                          {"title", QString(BookmarkDAO::MAX_FILE_SIZE / 2, QLatin1Char('t'))}})};
        QTest::newRow("records past the limit") << streamed(records) << qint64(0);
        QTest::newRow("a sparse gigabyte") << QByteArray() << (qint64(1) << 30);
    }
    void oversizedFileIsKeptAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, sparseSize);
        TestStorage storage;
        const QString path = storage.storagePath(QStringLiteral("bookmarks.file"));
        writeFile(path, bytes);
        if (sparseSize > 0)
            QVERIFY(QFile::resize(path, sparseSize));
        const qint64 size = QFileInfo(path).size();
        QVERIFY(size > BookmarkDAO::MAX_FILE_SIZE);
        const qint64 peakBefore = peakResidentBytes();

        BookmarkDAO store;

        QCOMPARE(store.findAll()->count(), 0);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path + QStringLiteral(".unreadable")).size(), size);
        // Refused unread: the start costs no memory for it.
        QVERIFY2(
            peakResidentBytes() - peakBefore < BookmarkDAO::MAX_FILE_SIZE,
            qPrintable(
                QStringLiteral("peak grew by %1 bytes").arg(peakResidentBytes() - peakBefore)));
    }

    void listPastTheLimitIsNotSaved()
    {
        TestStorage storage;
        BookmarkDAO store;
        store.create(postOfSize(QStringLiteral("small"), 100).get());
        const QByteArray before = readFile(store.filePath());

        store.create(postOfSize(QStringLiteral("large"), BookmarkDAO::MAX_FILE_SIZE).get());
        QCOMPARE(store.findAll()->count(), 2);
        QVERIFY(!store.save());

        QCOMPARE(readFile(store.filePath()), before);
        QCOMPARE(QDir(storage.storageDirectory()).entryList(QDir::Files),
                 QStringList{QStringLiteral("bookmarks.file")});
        // What was saved is what the next start reads.
        QCOMPARE(BookmarkDAO().findAll()->count(), 1);
    }

    void failedWriteIsReported()
    {
        TestStorage storage;
        BookmarkDAO store;
        // A folder where the file belongs can be neither replaced nor removed.
        QVERIFY(QDir().mkpath(store.filePath()));
        const Node post({{"pageName", "PostDetailPage"}, {"id", "p1"}});
        store.create(&post);
        QCOMPARE(store.findAll()->count(), 1);
        QVERIFY(!store.save());
        store.removeAt(0);
        QVERIFY(!store.save());
        QVERIFY(QFileInfo(store.filePath()).isDir());
    }
};

QTEST_MAIN(tst_BookmarkDAO)
#include "tst_BookmarkDAO.moc"
