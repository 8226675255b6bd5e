#include "skins/PostSliderSkinBase.h"
#include "core/AppContext.h"

#include "platform/QmlModule.h"
#include "platform/SkinnableComponent.h"
#include "utils/DeviceUtil.h"

#include <cmath>

PostSliderSkinBase::PostSliderSkinBase(QQuickItem *parent)
    : Skin(parent), m_width(DeviceUtil::width()),
      m_measures(measuresFor(
          m_width, DeviceUtil::isTablet(),
          AppContext::instance()->config().value(QStringLiteral("sliderDimensionRatio")).toReal()))
{
}

PostSliderSkinBase::Measures PostSliderSkinBase::measuresFor(qreal width, bool tablet,
                                                             qreal sliderDimensionRatio)
{
    if (tablet && width >= WIDE_WIDTH) {
        const qreal offset = (width - WIDE_WIDTH) / 2;
        return {420, offset + 76, offset + 940};
    }
    if (tablet) {
        const qreal offset = (width - NARROW_WIDTH) / 2;
        return {210, offset + 38, offset + 470};
    }
    return {std::floor(width * sliderDimensionRatio), 0, 0};
}

QUrl PostSliderSkinBase::rendererSelect(const QVariant &item) const
{
    Q_UNUSED(item)
    return QmlModule::fileUrl(DeviceUtil::isTablet()
                                  ? QStringLiteral("renderers/PostSliderTabletItemRenderer.qml")
                                  : QStringLiteral("renderers/PostSliderItemRenderer.qml"));
}
