#include "platform/QmlDeviceUtil.h"

#include "core/AppSize.h"
#include "utils/DeviceUtil.h"

QmlDeviceUtil::QmlDeviceUtil(QObject *parent) : QObject(parent)
{
    connect(AppSize::instance(), &AppSize::widthChanged, this, &QmlDeviceUtil::sizeChanged);
    connect(AppSize::instance(), &AppSize::heightChanged, this, &QmlDeviceUtil::sizeChanged);
}

int QmlDeviceUtil::dpi() const
{
    return DeviceUtil::dpi();
}
qreal QmlDeviceUtil::dpiScreen() const
{
    return DeviceUtil::dpiScreen();
}
QString QmlDeviceUtil::os() const
{
    return DeviceUtil::os();
}
bool QmlDeviceUtil::isAndroid() const
{
    return DeviceUtil::isAndroid();
}
bool QmlDeviceUtil::isIOS() const
{
    return DeviceUtil::isIOS();
}
bool QmlDeviceUtil::isQNX() const
{
    return DeviceUtil::isQNX();
}
bool QmlDeviceUtil::isDebug() const
{
    return DeviceUtil::isDebug();
}
bool QmlDeviceUtil::isLandscape() const
{
    return DeviceUtil::isLandscape();
}
bool QmlDeviceUtil::isPortrait() const
{
    return DeviceUtil::isPortrait();
}
qreal QmlDeviceUtil::width() const
{
    return DeviceUtil::width();
}
qreal QmlDeviceUtil::height() const
{
    return DeviceUtil::height();
}
QString QmlDeviceUtil::aspectRatio() const
{
    return DeviceUtil::aspectRatio();
}
bool QmlDeviceUtil::isPhone() const
{
    return DeviceUtil::isPhone();
}
bool QmlDeviceUtil::isTablet() const
{
    return DeviceUtil::isTablet();
}
QString QmlDeviceUtil::type() const
{
    return DeviceUtil::type();
}
bool QmlDeviceUtil::isHighRes() const
{
    return DeviceUtil::isHighRes();
}
