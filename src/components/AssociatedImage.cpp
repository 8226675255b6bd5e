#include "components/AssociatedImage.h"

#include "platform/CachedImage.h"
#include "platform/ImageCache.h"

AssociatedImage::AssociatedImage(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("AssociatedImageSkin"));
}

ImageCache *AssociatedImage::imageCache()
{
    return ImageCache::shared();
}

void AssociatedImage::setSource(const QString &source)
{
    if (m_source == source && m_source.isNull() == source.isNull())
        return;
    m_source = source;
    if (m_imageField)
        m_imageField->setSource(QUrl(m_source, QUrl::TolerantMode));
    emit sourceChanged();
}

void AssociatedImage::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}

void AssociatedImage::setSourceWidth(qreal width)
{
    if (qFuzzyCompare(m_sourceWidth + 1, width + 1))
        return;
    m_sourceWidth = width;
    emit sourceWidthChanged();
}

void AssociatedImage::setSourceHeight(qreal height)
{
    if (qFuzzyCompare(m_sourceHeight + 1, height + 1))
        return;
    m_sourceHeight = height;
    emit sourceHeightChanged();
}

void AssociatedImage::setMode(const QString &mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void AssociatedImage::setImageField(CachedImage *field)
{
    if (m_imageField == field)
        return;
    m_imageField = field;
    emit imageFieldChanged();
}

QList<SkinnableComponent::SkinPart> AssociatedImage::skinParts() const
{
    return SkinnableComponent::skinParts() << SkinPart{QStringLiteral("imageField"), true};
}

QString AssociatedImage::getCurrentSkinState() const
{
    // Shown, and so taking room in a layout, exactly while enabled.
    auto *self = const_cast<AssociatedImage *>(this);
    self->setVisible(isEnabled());
    return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

void AssociatedImage::partAdded(const QString &name, QObject *instance)
{
    SkinnableComponent::partAdded(name, instance);
    if (name != QLatin1String("imageField"))
        return;
    auto *field = qobject_cast<CachedImage *>(instance);
    if (!field)
        return;
    field->setCache(imageCache());
    connect(field, &CachedImage::ready, this, &AssociatedImage::pictureReady);
    if (!m_source.isEmpty())
        field->setSource(QUrl(m_source, QUrl::TolerantMode));
}

void AssociatedImage::partRemoved(const QString &name, QObject *instance)
{
    SkinnableComponent::partRemoved(name, instance);
    if (name == QLatin1String("imageField") && instance)
        disconnect(instance, nullptr, this, nullptr);
}

void AssociatedImage::pictureReady()
{
    if (!m_imageField)
        return;
    setSourceHeight(m_imageField->sourceHeight());
    setSourceWidth(m_imageField->sourceWidth());
}

// The skin is this class's own, whatever was asked for before completion.
void AssociatedImage::componentComplete()
{
    setSkinClass(QStringLiteral("AssociatedImageSkin"));
    SkinnableComponent::componentComplete();
}
