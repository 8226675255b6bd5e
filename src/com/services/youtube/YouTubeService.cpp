#include "com/services/youtube/YouTubeService.h"

#include <QVariantMap>

#include "com/services/ServiceRequest.h"
#include "com/services/youtube/YouTubeResultEvent.h"
#include "core/AppContext.h"
#include "utils/LinkUtil.h"

namespace {

// A member of a decoded object; invalid when the value is no object or lacks it.
QVariant member(const QVariant &object, const char *key)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return QVariant();
    return object.toMap().value(QLatin1String(key));
}

// The n-th element of a decoded array; invalid when there is none.
QVariant element(const QVariant &array, qsizetype n)
{
    if (array.typeId() != QMetaType::QVariantList)
        return QVariant();
    const QVariantList list = array.toList();
    return n < list.size() ? list.at(n) : QVariant();
}

// The text member of a feed element.
QVariant textOf(const QVariant &feedElement)
{
    return member(feedElement, "$t");
}

bool isPresent(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

bool isEmptyValue(const QVariant &value)
{
    return !isPresent(value)
           || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QVariant orNull(const QVariant &value)
{
    return isEmptyValue(value) ? QVariant() : value;
}

QVariant orZero(const QVariant &value)
{
    return isEmptyValue(value) ? QVariant(0) : value;
}

// The entries of a feed that can be read as entries; anything but an array
// of objects yields none.
QVariantList entriesOf(const QVariant &feed)
{
    QVariantList entries;
    const QVariant entry = member(feed, "entry");
    if (entry.typeId() != QMetaType::QVariantList)
        return entries;
    for (const QVariant &item : entry.toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            entries.append(item);
    }
    return entries;
}

QVariantMap commonFields(const QVariant &entry)
{
    return {{QStringLiteral("date_published"), textOf(member(entry, "published"))},
            {QStringLiteral("date_updated"), textOf(member(entry, "updated"))},
            {QStringLiteral("author"), textOf(member(element(member(entry, "author"), 0), "name"))},
            {QStringLiteral("title"), textOf(member(entry, "title"))}};
}

QVariantMap playlistRecord(const QVariant &entry)
{
    QVariantMap record = commonFields(entry);
    record.insert(QStringLiteral("id"), textOf(member(entry, "yt$playlistId")));
    record.insert(QStringLiteral("description"), textOf(member(entry, "yt$description")));
    // Playlists show their third thumbnail.
    const QVariant thumbnail = element(member(member(entry, "media$group"), "media$thumbnail"), 2);
    const bool hasThumbnail = isPresent(thumbnail);
    record.insert(QStringLiteral("image_height"),
                  hasThumbnail ? member(thumbnail, "height") : QVariant());
    record.insert(QStringLiteral("image_url"),
                  hasThumbnail ? member(thumbnail, "url") : QVariant());
    record.insert(QStringLiteral("image_width"),
                  hasThumbnail ? member(thumbnail, "width") : QVariant());
    record.insert(QStringLiteral("video_count"),
                  member(element(member(entry, "gd$feedLink"), 0), "countHint"));
    return record;
}

QVariantMap videoRecord(const QVariant &entry, const QVariant &feed)
{
    QVariantMap record = commonFields(entry);
    record.insert(
        QStringLiteral("id"),
        YouTubeService::videoIdOf(member(element(member(entry, "link"), 0), "href").toString()));

    // Only a playlist's feed names its playlist; the uploads feed does not.
    const QVariant playlistId = member(feed, "yt$playlistId");
    if (isPresent(playlistId))
        record.insert(QStringLiteral("playlist_id"), orNull(textOf(playlistId)));

    const QVariant group = member(entry, "media$group");
    const QVariant description = member(group, "media$description");
    if (isPresent(description))
        record.insert(QStringLiteral("description"), orNull(textOf(description)));
    const QVariant keywords = member(group, "media$keywords");
    if (isPresent(keywords))
        record.insert(QStringLiteral("keywords"), orNull(textOf(keywords)));
    const QVariant duration = member(group, "yt$duration");
    if (isPresent(duration))
        record.insert(QStringLiteral("duration"), orNull(member(duration, "seconds")));

    // Videos show their first thumbnail.
    const QVariant thumbnails = member(group, "media$thumbnail");
    if (isPresent(thumbnails)) {
        const QVariant first = element(thumbnails, 0);
        record.insert(QStringLiteral("image_height"), orZero(member(first, "height")));
        record.insert(QStringLiteral("image_url"), orNull(member(first, "url")));
        record.insert(QStringLiteral("image_width"), orZero(member(first, "width")));
    }

    const QVariant rating = member(entry, "gd$rating");
    if (isPresent(rating)) {
        record.insert(QStringLiteral("rating_average"), orNull(member(rating, "average")));
        record.insert(QStringLiteral("rating_num_raters"), orNull(member(rating, "numRaters")));
    }
    const QVariant statistics = member(entry, "yt$statistics");
    if (isPresent(statistics)) {
        record.insert(QStringLiteral("favorite_count"),
                      orNull(member(statistics, "favoriteCount")));
        record.insert(QStringLiteral("view_count"), orNull(member(statistics, "viewCount")));
    }
    const QVariant position = member(entry, "yt$position");
    if (isPresent(position))
        record.insert(QStringLiteral("position"), textOf(position));
    return record;
}

} // namespace

YouTubeService::YouTubeService(QObject *parent) : ServiceClient(parent) { }

QUrl YouTubeService::API_URL()
{
    return ServiceRequest::address(
        QStringLiteral("https"), AppContext::instance()->setting(QStringLiteral("youTubeFeedHost")),
        QStringLiteral("/feeds/"));
}

void YouTubeService::getPlaylists(const QString &userName, int page, int perPage)
{
    request(QStringLiteral("users/") + LinkUtil::component(userName) + QStringLiteral("/playlists"),
            page, perPage, YouTubeResultEvent::PLAYLISTS_RESULT,
            &YouTubeService::playlistsScrubResults);
}

void YouTubeService::getVideos(const QString &userName, const QString &playlistId, int page,
                               int perPage)
{
    const QString feedPath =
        playlistId.isEmpty()
            ? QStringLiteral("users/") + LinkUtil::component(userName) + QStringLiteral("/uploads")
            : QStringLiteral("playlists/") + LinkUtil::component(playlistId);
    request(feedPath, page, perPage, YouTubeResultEvent::VIDEOS_RESULT,
            &YouTubeService::videosScrubResults);
}

int YouTubeService::startIndex(int page, int perPage)
{
    return page <= 1 ? 1 : page * perPage - perPage + 1;
}

void YouTubeService::request(const QString &feedPath, int page, int perPage,
                             const QString &resultType, Scrub scrub)
{
    QUrl url = API_URL();
    url.setPath(url.path(QUrl::FullyEncoded) + feedPath, QUrl::TolerantMode);

    const ServiceRequest::Query query{
        {QStringLiteral("alt"), QStringLiteral("json")},
        {QStringLiteral("v"), QStringLiteral("1")},
        {QStringLiteral("prettyprint"), QStringLiteral("true")},
        // From the requested page size, before the cap.
        {QStringLiteral("start-index"), QString::number(startIndex(page, perPage))},
        {QStringLiteral("max-results"), QString::number(qMin(perPage, PER_PAGE_MAX))}};

    send(url, query, resultType,
         [scrub = std::move(scrub)](const QVariantMap &response,
                                    const QByteArray &body) -> std::optional<QVariant> {
             if (response.value(QStringLiteral("status")).toInt() != 200)
                 return QVariant(QVariantMap());
             const std::optional<QVariant> answer = ServiceRequest::decode(body);
             if (!answer)
                 return std::nullopt;
             return isPresent(member(*answer, "feed")) ? QVariant(scrub(*answer)) : *answer;
         });
}

QVariantList YouTubeService::playlistsScrubResults(const QVariant &answer)
{
    QVariantList records;
    for (const QVariant &entry : entriesOf(member(answer, "feed")))
        records.append(playlistRecord(entry));
    return records;
}

QVariantList YouTubeService::videosScrubResults(const QVariant &answer)
{
    const QVariant feed = member(answer, "feed");
    QVariantList records;
    for (const QVariant &entry : entriesOf(feed))
        records.append(videoRecord(entry, feed));
    return records;
}

QVariant YouTubeService::videoIdOf(const QString &href)
{
    const qsizetype query = href.indexOf(QLatin1Char('?'));
    if (query < 0)
        return QVariant();
    QString first = href.mid(query + 1);
    const qsizetype amp = first.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        first.truncate(amp);
    const qsizetype equals = first.indexOf(QLatin1Char('='));
    if (equals < 0)
        return QVariant();
    QString id = first.mid(equals + 1);
    const qsizetype further = id.indexOf(QLatin1Char('='));
    if (further >= 0)
        id.truncate(further);
    return id.isEmpty() ? QVariant() : QVariant(id);
}
