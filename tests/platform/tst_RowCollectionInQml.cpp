/*
 * Puts a row collection behind QML views and checks what the views show after the collection
 * changes. The main test compares the delegates before and after an update, to see which were kept
 * and whether the model was reset. The others cover a list view, delegates with required
 * properties, and calls made from QML itself.
 */
#include "PlatformFixture.h"
#include "QmlWarnings.h"

#include "core/RowCollection.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

// The row collection as the views of QML use it.
class tst_RowCollectionInQml : public QObject
{
    Q_OBJECT

    static QVariantMap row(const QString &title, int id)
    {
        // The delegate of makeList reads title as a role of its own and rowid through record, so
        // both ways to a value are covered.
        return {{QStringLiteral("title"), title}, {QStringLiteral("rowid"), id}};
    }

    // A list view of a collection ("rows"), each row a text "title/rowid".
    static QQuickItem *makeList(PlatformFixture &f)
    {
        // The alias lets the tests reach the collection from C++. Rows are 20 high in a list of
        // 400, so the three rows a test uses at most are all in view and have delegates.
        return f.make(R"(
            import QtQuick
            import Wendrel
            ListView {
                width: 200; height: 400
                property alias rows: collection
                model: RowCollection { id: collection }
                delegate: Text { objectName: "row"; text: title + "/" + record.rowid; height: 20 }
            })");
    }
    static QQuickItem *itemAt(QQuickItem *list, int index)
    {
        QQuickItem *item = nullptr;
        // The list view puts off its layout after a model change. Without this call the lookup
        // could miss new rows or find old ones.
        QMetaObject::invokeMethod(list, "forceLayout");
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
        return item;
    }

private slots:
    void initTestCase() { QmlWarnings::install(); }
    void updateKeepsTheRowsThatStay_data()
    {
        // Rows are matched by position, not by title: kept holds the indexes whose delegate is the
        // same object before and after the update.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Rows whose delegate is the one shown before.
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<bool>("reset");
        QTest::newRow("the same rows") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"}
                                       << QList<int>{0, 1, 2} << false;
        // The changed row keeps its delegate too; only its text goes from "b/2" to "x/2".
        QTest::newRow("one changed") << QStringList{"a", "b", "c"} << QStringList{"a", "x", "c"}
                                     << QList<int>{0, 1, 2} << false;
        QTest::newRow("one more") << QStringList{"a", "b"} << QStringList{"a", "b", "c"}
                                  << QList<int>{0, 1} << false;
        QTest::newRow("two fewer")
            << QStringList{"a", "b", "c"} << QStringList{"a"} << QList<int>{0} << false;
        // The title "n" takes over the delegate at index 0 and "a" the one at index 1, while "b"
        // gets a new one at index 2. Hence kept is 0 and 1.
        QTest::newRow("a new first row")
            << QStringList{"a", "b"} << QStringList{"n", "a", "b"} << QList<int>{0, 1} << false;
        QTest::newRow("none left")
            << QStringList{"a", "b"} << QStringList{} << QList<int>{} << false;
        // Filling an empty collection is the one case here that resets the model; emptying one, in
        // the row above, does not.
        QTest::newRow("from none")
            << QStringList{} << QStringList{"a", "b"} << QList<int>{} << true;
    }
    void updateKeepsTheRowsThatStay()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, kept);
        QFETCH(bool, reset);
        const auto rowsOf = [](const QStringList &titles) {
            QVariantList rows;
            // The size is read before the row is added, so ids count from 1 by position: "n", "a",
            // "b" become n/1, a/2 and b/3.
            for (const QString &title : titles)
                rows << row(title, int(rows.size()) + 1);
            return rows;
        };
        PlatformFixture f;
        QQuickItem *root = makeList(f);
        QVERIFY(root);
        auto *rows = root->property("rows").value<RowCollection *>();
        // Follows the model's signals from here on and fails the test when they do not agree with
        // its rows.
        QAbstractItemModelTester tester(rows,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows->reset(rowsOf(before));
        QList<QQuickItem *> shown;
        for (int i = 0; i < before.size(); ++i)
            shown << itemAt(root, i);
        // Made after the first reset, so the spies count only what the update sends.
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy count(rows, &RowCollection::countChanged);

        rows->update(rowsOf(after));
        QCOMPARE(rows->rows(), rowsOf(after));
        QCOMPARE(resets.count() > 0, reset);
        // One signal for a change of size, however many rows come or go, and none when the size
        // stays: three rows to one gives 1, three to three gives 0.
        QCOMPARE(count.count(), before.size() == after.size() ? 0 : 1);
        QStringList texts;
        for (int i = 0; i < after.size(); ++i) {
            QQuickItem *item = itemAt(root, i);
            QVERIFY(item);
            texts << item->property("text").toString();
            // Past the end of shown, value gives null, which never equals the item just verified.
            // So in "one more" index 2 counts as new, as kept says.
            QCOMPARE(item == shown.value(i), kept.contains(i));
        }
        QStringList expected;
        for (int i = 0; i < after.size(); ++i)
            expected << after.at(i) + "/" + QString::number(i + 1);
        QCOMPARE(texts, expected);
        // With no rows left the loop above checks nothing, so this is what shows that the view has
        // emptied as well.
        QCOMPARE(root->property("count").toInt(), after.size());
    }

    void aListViewShowsTheRows()
    {
        PlatformFixture f;
        QQuickItem *root = makeList(f);
        QVERIFY(root);
        auto *rows = root->property("rows").value<RowCollection *>();
        rows->reset({row("first", 1), row("second", 2)});
        // Added after the reset, so the view has to take in a single new row behind the two it was
        // given.
        rows->append(row("third", 3));
        QCOMPARE(root->property("count").toInt(), 3);
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            QQuickItem *text = itemAt(root, i);
            QVERIFY(text);
            texts << text->property("text").toString();
        }
        QCOMPARE(texts, QStringList({"first/1", "second/2", "third/3"}));
    }

    void requiredPropertyDelegatesReadTheRecord()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The delegate gets its data only through the required properties, and record must be
        // filled by the time objectAdded is sent, since the handler reads the title from it. The
        // rows are appended one by one once the object is complete, so titles also records their
        // order.
        component.setData(R"(
            import QtQml
            import QtQml.Models
            import Wendrel
            Instantiator {
                property var titles: []
                model: RowCollection { id: rows }
                delegate: QtObject { required property var record; required property int index }
                onObjectAdded: (index, object) => titles.push(object.record.title)
                Component.onCompleted: { rows.append({ title: "A" }); rows.append({ title: "B" }) }
            }
        )",
                          QUrl(QStringLiteral("qrc:/test/Rows.qml")));
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->property("titles").toStringList(), QStringList({"A", "B"}));
    }

    void usableFromQml()
    {
        PlatformFixture f;
        // The reset gives two rows and the append a third at index 2, which replace then
        // overwrites, so the count stays 3. Index 1 is untouched and still reads "b".
        auto *root = f.make(R"(
            import QtQuick
            import Wendrel
            Item {
                RowCollection { id: rows }
                property int count: rows.count
                property string second
                Component.onCompleted: {
                    rows.reset([{ title: "a" }, { title: "b" }])
                    rows.append({ title: "c" })
                    rows.replace(2, { title: "d" })
                    second = rows.get(1).title
                }
            })");
        QVERIFY(root);
        // This property is bound to rows.count, so it reaches 3 only if the collection announces
        // its changes to QML.
        QCOMPARE(root->property("count").toInt(), 3);
        QCOMPARE(root->property("second").toString(), QStringLiteral("b"));
    }
};

QTEST_MAIN(tst_RowCollectionInQml)
#include "tst_RowCollectionInQml.moc"
