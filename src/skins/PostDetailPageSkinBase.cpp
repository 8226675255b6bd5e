#include "skins/PostDetailPageSkinBase.h"

#include "models/Node.h"
#include "platform/DensityBitmap.h"
#include "platform/StyleManager.h"
#include "platform/UrlOpener.h"
#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"
#include "views/PostDetailPage.h"

PostDetailPageSkinBase::PostDetailPageSkinBase(QQuickItem *parent)
    : Skin(parent),
      m_gap(StyleManager::instance()->styleInt(STYLE_SELECTOR, QStringLiteral("gap"))),
      m_contentPaddingBottom(LayoutUtil::footContentHeight()),
      m_imagePaddingTop(
          StyleManager::instance()->styleNumber(STYLE_SELECTOR, QStringLiteral("imagePaddingTop"))),
      m_tablet(DeviceUtil::isTablet()),
      m_frame(m_tablet ? tabletFrameFor(DeviceUtil::width()) : TabletFrame{0, 0, 0, 0, 0, false})
{
    connect(this, &Skin::hostComponentChanged, this, &PostDetailPageSkinBase::followHost);
}

PostDetailPageSkinBase::TabletFrame PostDetailPageSkinBase::tabletFrameFor(qreal width)
{
    if (width >= WIDE_WIDTH)
        return {600, 1000, 600, 1536, 600, true};
    return {300, 500, 300, 768, 300, false};
}

QUrl PostDetailPageSkinBase::overlayNormalImage()
{
    return DensityBitmap::artUrl(OVERLAY_ART, 160);
}

QUrl PostDetailPageSkinBase::overlayHiResImage()
{
    return DensityBitmap::artUrl(OVERLAY_ART, 320);
}

QUrl PostDetailPageSkinBase::overlaySource() const
{
    if (!m_tablet)
        return {};
    return m_frame.hiRes ? overlayHiResImage() : overlayNormalImage();
}

qreal PostDetailPageSkinBase::phonePictureHeight(qreal width, qreal sourceWidth, qreal sourceHeight)
{
    if (sourceWidth != 0 && sourceHeight != 0)
        return width * sourceHeight / sourceWidth;
    return width * UNLOADED_RATIO;
}

void PostDetailPageSkinBase::followHost()
{
    disconnect(m_hostVideo);
    auto *host = qobject_cast<PostDetailPage *>(hostComponent());
    if (!host)
        return;
    // The tap is armed by the first video the host names, and stays armed.
    m_hostVideo = connect(host, &PostDetailPage::youTubeValueChanged, this, [this]() {
        if (m_videoTapEnabled)
            return;
        m_videoTapEnabled = true;
        emit videoTapEnabledChanged();
    });
}

void PostDetailPageSkinBase::playButtonImageClick()
{
    auto *host = qobject_cast<PostDetailPage *>(hostComponent());
    if (!m_videoTapEnabled || !host)
        return;
    const QString video = host->youTubeValue();
    if (DeviceUtil::isIOS()) {
        auto *node = new Node;
        node->setPageName(QStringLiteral("WebPage"));
        node->setTitle(QStringLiteral("YouTube"));
        node->setUrl(video);
        host->nav(node, QStringLiteral("push"));
        return;
    }
    UrlOpener::open(QUrl(video));
}
