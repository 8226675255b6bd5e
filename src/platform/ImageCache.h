#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;
class QNetworkReply;

// Pictures by address, loaded once and kept (least recently used go first
// when the cache passes its size). Web addresses load through HTTP, files and
// resources from disk. One instance serves the framed pictures and the photo
// pages, another the avatars; a class that wants its own makes one.
class ImageCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Image caches are made in C++")

public:
    static constexpr qint64 DEFAULT_MAX_BYTES = 48 * 1024 * 1024;

    explicit ImageCache(QObject *parent = nullptr, qint64 maxBytes = DEFAULT_MAX_BYTES);
    ~ImageCache() override;

    // The cache of the framed pictures and photo pages.
    static ImageCache *shared();
    // The cache of the avatars.
    static ImageCache *avatars();

    // The cached picture, or a null image.
    QImage image(const QUrl &url) const;
    bool contains(const QUrl &url) const;
    bool isLoading(const QUrl &url) const { return m_loading.contains(url); }

    // Starts loading url unless it is cached or already loading. A cached or
    // local picture is answered before this returns; a web one later, through
    // loaded() or failed().
    void load(const QUrl &url);

    qint64 maxBytes() const { return m_images.maxCost(); }
    void setMaxBytes(qint64 bytes) { m_images.setMaxCost(bytes); }
    qint64 bytes() const { return m_images.totalCost(); }
    int count() const { return int(m_images.count()); }
    void clear() { m_images.clear(); }

signals:
    void loaded(const QUrl &url, const QImage &image);
    void failed(const QUrl &url);

private:
    void keep(const QUrl &url, const QImage &image);
    void received(QNetworkReply *reply);
    // A picture decoded aside arrives back on the GUI thread.
    void decoded(const QUrl &url, const QImage &image);
    QNetworkAccessManager *network();

    QCache<QUrl, QImage> m_images;
    QHash<QUrl, QNetworkReply *> m_loading;
    QNetworkAccessManager *m_network = nullptr;
};
