#include "QmlWarnings.h"
#include "platform/ComponentFactory.h"
#include "platform/QmlModule.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <memory>

// Bare type names on an engine that nobody prepared: the factory must reach
// the module's QML files as well as its C++ types.
class tst_ComponentFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QmlWarnings::install(); }
    void namesOfTheModuleOnAPlainEngine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("C++ type") << "View";
        QTest::newRow("QML file") << "BusySpinner";
    }
    void namesOfTheModuleOnAPlainEngine()
    {
        QFETCH(QString, name);
        QQmlEngine engine;
        QVERIFY(!engine.importPathList().contains(QmlModule::IMPORT_PATH));
        QString error;
        QQmlComponent *component = nullptr;
        std::unique_ptr<QObject> made(
            ComponentFactory::begin(&engine, name, nullptr, &component, &error));
        QVERIFY2(made, qPrintable(error));
        ComponentFactory::complete(component);
        QVERIFY(qobject_cast<QQuickItem *>(made.get()));
        QCOMPARE(engine.importPathList().count(QmlModule::IMPORT_PATH), 1);
    }

    void theImportPathIsAddedOnce()
    {
        QQmlEngine engine;
        QmlModule::addImportPath(&engine);
        QmlModule::addImportPath(&engine);
        QCOMPARE(engine.importPathList().count(QmlModule::IMPORT_PATH), 1);
        QVERIFY(ComponentFactory::component(&engine, QStringLiteral("BusySpinner")));
        QCOMPARE(engine.importPathList().count(QmlModule::IMPORT_PATH), 1);
    }

    void moduleFilesAreInTheResources()
    {
        const QUrl main = QmlModule::fileUrl(QStringLiteral("Main.qml"));
        QCOMPARE(main, QUrl(QStringLiteral("qrc:/qt/qml/Wendrel/Main.qml")));
        QVERIFY(QFile::exists(QLatin1Char(':') + main.path()));
    }
};

QTEST_MAIN(tst_ComponentFactory)
#include "tst_ComponentFactory.moc"
