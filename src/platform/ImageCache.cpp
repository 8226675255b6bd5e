#include "platform/ImageCache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>

namespace {

QString localPath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return QString();
}

} // namespace

ImageCache::ImageCache(QObject *parent, qint64 maxBytes)
    : QObject(parent)
    , m_images(maxBytes)
{
}

ImageCache::~ImageCache()
{
    for (QNetworkReply *reply : std::as_const(m_loading)) {
        if (!reply)
            continue; // being decoded
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

ImageCache *ImageCache::shared()
{
    static ImageCache *cache = new ImageCache;
    return cache;
}

ImageCache *ImageCache::avatars()
{
    static ImageCache *cache = new ImageCache(nullptr, 8 * 1024 * 1024);
    return cache;
}

QImage ImageCache::image(const QUrl &url) const
{
    const QImage *found = m_images.object(url);
    return found ? *found : QImage();
}

bool ImageCache::contains(const QUrl &url) const
{
    return m_images.contains(url);
}

void ImageCache::load(const QUrl &url)
{
    if (url.isEmpty() || m_loading.contains(url))
        return;
    if (const QImage *found = m_images.object(url)) {
        emit loaded(url, *found);
        return;
    }
    const QString path = localPath(url);
    if (!path.isEmpty() || url.isRelative()) {
        QImageReader reader(path.isEmpty() ? url.toString() : path);
        const QImage image = reader.read();
        if (image.isNull()) {
            emit failed(url);
            return;
        }
        keep(url, image);
        emit loaded(url, image);
        return;
    }
    QNetworkReply *reply = network()->get(QNetworkRequest(url));
    m_loading.insert(url, reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { received(reply); });
}

void ImageCache::keep(const QUrl &url, const QImage &image)
{
    m_images.insert(url, new QImage(image), qMax<qint64>(1, image.sizeInBytes()));
}

void ImageCache::received(QNetworkReply *reply)
{
    reply->deleteLater();
    const QUrl url = m_loading.key(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        m_loading.remove(url);
        emit failed(url);
        return;
    }
    // Decoded on a worker thread, so a screen full of photos never holds up
    // a frame; the address counts as loading until the picture is back.
    m_loading.insert(url, nullptr);
    QPointer<ImageCache> self(this);
    QThreadPool::globalInstance()->start([self, url, body = reply->readAll()]() mutable {
        QBuffer buffer(&body);
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, url, image] {
                if (self)
                    self->decoded(url, image);
            },
            Qt::QueuedConnection);
    });
}

void ImageCache::decoded(const QUrl &url, const QImage &image)
{
    m_loading.remove(url);
    if (image.isNull()) {
        emit failed(url);
        return;
    }
    keep(url, image);
    emit loaded(url, image);
}

QNetworkAccessManager *ImageCache::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}
