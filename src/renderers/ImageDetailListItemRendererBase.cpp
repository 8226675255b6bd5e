#include "renderers/ImageDetailListItemRendererBase.h"

#include "components/AssociatedImage.h"
#include "platform/StyleManager.h"
#include "utils/LayoutUtil.h"

ImageDetailListItemRendererBase::ImageDetailListItemRendererBase(QQuickItem *parent)
    : PagerItemRendererBase(parent), m_labelInset(labelInsetFor())
{
    setState(QStringLiteral("normal"));
}

int ImageDetailListItemRendererBase::labelInsetFor()
{
    return LayoutUtil::gridPaddingHorizontal() + LayoutUtil::buttonWidth()
           + LayoutUtil::gridPaddingHorizontal();
}

ImageCache *ImageDetailListItemRendererBase::imageCache() const
{
    return AssociatedImage::imageCache();
}

void ImageDetailListItemRendererBase::setTitleDisplay(const QString &value)
{
    if (!storeDisplay(m_titleDisplay, value))
        return;
    emit titleDisplayChanged();
    emit captionChanged();
}

void ImageDetailListItemRendererBase::setContentDisplay(const QString &value)
{
    if (!storeDisplay(m_contentDisplay, value))
        return;
    emit contentDisplayChanged();
    emit captionChanged();
}

void ImageDetailListItemRendererBase::setImageDisplay(const QString &value)
{
    if (storeDisplay(m_imageDisplay, value))
        emit imageDisplayChanged();
}

void ImageDetailListItemRendererBase::recordSet(const QVariant &)
{
    StyleManager *styles = StyleManager::instance();
    m_gap = styles->styleInt(STYLE_SELECTOR, QStringLiteral("gap"));
    m_paddingBottom = styles->styleInt(STYLE_SELECTOR, QStringLiteral("paddingBottom"));
    m_paddingTop = styles->styleInt(STYLE_SELECTOR, QStringLiteral("paddingTop"));
    setTitleDisplay(textOf(record(), QStringLiteral("title")));
    setContentDisplay(textOf(record(), QStringLiteral("content")));
    setImageDisplay(textOf(record(), QStringLiteral("image_normal_url")));
    emit stylesRead();
}

void ImageDetailListItemRendererBase::selectionSet()
{
    setState(selected() ? QStringLiteral("selected") : QStringLiteral("normal"));
}
