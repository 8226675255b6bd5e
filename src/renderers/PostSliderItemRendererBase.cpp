#include "renderers/PostSliderItemRendererBase.h"
#include "core/AppContext.h"

#include "platform/DensityBitmap.h"
#include "platform/ImageCache.h"
#include "skins/SkinDensity.h"

#include <cmath>

PostSliderItemRendererBase::PostSliderItemRendererBase(QQuickItem *parent)
    : PostSliderRendererBase(parent), m_measures(measuresFor(SkinDensity::step()))
{
}

PostSliderItemRendererBase::Measures PostSliderItemRendererBase::measuresFor(int step)
{
    if (step == 320)
        return {4, 10, 10, 24, 8};
    if (step == 240)
        return {3, 8, 8, 18, 6};
    return {2, 5, 5, 12, 4};
}

bool PostSliderItemRendererBase::letterboxes(qreal ratio, qreal w, qreal h)
{
    if (w <= 0 || h <= 0)
        return false;
    return std::abs(ratio - h / w) > LETTERBOX_TOLERANCE;
}

ImageCache *PostSliderItemRendererBase::sharedCache()
{
    static ImageCache *cache = new ImageCache;
    return cache;
}

void PostSliderItemRendererBase::pictureReady(qreal naturalWidth, qreal naturalHeight)
{
    const qreal ratio =
        AppContext::instance()->config().value(QStringLiteral("sliderDimensionRatio")).toReal();
    const bool letterbox = letterboxes(ratio, naturalWidth, naturalHeight);
    if (m_letterbox == letterbox)
        return;
    m_letterbox = letterbox;
    emit letterboxChanged();
}

QUrl PostSliderItemRendererBase::placeholderArt(int n) const
{
    return DensityBitmap(PLACEHOLDER_ART.arg(n)).source();
}
