#include "skins/AssociatedImageSkinBase.h"

#include "components/AssociatedImage.h"
#include "platform/DensityBitmap.h"
#include "platform/StyleManager.h"
#include "utils/DeviceUtil.h"

namespace {

QColor withAlpha(quint32 rgb, qreal alpha)
{
    QColor color = QColor::fromRgb(QRgb(rgb));
    color.setAlphaF(float(qBound<qreal>(0, alpha, 1)));
    return color;
}

} // namespace

AssociatedImageSkinBase::AssociatedImageSkinBase(QQuickItem *parent) : Skin(parent) { }

QUrl AssociatedImageSkinBase::placeHolderClass160() const
{
    return DensityBitmap::artUrl(PLACEHOLDER_ART, 160);
}

QUrl AssociatedImageSkinBase::placeHolderClass240() const
{
    return DensityBitmap::artUrl(PLACEHOLDER_ART, 240);
}

QUrl AssociatedImageSkinBase::placeHolderClass320() const
{
    return DensityBitmap::artUrl(PLACEHOLDER_ART, 320);
}

int AssociatedImageSkinBase::placeHolderDpi()
{
    if (DeviceUtil::dpi() == 320 || DeviceUtil::isHighRes())
        return 320;
    if (DeviceUtil::dpi() == 240)
        return 240;
    return 160;
}

void AssociatedImageSkinBase::componentComplete()
{
    Skin::componentComplete();
    m_placeHolderSource = DensityBitmap::artUrl(PLACEHOLDER_ART, placeHolderDpi());
    emit placeHolderSourceChanged();
    applyStyles();
    applySelection();
    if (auto *host = qobject_cast<AssociatedImage *>(hostComponent()))
        m_selection = connect(host, &AssociatedImage::selectedChanged, this,
                              &AssociatedImageSkinBase::applySelection);
}

void AssociatedImageSkinBase::applyStyles()
{
    const StyleManager *styles = StyleManager::instance();
    m_backgroundRectColor = withAlpha(
        StyleManager::toRgb(styles->style(STYLE_SELECTOR, QStringLiteral("backgroundColor"))),
        styles->styleNumber(STYLE_SELECTOR, QStringLiteral("backgroundAlpha")));
    m_borderWeight = styles->styleNumber(STYLE_SELECTOR, QStringLiteral("borderSize"));
    // The mode is read here only: a later change of it changes nothing.
    const auto *host = qobject_cast<AssociatedImage *>(hostComponent());
    m_detailBorder = host && host->mode() == AssociatedImage::MODE_DETAIL;
    emit lookChanged();
}

void AssociatedImageSkinBase::applySelection()
{
    const auto *host = qobject_cast<AssociatedImage *>(hostComponent());
    if (host && host->selected()) {
        m_borderRectColor = withAlpha(0xffffff, 1);
    } else {
        const StyleManager *styles = StyleManager::instance();
        m_borderRectColor = withAlpha(
            StyleManager::toRgb(styles->style(STYLE_SELECTOR, QStringLiteral("borderColor"))),
            styles->styleNumber(STYLE_SELECTOR, QStringLiteral("borderAlpha")));
    }
    emit lookChanged();
}
