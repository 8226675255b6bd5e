#include "platform/CachedImage.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

CachedImage::CachedImage(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

CachedImage::~CachedImage()
{
    letGo();
}

void CachedImage::letGo()
{
    if (m_heldBy && !m_heldKey.isEmpty())
        m_heldBy->release(m_heldKey);
    m_heldBy = nullptr;
    m_heldKey.clear();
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
    refit();
    update();
}

void CachedImage::componentComplete()
{
    QQuickItem::componentComplete();
    start();
}

void CachedImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        refit();
        update();
    }
}

void CachedImage::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        refit();
    if (change == ItemSceneChange && value.window)
        m_textureStale = true;
}

ImageCache::Fit CachedImage::wantedFit() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize box(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    return {box.isEmpty() ? QSize() : box, m_fillMode != PreserveAspectFit};
}

void CachedImage::disconnectCache()
{
    for (const auto &connection : std::as_const(m_cacheConnections))
        disconnect(connection);
    m_cacheConnections.clear();
}

void CachedImage::start()
{
    disconnectCache();
    m_waitingForSize = false;
    m_key.clear();
    // A new source hides the old picture at once; its size stands until a
    // new picture is ready.
    if (!m_image.isNull()) {
        m_image = QImage();
        letGo();
        update();
    }
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    if (!isComponentComplete())
        return;
    // Not laid out yet: the size is known by the next polish, before the
    // frame that would show the picture.
    if (wantedFit().box.isEmpty() && window()) {
        m_waitingForSize = true;
        setStatus(Loading);
        polish();
        return;
    }
    request(false);
}

void CachedImage::updatePolish()
{
    if (!m_waitingForSize)
        return;
    m_waitingForSize = false;
    request(false);
}

void CachedImage::request(bool quietly)
{
    disconnectCache();
    ImageCache *from = cache();
    const ImageCache::Fit fit = wantedFit();
    m_key = ImageCache::keyOf(m_source, fit);
    m_quiet = quietly;
    // A cached picture is taken at once: listening first would have every
    // other picture on this cache hear about it too.
    if (from->contains(m_source, fit)) {
        take(m_source, m_key, from->image(m_source, fit), from->naturalSize(m_source, fit));
        return;
    }
    // A picture shown before at another size shows at once; a sharper copy
    // follows when that one is smaller than this box needs.
    const QString nearest = quietly ? QString() : from->nearestKey(m_source, fit);
    if (!nearest.isEmpty()) {
        m_key = nearest;
        take(m_source, nearest, from->imageAt(nearest), from->naturalSizeAt(nearest));
        refit();
        return;
    }
    m_cacheConnections << connect(from, &ImageCache::loaded, this, &CachedImage::take)
                       << connect(from, &ImageCache::failed, this, &CachedImage::fail);
    if (!quietly)
        setStatus(Loading);
    from->load(m_source, fit);
}

void CachedImage::refit()
{
    if (m_status != Ready || m_image.isNull() || m_waitingForSize)
        return;
    const QSize needed = ImageCache::decodeSize(m_naturalSize, wantedFit());
    if (needed.width() > m_image.width() || needed.height() > m_image.height())
        request(true);
}

void CachedImage::take(const QUrl &url, const QString &key, const QImage &image,
                       const QSize &natural)
{
    if (url != m_source || key != m_key)
        return;
    disconnectCache();
    const bool resized = natural != m_naturalSize;
    // Held before the one shown is let go, so a picture kept under both
    // never drops in between.
    ImageCache *from = cache();
    from->hold(url, key, image, natural);
    letGo();
    m_heldBy = from;
    m_heldKey = key;
    m_image = image;
    m_textureStale = true;
    m_naturalSize = natural;
    setImplicitSize(natural.width(), natural.height());
    if (resized)
        emit sourceSizeChanged();
    setStatus(Ready);
    update();
    if (!m_quiet)
        emit ready();
    m_quiet = false;
}

void CachedImage::fail(const QUrl &url, const QString &key)
{
    if (url != m_source || key != m_key)
        return;
    disconnectCache();
    // A sharper copy that fails leaves the shown one.
    if (m_quiet) {
        m_quiet = false;
        return;
    }
    setStatus(Error);
}

void CachedImage::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

QSGNode *CachedImage::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        m_textureStale = true;
    }
    if (m_textureStale) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_textureStale = false;
    }
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);

    const QRectF box = boundingRect();
    const QSizeF picture = m_image.size();
    QRectF target = box;
    QRectF source(QPointF(), picture);
    switch (m_fillMode) {
    case Stretch:
        break;
    case PreserveAspectFit: {
        QSizeF drawn = picture;
        drawn.scale(box.size(), Qt::KeepAspectRatio);
        target.setSize(drawn);
        target.moveCenter(box.center());
        break;
    }
    case PreserveAspectCrop: {
        // The middle of the picture with the box's shape.
        QSizeF shown = box.size();
        shown.scale(picture, Qt::KeepAspectRatio);
        source.setSize(shown);
        source.moveCenter(QRectF(QPointF(), picture).center());
        break;
    }
    }
    node->setRect(target);
    node->setSourceRect(source);
    return node;
}
