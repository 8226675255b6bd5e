#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ImageCache;
Q_MOC_INCLUDE("platform/ImageCache.h")

// A picture element that loads its source through an image cache (the
// shared one unless `cache` names another) and reports the picture's natural
// size once it is ready.
class CachedImage : public QQuickPaintedItem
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

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    ImageCache *cache() const;
    void setCache(ImageCache *cache);
    Status status() const { return m_status; }
    int sourceWidth() const { return m_naturalSize.width(); }
    int sourceHeight() const { return m_naturalSize.height(); }
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    QImage image() const { return m_image; }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void cacheChanged();
    void statusChanged();
    void sourceSizeChanged();
    void fillModeChanged();
    // The picture of the current source is loaded.
    void ready();

private:
    void start();
    void take(const QUrl &url, const QImage &image);
    void fail(const QUrl &url);
    void setStatus(Status status);

    QUrl m_source;
    QPointer<ImageCache> m_cache;
    QList<QMetaObject::Connection> m_cacheConnections;
    QImage m_image;
    // Kept across a failed load, as callers size themselves from it.
    QSize m_naturalSize{0, 0};
    Status m_status = Null;
    FillMode m_fillMode = Stretch;
};
