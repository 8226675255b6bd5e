#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;
class QNetworkReply;

// The box a picture is shown in, in device pixels (empty: its natural size),
// and whether it must cover the box or only fit in it.
struct ImageFit
{
    QSize box;
    bool cover = true;
};

// Pictures by address, decoded once for the size they are shown at. A
// picture an item shows (hold() to release()) stays; of the others, the least
// recently used go first once they pass a few screens' worth of what is shown
// (at most maxBytes()), and one scrolled back to decodes again from its kept
// bytes or its file. Web addresses load through HTTP and files from disk,
// both decoded on a worker thread; packaged resources (small art) are decoded
// at once. One instance serves the framed pictures and the photo pages,
// another the avatars; a class that wants its own makes one.
//
// A web picture is held to the bounds of the service requests: its body is
// read as it arrives into one buffer of at most maxPictureBytes(), under the
// same time-out, deadline and header bound, following redirects only to
// http(s). A picture that fails keeps nothing: the next load asks again.
class ImageCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Image caches are made in C++")

public:
    static constexpr qint64 DEFAULT_MAX_BYTES = 48LL * 1024 * 1024;
    // Pictures no item shows are kept up to this many times the bytes of
    // those shown, and never less than MIN_IDLE_BYTES (both at most
    // maxBytes()).
    static constexpr int IDLE_SCREENS = 2;
    static constexpr qint64 MIN_IDLE_BYTES = 4LL * 1024 * 1024;
    // Bytes a web picture's body may have: the "maxPictureBytes" build
    // setting (AppContext::positiveSetting).
    static qint64 maxPictureBytes();
    // Whether a picture's fetch follows a redirect: only to an http(s)
    // address with a host, and never from https to http.
    static bool redirectAllowed(const QUrl &from, const QUrl &to);

    using Fit = ImageFit;

    explicit ImageCache(QObject *parent = nullptr, qint64 maxBytes = DEFAULT_MAX_BYTES);
    ~ImageCache() override;

    // The cache of the framed pictures and photo pages.
    static ImageCache *shared();
    // The cache of the avatars.
    static ImageCache *avatars();

    // The size a picture of the natural size is decoded at for fit: scaled
    // down, never up, keeping its aspect ratio.
    static QSize decodeSize(const QSize &natural, const Fit &fit);
    // What a decode of url for fit is kept under.
    static QString keyOf(const QUrl &url, const Fit &fit = {});

    // The cached picture, or a null image; and the natural size it came from.
    QImage image(const QUrl &url, const Fit &fit = {}) const;
    QSize naturalSize(const QUrl &url, const Fit &fit = {}) const;
    bool contains(const QUrl &url, const Fit &fit) const;
    // Whether any decode of url is cached.
    bool contains(const QUrl &url) const;
    // The key of the kept decode of url that serves fit best: the smallest
    // one at least as large as fit needs, else the largest; empty when none.
    QString nearestKey(const QUrl &url, const Fit &fit) const;
    QImage imageAt(const QString &key) const;
    QSize naturalSizeAt(const QString &key) const;
    bool isLoading(const QUrl &url) const { return m_fetching.contains(url); }

    // Starts loading url for fit unless it is cached or already loading. A
    // cached or packaged picture is answered before this returns; any other
    // later, through loaded() or failed().
    void load(const QUrl &url, const Fit &fit = {});

    // An item shows the picture kept under key (url's decode, as loaded()
    // gave it): it stays until the item lets it go with release(). Each
    // hold() wants one release().
    void hold(const QUrl &url, const QString &key, const QImage &image, const QSize &natural);
    void release(const QString &key);

    // The most kept of the pictures no item shows.
    qint64 maxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 bytes);
    // What is kept, shown or not, in bytes and pictures.
    qint64 bytes() const { return m_images.totalCost() + m_shownBytes; }
    int count() const { return int(m_images.count() + m_shown.size()); }
    qint64 shownBytes() const { return m_shownBytes; }
    void clear();

signals:
    // key is keyOf() of the request that the picture answers.
    void loaded(const QUrl &url, const QString &key, const QImage &image, const QSize &naturalSize);
    void failed(const QUrl &url, const QString &key);

private:
    struct Entry
    {
        QImage image;
        QSize natural;
    };
    struct Shown
    {
        Entry entry;
        int holders = 0;
    };

    static qint64 costOf(const QImage &image) { return qMax<qint64>(1, image.sizeInBytes()); }
    const Entry *find(const QString &key) const;
    // Sizes the pictures no item shows to what is shown now.
    void rebudget();

    void keep(const QUrl &url, const QString &key, const QImage &image, const QSize &natural);
    void remember(const QUrl &url, const QString &key);
    // A fetch's end: status 0 when it brought no answer.
    void received(const QUrl &url, int status, const QByteArray &body);
    // Decodes aside; the picture arrives back on the GUI thread.
    void decodeAside(const QUrl &url, const Fit &fit, const QString &path, const QByteArray &body);
    void decoded(const QUrl &url, const QString &key, const QImage &image, const QSize &natural);
    QNetworkAccessManager *network();

    // The keys kept per address; the cache may have let some go since.
    QStringList keysOf(const QUrl &url) const;

    // The pictures no item shows, and those shown with their bytes.
    QCache<QString, Entry> m_images;
    QHash<QString, Shown> m_shown;
    qint64 m_shownBytes = 0;
    qint64 m_maxBytes;
    mutable QHash<QUrl, QStringList> m_keys;
    // Web pictures' encoded bytes, so another size needs no new download.
    QCache<QUrl, QByteArray> m_bodies;
    // Requests being decoded, and web addresses being fetched with the fits
    // that wait for them.
    QHash<QString, bool> m_decoding;
    QHash<QUrl, QNetworkReply *> m_fetching;
    QHash<QUrl, QList<Fit>> m_waiting;
    QNetworkAccessManager *m_network = nullptr;
};
