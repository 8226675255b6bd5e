#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "com/services/ServiceClient.h"

// Client of the Flickr REST API: one user's public photos. Every completed
// request is reported through serviceResult() as a FlickrResultEvent, whatever
// its status; a body that is not JSON, an I/O failure or a time-out is told
// through serviceFailed() instead.
// The API key is the caller's: nothing of the kind is built in.
class FlickrService : public ServiceClient
{
    Q_OBJECT

public:
    static constexpr int PER_PAGE_DEFAULT = 100;
    static constexpr int PER_PAGE_MAX = 500;
    // Where an answer holds its photos.
    static inline const QStringList PHOTOS_PATH{QStringLiteral("photos"), QStringLiteral("photo")};

    explicit FlickrService(QObject *parent = nullptr);

    // http:// + the "flickrApiHost" setting + "/services/rest".
    static QUrl API_URL();

    // results: the answer's photos.photo array, its photo objects untouched;
    // the whole decoded answer when it has no such member (a "fail" answer).
    void getPublicPhotos(const QString &apiKey, const QString &userId, int page = 1,
                         int perPage = PER_PAGE_DEFAULT);

    // The photos.photo member of a decoded answer, or the answer itself.
    static QVariant photosOf(const QVariant &answer);
};
