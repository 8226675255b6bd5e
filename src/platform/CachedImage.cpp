#include "platform/CachedImage.h"

#include "platform/ImageCache.h"

#include <QPainter>

CachedImage::CachedImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void CachedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    start();
}

ImageCache *CachedImage::cache() const
{
    return m_cache ? m_cache.data() : ImageCache::shared();
}

void CachedImage::setCache(ImageCache *cache)
{
    if (m_cache == cache)
        return;
    m_cache = cache;
    emit cacheChanged();
    start();
}

void CachedImage::setFillMode(FillMode mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    update();
}

void CachedImage::start()
{
    for (const auto &connection : std::as_const(m_cacheConnections))
        disconnect(connection);
    m_cacheConnections.clear();
    // A new source hides the old picture at once; its size stands until a
    // new picture is ready.
    if (!m_image.isNull()) {
        m_image = QImage();
        update();
    }
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    ImageCache *from = cache();
    // A cached picture is taken at once: listening first would have every
    // other picture on this cache hear about it too.
    if (from->contains(m_source)) {
        take(m_source, from->image(m_source));
        return;
    }
    m_cacheConnections << connect(from, &ImageCache::loaded, this, &CachedImage::take)
                       << connect(from, &ImageCache::failed, this, &CachedImage::fail);
    setStatus(Loading);
    from->load(m_source);
}

void CachedImage::take(const QUrl &url, const QImage &image)
{
    if (url != m_source)
        return;
    for (const auto &connection : std::as_const(m_cacheConnections))
        disconnect(connection);
    m_cacheConnections.clear();
    const bool resized = image.size() != m_naturalSize;
    m_image = image;
    m_naturalSize = image.size();
    setImplicitSize(image.width(), image.height());
    if (resized)
        emit sourceSizeChanged();
    setStatus(Ready);
    update();
    emit ready();
}

void CachedImage::fail(const QUrl &url)
{
    if (url != m_source)
        return;
    for (const auto &connection : std::as_const(m_cacheConnections))
        disconnect(connection);
    m_cacheConnections.clear();
    setStatus(Error);
}

void CachedImage::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void CachedImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    const QRectF box = boundingRect();
    QSizeF drawn = m_image.size();
    switch (m_fillMode) {
    case Stretch:
        painter->drawImage(box, m_image);
        return;
    case PreserveAspectFit:
        drawn.scale(box.size(), Qt::KeepAspectRatio);
        break;
    case PreserveAspectCrop:
        drawn.scale(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    }
    QRectF target(QPointF(), drawn);
    target.moveCenter(box.center());
    painter->save();
    painter->setClipRect(box);
    painter->drawImage(target, m_image);
    painter->restore();
}
