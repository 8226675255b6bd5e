/*
 * Binds a small QML object to a navigation record made in C++ and reads the bound values back. The
 * first round checks how each field arrives in QML, the second changes the record in place and
 * checks that the bindings follow.
 */
#include "QmlWarnings.h"
#include "models/Node.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

// The navigation record as the skins and screens of QML read it.
class tst_NodeInQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QmlWarnings::install(); }

    void readableFromQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The object is created before it has a node, so each binding must cope with null and
        // gives a fallback until the property is set.
        component.setData(R"(
            import QtQml
            import Wendrel
            QtObject {
                property Node node
                readonly property string pageTitle: node ? node.pageTitle : "none"
                readonly property string itemId: node ? node.id : ""
                readonly property int childCount: node && node.childNodes ? node.childNodes.count : -1
                readonly property string typeId: node ? node.params.typeId : ""
                readonly property int year: node ? node.date_written.getFullYear() : 0
                readonly property string screen: node ? node.pageClass.name : ""
            }
        )",
                          QUrl(QStringLiteral("qrc:/test/NodeReader.qml")));
        // The id goes in as the number 7 and is read as the text "7"; pageName is read back as the
        // name of pageClass.
        Node node({{"id", 7},
                   {"title", "Home"},
                   {"typeId", "3"},
                   {"pageName", "StartPage"},
                   {"date_written", QDateTime(QDate(2013, 4, 5), QTime(6, 7))}});
        // Declared after the node and the engine, so it is destroyed first and its bindings never
        // see a deleted node.
        std::unique_ptr<QObject> reader(component.create());
        QVERIFY2(reader, qPrintable(component.errorString()));
        reader->setProperty("node", QVariant::fromValue(&node));
        QCOMPARE(reader->property("pageTitle"), QVariant("Home"));
        QCOMPARE(reader->property("itemId"), QVariant("7"));
        // Without children childNodes is null in QML, which the binding turns into -1. The first
        // addChild below takes it to 1.
        QCOMPARE(reader->property("childCount"), QVariant(-1));
        QCOMPARE(reader->property("typeId"), QVariant("3"));
        QCOMPARE(reader->property("year"), QVariant(2013));
        QCOMPARE(reader->property("screen"), QVariant("StartPage"));

        // The node property is not set again, so the new values can only arrive through the change
        // signals of the record and its list of children.
        node.setTitle(QStringLiteral("About"));
        node.addChild(new Node);
        node.setParams({{"typeId", "4"}});
        QCOMPARE(reader->property("pageTitle"), QVariant("About"));
        QCOMPARE(reader->property("childCount"), QVariant(1));
        QCOMPARE(reader->property("typeId"), QVariant("4"));
    }
};

QTEST_MAIN(tst_NodeInQml)
#include "tst_NodeInQml.moc"
