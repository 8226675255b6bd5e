#include "renderers/PostSliderTabletItemRendererBase.h"

#include "platform/DensityBitmap.h"
#include "platform/ImageCache.h"
#include "utils/DeviceUtil.h"

PostSliderTabletItemRendererBase::PostSliderTabletItemRendererBase(QQuickItem *parent)
    : PostSliderRendererBase(parent), m_measures(measuresFor(DeviceUtil::width()))
{
}

PostSliderTabletItemRendererBase::Measures PostSliderTabletItemRendererBase::measuresFor(
    qreal width)
{
    if (width >= WIDE_WIDTH)
        return {QSize(1536, 420), QSize(840, 420), 60, true, 520, 76, 40, 76};
    return {QSize(768, 210), QSize(420, 210), 30, false, 260, 38, 20, 38};
}

QUrl PostSliderTabletItemRendererBase::overlayHiResImage()
{
    return DensityBitmap::artUrl(OVERLAY_ART, 320);
}

QUrl PostSliderTabletItemRendererBase::overlayNormalImage()
{
    return DensityBitmap::artUrl(OVERLAY_ART, 160);
}

ImageCache *PostSliderTabletItemRendererBase::sharedCache()
{
    static ImageCache *cache = new ImageCache;
    return cache;
}

QUrl PostSliderTabletItemRendererBase::overlaySource() const
{
    return m_measures.hiResOverlay ? overlayHiResImage() : overlayNormalImage();
}

QUrl PostSliderTabletItemRendererBase::placeholderArt(int n) const
{
    return DensityBitmap(PLACEHOLDER_ART.arg(n)).source();
}
