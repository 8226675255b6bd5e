/*
 * Checks that QML can read the device, layout and colour helpers. create() compiles one object
 * whose bindings copy the values under test, and the tests then compare its properties with fixed
 * values or with the C++ functions. A TestDevice has to stand before create() runs, since the
 * bindings are evaluated while the object is made.
 */
#include "QmlWarnings.h"
#include "TestDevice.h"
#include "platform/QmlModule.h"
#include "utils/LayoutUtil.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

class tst_UtilsInQml : public QObject
{
    Q_OBJECT

private:
    QObject *create(QQmlEngine &engine)
    {
        // Needed before setData(), which resolves the import of Wendrel when it compiles the text.
        QmlModule::addImportPath(&engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Wendrel
            QtObject {
                property int dpi: DeviceUtil.dpi
                property string os: DeviceUtil.os
                property bool highRes: DeviceUtil.isHighRes
                property string type: DeviceUtil.type
                property bool portrait: DeviceUtil.isPortrait
                property int gutter: LayoutUtil.gutterWidth
                property int radius: LayoutUtil.radiusSize
                property color chrome: LayoutUtil.chromeColor
                property string darkText: LayoutUtil.chromeColorDarkAsString
                property color lighter: ColorBrightness.adjusted("#808080", 50)
            })",
                          QUrl());
        // The caller owns the result. Both tests hold it in a unique_ptr declared after the
        // engine, so the object goes first. On failure the errors are logged and null is returned.
        QObject *object = component.create();
        if (!object)
            qWarning() << component.errors();
        return object;
    }

private slots:
    void initTestCase() { QmlWarnings::install(); }
    void skinsReadTheFacades()
    {
        TestDevice device(240, QSize(480, 800));
        device.setOs(QStringLiteral("ios 6.1"), QStringLiteral("iPhone OS 6.1"));
        QQmlEngine engine;
        std::unique_ptr<QObject> object(create(engine));
        QVERIFY(object);
        QCOMPARE(object->property("dpi").toInt(), 240);
        QCOMPARE(object->property("os").toString(), QStringLiteral("ios"));
        // The gutter is 260 at a density of 160 and 390 at 240, the same factor of 1.5.
        QCOMPARE(object->property("gutter").toInt(), 390);
        QCOMPARE(object->property("radius").toInt(), 6);
        QCOMPARE(object->property("chrome").value<QColor>(),
                 QColor(QRgb(LayoutUtil::chromeColor())));
        QCOMPARE(object->property("darkText").toString(), LayoutUtil::chromeColorDarkAsString());
        // 0x80 is 128 and 0xc0 is 192, so an adjustment of 50 raises each channel by 64.
        QCOMPARE(object->property("lighter").value<QColor>(), QColor(0xc0, 0xc0, 0xc0));
        QCOMPARE(object->property("portrait").toBool(), true);
    }

    void liveFactsFollowAResize()
    {
        TestDevice device(160, QSize(480, 800));
        QQmlEngine engine;
        std::unique_ptr<QObject> object(create(engine));
        QVERIFY(object);
        QCOMPARE(object->property("type").toString(), QStringLiteral("phone"));
        QCOMPARE(object->property("highRes").toBool(), false);
        // The object is not made again: the change must reach the existing bindings through their
        // notify signals.
        device.resize(QSize(1536, 2048));
        QCOMPARE(object->property("type").toString(), QStringLiteral("tablet"));
        QCOMPARE(object->property("highRes").toBool(), true);
        // The metric row was fixed before the resize.
        QCOMPARE(object->property("gutter").toInt(), 260);
    }
};

QTEST_MAIN(tst_UtilsInQml)
#include "tst_UtilsInQml.moc"
