#include "TestDevice.h"

#include "core/AppSize.h"
#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"

#include <QTest>

TestDevice::TestDevice(int densityClass, const QSize &size)
    : m_savedFacts(DeviceFacts::overrides()), m_savedWidth(AppSize::instance()->width()),
      m_savedHeight(AppSize::instance()->height())
{
    DeviceFacts::setDensityClass(densityClass);
    DeviceFacts::setScreenDensity(densityClass);
    DeviceFacts::setRuntimeVersion(QStringLiteral("lin 6.1.0"));
    DeviceFacts::setOsDescription(QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    DeviceFacts::setDebugRuntime(false);
    resize(size);
    dropFacades();
}

TestDevice::~TestDevice()
{
    DeviceFacts::setOverrides(m_savedFacts);
    AppSize::instance()->setWidth(m_savedWidth);
    AppSize::instance()->setHeight(m_savedHeight);
    dropFacades();
}

TestDevice &TestDevice::setDensityClass(int densityClass)
{
    DeviceFacts::setDensityClass(densityClass);
    DeviceFacts::setScreenDensity(densityClass);
    dropFacades();
    return *this;
}

TestDevice &TestDevice::setOs(const QString &runtimeVersion, const QString &description)
{
    DeviceFacts::setRuntimeVersion(runtimeVersion);
    DeviceFacts::setOsDescription(description);
    dropFacades();
    return *this;
}

TestDevice &TestDevice::setDebug(bool debug)
{
    DeviceFacts::setDebugRuntime(debug);
    dropFacades();
    return *this;
}

TestDevice &TestDevice::setSize(const QSize &size)
{
    resize(size);
    dropFacades();
    return *this;
}

void TestDevice::resize(const QSize &size)
{
    AppSize::instance()->setWidth(size.width());
    AppSize::instance()->setHeight(size.height());
}

void TestDevice::dropFacades()
{
    DeviceUtil::resetForTests();
    LayoutUtil::resetForTests();
}

void TestDevice::lookRows()
{
    QTest::addColumn<int>("densityClass");
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone-160") << 160 << QSize(320, 480);
    QTest::newRow("phone-240") << 240 << QSize(480, 800);
    QTest::newRow("phone-320") << 320 << QSize(640, 1136);
    QTest::newRow("tablet-160") << 160 << QSize(768, 1024);
}
