#include "platform/ImageCache.h"

#include "com/services/ServiceRequest.h"
#include "core/AppContext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

QString localPath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isRelative())
        return url.toString();
    return QString();
}

struct Decoded
{
    QImage image;
    QSize natural;
};

// Reads the header first, so a picture shown small is decoded small (JPEG
// scales while decoding).
Decoded decode(QImageReader &reader, const ImageCache::Fit &fit)
{
    Decoded out;
    out.natural = reader.size();
    if (out.natural.isValid()) {
        const QSize scaled = ImageCache::decodeSize(out.natural, fit);
        if (scaled != out.natural)
            reader.setScaledSize(scaled);
    }
    out.image = reader.read();
    if (!out.natural.isValid())
        out.natural = out.image.size();
    return out;
}

} // namespace

ImageCache::ImageCache(QObject *parent, qint64 maxBytes)
    : QObject(parent), m_maxBytes(maxBytes), m_bodies(16LL * 1024 * 1024)
{
    rebudget();
}

ImageCache::~ImageCache()
{
    // The replies are children, and go with the cache; no answer reaches it
    // on the way.
    for (QNetworkReply *reply : std::as_const(m_fetching)) {
        reply->disconnect(this);
        reply->abort();
    }
}

qint64 ImageCache::maxPictureBytes()
{
    return AppContext::instance()->positiveSetting(QStringLiteral("maxPictureBytes"));
}

bool ImageCache::redirectAllowed(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    const bool downgrade = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                           && scheme == QLatin1String("http");
    return web && !downgrade && !to.host().isEmpty();
}

ImageCache *ImageCache::shared()
{
    static ImageCache *cache = new ImageCache;
    return cache;
}

ImageCache *ImageCache::avatars()
{
    static ImageCache *cache = new ImageCache(nullptr, 8LL * 1024 * 1024);
    return cache;
}

QSize ImageCache::decodeSize(const QSize &natural, const Fit &fit)
{
    if (natural.isEmpty() || fit.box.isEmpty())
        return natural;
    const double sx = double(fit.box.width()) / natural.width();
    const double sy = double(fit.box.height()) / natural.height();
    const double scale = fit.cover ? std::max(sx, sy) : std::min(sx, sy);
    if (scale >= 1)
        return natural;
    return QSize(std::max(1, int(std::ceil(natural.width() * scale))),
                 std::max(1, int(std::ceil(natural.height() * scale))));
}

QString ImageCache::keyOf(const QUrl &url, const Fit &fit)
{
    const QString size = fit.box.isEmpty()
                             ? QStringLiteral("natural")
                             : QStringLiteral("%1x%2%3")
                                   .arg(fit.box.width())
                                   .arg(fit.box.height())
                                   .arg(fit.cover ? QLatin1Char('c') : QLatin1Char('f'));
    return url.toString() + QLatin1Char('|') + size;
}

QImage ImageCache::image(const QUrl &url, const Fit &fit) const
{
    return imageAt(keyOf(url, fit));
}

QSize ImageCache::naturalSize(const QUrl &url, const Fit &fit) const
{
    return naturalSizeAt(keyOf(url, fit));
}

const ImageCache::Entry *ImageCache::find(const QString &key) const
{
    const auto shown = m_shown.constFind(key);
    return shown != m_shown.constEnd() ? &shown->entry : m_images.object(key);
}

QImage ImageCache::imageAt(const QString &key) const
{
    const Entry *found = find(key);
    return found ? found->image : QImage();
}

QSize ImageCache::naturalSizeAt(const QString &key) const
{
    const Entry *found = find(key);
    return found ? found->natural : QSize();
}

void ImageCache::hold(const QUrl &url, const QString &key, const QImage &image,
                      const QSize &natural)
{
    auto shown = m_shown.find(key);
    if (shown == m_shown.end()) {
        // Taken from the others when it is still there, else as the item has it.
        Entry *kept = m_images.take(key);
        shown = m_shown.insert(key, {kept ? *kept : Entry{image, natural}, 0});
        delete kept;
        m_shownBytes += costOf(shown->entry.image);
        remember(url, key);
        rebudget();
    }
    ++shown->holders;
}

void ImageCache::release(const QString &key)
{
    const auto shown = m_shown.find(key);
    if (shown == m_shown.end() || --shown->holders > 0)
        return;
    Entry *entry = new Entry(shown->entry);
    const qint64 cost = costOf(entry->image);
    m_shownBytes -= cost;
    m_shown.erase(shown);
    rebudget();
    // The most recently used of the others now.
    m_images.insert(key, entry, cost);
}

void ImageCache::setMaxBytes(qint64 bytes)
{
    m_maxBytes = bytes;
    rebudget();
}

void ImageCache::rebudget()
{
    m_images.setMaxCost(qMin(m_maxBytes, qMax(MIN_IDLE_BYTES, IDLE_SCREENS * m_shownBytes)));
}

void ImageCache::clear()
{
    m_images.clear();
    m_shown.clear();
    m_shownBytes = 0;
    m_bodies.clear();
    m_keys.clear();
    rebudget();
}

QStringList ImageCache::keysOf(const QUrl &url) const
{
    auto at = m_keys.find(url);
    if (at == m_keys.end())
        return {};
    at->removeIf(
        [this](const QString &key) { return !m_shown.contains(key) && !m_images.contains(key); });
    if (at->isEmpty()) {
        m_keys.erase(at);
        return {};
    }
    return *at;
}

QString ImageCache::nearestKey(const QUrl &url, const Fit &fit) const
{
    QString best;
    QSize bestSize;
    bool bestServes = false;
    for (const QString &key : keysOf(url)) {
        const Entry *entry = find(key);
        const QSize needed = decodeSize(entry->natural, fit);
        const QSize size = entry->image.size();
        const bool serves = size.width() >= needed.width() && size.height() >= needed.height();
        const bool better =
            best.isEmpty() || (serves && !bestServes)
            || (serves == bestServes
                && (serves ? size.width() < bestSize.width() : size.width() > bestSize.width()));
        if (better) {
            best = key;
            bestSize = size;
            bestServes = serves;
        }
    }
    return best;
}

bool ImageCache::contains(const QUrl &url, const Fit &fit) const
{
    const QString key = keyOf(url, fit);
    return m_shown.contains(key) || m_images.contains(key);
}

bool ImageCache::contains(const QUrl &url) const
{
    return !keysOf(url).isEmpty();
}

void ImageCache::load(const QUrl &url, const Fit &fit)
{
    if (url.isEmpty())
        return;
    const QString key = keyOf(url, fit);
    if (const Entry *found = find(key)) {
        emit loaded(url, key, found->image, found->natural);
        return;
    }
    if (m_decoding.contains(key))
        return;
    const QString path = localPath(url);
    if (path.startsWith(QLatin1Char(':'))) {
        QImageReader reader(path);
        const Decoded picture = decode(reader, fit);
        if (picture.image.isNull()) {
            emit failed(url, key);
            return;
        }
        keep(url, key, picture.image, picture.natural);
        emit loaded(url, key, picture.image, picture.natural);
        return;
    }
    if (!path.isEmpty()) {
        decodeAside(url, fit, path, QByteArray());
        return;
    }
    if (const QByteArray *body = m_bodies.object(url)) {
        decodeAside(url, fit, QString(), *body);
        return;
    }
    m_waiting[url].append(fit);
    if (m_fetching.contains(url))
        return;
    QNetworkReply *reply = network()->get(ServiceRequest::request(url));
    m_fetching.insert(url, reply);
    ServiceRequest::receive(
        reply, this, url, {maxPictureBytes(), &ImageCache::redirectAllowed},
        [this, url](const QVariantMap &response, const QByteArray &body) {
            received(url, response.value(QStringLiteral("status")).toInt(), body);
        },
        [this, url](const QVariantMap &) { received(url, 0, QByteArray()); });
}

void ImageCache::keep(const QUrl &url, const QString &key, const QImage &image,
                      const QSize &natural)
{
    if (m_shown.contains(key))
        return;
    m_images.insert(key, new Entry{image, natural}, costOf(image));
    remember(url, key);
}

void ImageCache::remember(const QUrl &url, const QString &key)
{
    QStringList &keys = m_keys[url];
    if (!keys.contains(key))
        keys.append(key);
}

void ImageCache::received(const QUrl &url, int status, const QByteArray &body)
{
    m_fetching.remove(url);
    const QList<Fit> fits = m_waiting.take(url);
    if (status != 200) {
        for (const Fit &fit : fits)
            emit failed(url, keyOf(url, fit));
        return;
    }
    m_bodies.insert(url, new QByteArray(body), qMax<qint64>(1, body.size()));
    for (const Fit &fit : fits)
        decodeAside(url, fit, QString(), body);
}

void ImageCache::decodeAside(const QUrl &url, const Fit &fit, const QString &path,
                             const QByteArray &body)
{
    const QString key = keyOf(url, fit);
    if (m_decoding.contains(key))
        return;
    // The request counts as loading until the picture is back, so a screen
    // full of photos never holds up a frame.
    m_decoding.insert(key, true);
    QPointer<ImageCache> self(this);
    QThreadPool::globalInstance()->start(
        [self, url, key, fit, path, data = QByteArray(body)]() mutable {
            QBuffer buffer(&data);
            QImageReader reader;
            if (path.isEmpty())
                reader.setDevice(&buffer);
            else
                reader.setFileName(path);
            const Decoded picture = decode(reader, fit);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, url, key, picture] {
                    if (self)
                        self->decoded(url, key, picture.image, picture.natural);
                },
                Qt::QueuedConnection);
        });
}

void ImageCache::decoded(const QUrl &url, const QString &key, const QImage &image,
                         const QSize &natural)
{
    m_decoding.remove(key);
    if (image.isNull()) {
        // Bytes that are no picture are not kept for another size.
        m_bodies.remove(url);
        emit failed(url, key);
        return;
    }
    keep(url, key, image, natural);
    emit loaded(url, key, image, natural);
}

QNetworkAccessManager *ImageCache::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}
