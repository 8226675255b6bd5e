#include "models/ObservableList.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

class tst_ObservableList : public QObject
{
    Q_OBJECT

private slots:
    void changesAreSignalled()
    {
        ObservableList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&list, &ObservableList::countChanged);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);

        list.append(QVariantMap{{"title", "A"}});
        list.append(QVariantMap{{"title", "B"}});
        QCOMPARE(list.count(), 2);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.last().at(1), QVariant(1));
        QCOMPARE(list.data(list.index(1)), QVariant(QVariantMap{{"title", "B"}}));

        list.removeAt(0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(list.at(0).toMap().value("title"), QVariant("B"));
        QCOMPARE(count.count(), 3);

        list.setItems({1, 2, 3});
        QCOMPARE(list.items(), (QVariantList{1, 2, 3}));
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(count.count(), 5);
    }

    void outsideTheListNothingHappens_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << 2;
    }
    void outsideTheListNothingHappens()
    {
        QFETCH(int, index);
        ObservableList list({QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(!list.at(index).isValid());
        list.removeAt(index);
        QCOMPARE(list.count(), 2);
    }

    void delegatesReadRecords()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import QtQml.Models
            import Wendrel
            Instantiator {
                property var titles: []
                model: ObservableList { id: rows }
                delegate: QtObject { required property var record; required property int index }
                onObjectAdded: (index, object) => titles.push(object.record.title)
                Component.onCompleted: { rows.append({ title: "A" }); rows.append({ title: "B" }) }
            }
        )", QUrl(QStringLiteral("qrc:/test/Rows.qml")));
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->property("titles").toStringList(), QStringList({"A", "B"}));
    }
};

QTEST_MAIN(tst_ObservableList)
#include "tst_ObservableList.moc"
