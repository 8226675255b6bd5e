#include "skins/SkinDensity.h"

#include "utils/DeviceUtil.h"

int SkinDensity::step()
{
    const int dpi = DeviceUtil::dpi();
    if (dpi == 320 || DeviceUtil::isHighRes())
        return 320;
    if (dpi == 240)
        return 240;
    return 160;
}

qreal SkinDensity::scale()
{
    return step() / 160.0;
}
