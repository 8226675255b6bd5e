#include "utils/DeviceUtil.h"

#include "core/AppSize.h"
#include "core/DeviceFacts.h"

#include <memory>

namespace {

std::unique_ptr<DeviceUtil> &slot()
{
    static std::unique_ptr<DeviceUtil> instance;
    return instance;
}

} // namespace

DeviceUtil::DeviceUtil()
    : m_dpi(DeviceFacts::densityClass()), m_dpiScreen(DeviceFacts::screenDensity()),
      m_os(DeviceFacts::runtimeVersion().left(3).toLower()), m_debug(DeviceFacts::isDebugRuntime())
{
}

DeviceUtil *DeviceUtil::instance()
{
    if (!slot())
        slot().reset(new DeviceUtil);
    return slot().get();
}

void DeviceUtil::resetForTests()
{
    slot().reset();
}

int DeviceUtil::dpi()
{
    return instance()->m_dpi;
}

qreal DeviceUtil::dpiScreen()
{
    return instance()->m_dpiScreen;
}

QString DeviceUtil::os()
{
    return instance()->m_os;
}

bool DeviceUtil::isAndroid()
{
    return os() == OS_AND;
}

bool DeviceUtil::isIOS()
{
    return os() == OS_IOS;
}

bool DeviceUtil::isQNX()
{
    return os() == OS_QNX;
}

bool DeviceUtil::isDebug()
{
    return instance()->m_debug;
}

qreal DeviceUtil::width()
{
    return AppSize::instance()->width();
}

qreal DeviceUtil::height()
{
    return AppSize::instance()->height();
}

QString DeviceUtil::aspectRatio()
{
    return width() > height() ? ASPECT_RATIO_LANDSCAPE : ASPECT_RATIO_PORTRAIT;
}

bool DeviceUtil::isPhone()
{
    return width() <= PHONE_THRESHOLD;
}

bool DeviceUtil::isTablet()
{
    return !isPhone();
}

QString DeviceUtil::type()
{
    return isPhone() ? TYPE_PHONE : TYPE_TABLET;
}

bool DeviceUtil::isHighRes()
{
    return AppSize::instance()->isHighRes();
}
