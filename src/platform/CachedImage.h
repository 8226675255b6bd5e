#pragma once

#include "platform/ImageCache.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A picture element that loads its source through an image cache (the
// shared one unless `cache` names another), decoded for the size it is shown
// at, and reports the picture's natural size once it is ready. The picture is
// drawn as a texture, with no surface of its own.
class CachedImage : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(ImageCache *cache READ cache WRITE setCache NOTIFY cacheChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int sourceWidth READ sourceWidth NOTIFY sourceSizeChanged)
    Q_PROPERTY(int sourceHeight READ sourceHeight NOTIFY sourceSizeChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)
    enum FillMode { Stretch, PreserveAspectFit, PreserveAspectCrop };
    Q_ENUM(FillMode)

    explicit CachedImage(QQuickItem *parent = nullptr);
    ~CachedImage() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    ImageCache *cache() const;
    void setCache(ImageCache *cache);
    Status status() const { return m_status; }
    int sourceWidth() const { return m_naturalSize.width(); }
    int sourceHeight() const { return m_naturalSize.height(); }
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    // The picture as decoded: at most the shown size, never above the natural one.
    QImage image() const { return m_image; }

signals:
    void sourceChanged();
    void cacheChanged();
    void statusChanged();
    void sourceSizeChanged();
    void fillModeChanged();
    // The picture of the current source is loaded.
    void ready();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void start();
    // Asks the cache for the picture at the current fit; quietly keeps the
    // shown picture meanwhile when it only gets sharper.
    void request(bool quietly);
    // A larger box or a covering fill needs a larger decode than the one shown.
    void refit();
    ImageCache::Fit wantedFit() const;
    void take(const QUrl &url, const QString &key, const QImage &image, const QSize &natural);
    void fail(const QUrl &url, const QString &key);
    void disconnectCache();
    void setStatus(Status status);
    // The cache keeps the shown picture while this shows it.
    void letGo();

    QUrl m_source;
    QPointer<ImageCache> m_cache;
    QList<QMetaObject::Connection> m_cacheConnections;
    QString m_key;
    QImage m_image;
    // The cache and key of the picture shown, held there.
    QPointer<ImageCache> m_heldBy;
    QString m_heldKey;
    // Kept across a failed load, as callers size themselves from it.
    QSize m_naturalSize{0, 0};
    Status m_status = Null;
    FillMode m_fillMode = Stretch;
    bool m_quiet = false;
    bool m_waitingForSize = false;
    bool m_textureStale = false;
};
