#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <functional>

#include "com/services/ServiceClient.h"

// Client of the YouTube data feeds: a user's playlists, a user's uploads and
// one playlist's videos. Answers with status 200 are decoded and their feed
// entries flattened into records; any other status is reported with an empty
// object as results and the body undecoded. A status-200 body that is not
// JSON, an I/O failure or a time-out is told through serviceFailed() instead.
class YouTubeService : public ServiceClient
{
    Q_OBJECT

public:
    static constexpr int PER_PAGE_DEFAULT = 25;
    static constexpr int PER_PAGE_MAX = 50;

    explicit YouTubeService(QObject *parent = nullptr);

    // https:// + the "youTubeFeedHost" setting + "/feeds/".
    static QUrl API_URL();

    void getPlaylists(const QString &userName, int page = 1, int perPage = PER_PAGE_DEFAULT);
    // The playlist's videos when playlistId is non-empty, else the user's uploads.
    void getVideos(const QString &userName, const QString &playlistId = QString(), int page = 1,
                   int perPage = PER_PAGE_DEFAULT);

    // One playlist record per entry of the answer's feed, in feed order.
    static QVariantList playlistsScrubResults(const QVariant &answer);
    // One video record per entry of the answer's feed, in feed order.
    static QVariantList videosScrubResults(const QVariant &answer);

    // The id a video's watch address carries as its first query value.
    static QVariant videoIdOf(const QString &href);
    // 1 for page 1 or less; else the first position of that page.
    static int startIndex(int page, int perPage);

private:
    using Scrub = std::function<QVariantList(const QVariant &)>;

    void request(const QString &feedPath, int page, int perPage, const QString &resultType,
                 Scrub scrub);
};
