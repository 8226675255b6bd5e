#include "database/YouTubeVideoDAO.h"

#include "com/services/youtube/YouTubeResultEvent.h"
#include "com/services/youtube/YouTubeService.h"

namespace {

const QString kPlaylistId = QStringLiteral("playlist_id");

} // namespace

YouTubeVideoDAO::YouTubeVideoDAO(const QString &resource, QObject *parent) : BaseDAO(parent)
{
    pkColumns = QStringList{QStringLiteral("id"), kPlaylistId};
    tableName = QStringLiteral("youtube_videos");
    columns = QStringLiteral("id, playlist_id, date_published, date_updated, author, title, "
                             "description, keywords, duration, image_height, image_url, "
                             "image_width, rating_average, rating_num_raters, favorite_count, "
                             "view_count, position");
    columnsList = columns
                  + QStringLiteral(", date_published as date_written, description as abstract, "
                                   "image_url as image_normal_url");
    orderBy = QStringLiteral("date_published DESC, id ASC");
    columnMapping = &YouTubeVideoDAO::columnValues;
    findByPlaylistIdSql = QStringLiteral("SELECT ") + columnsList + QStringLiteral(" FROM main.")
                          + tableName + QStringLiteral(" WHERE playlist_id = :playlist_id")
                          + QStringLiteral(" ORDER BY ") + orderBy;

    createEvent = YOUTUBE_VIDEO_CREATE;
    updateEvent = YOUTUBE_VIDEO_UPDATE;
    deleteEvent = YOUTUBE_VIDEOS_DELETE;
    processCompleteEvent = YOUTUBE_VIDEOS_PROCESS_COMPLETE;
    syncCompleteEvent = YOUTUBE_VIDEOS_SYNC_COMPLETE;

    m_service = new YouTubeService(this);
    serviceEventResult = YouTubeResultEvent::VIDEOS_RESULT;
    pageSizeKey = QStringLiteral("max-results");
    listenTo(m_service);

    construct(resource);
}

QVariantList YouTubeVideoDAO::columnValues(const QVariantMap &item)
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    auto number = [&item](const char *key) { return orZero(item.value(QLatin1String(key))); };
    auto plain = [&item](const char *key) { return asIs(item.value(QLatin1String(key))); };
    const QVariant playlistId = field("playlist_id");
    return {
        plain("id"),
        playlistId.isNull() ? QVariant(UPLOADS_MARKER) : playlistId,
        plain("date_published"),
        plain("date_updated"),
        plain("author"),
        plain("title"),
        field("description"),
        field("keywords"),
        number("duration"),
        number("image_height"),
        field("image_url"),
        number("image_width"),
        number("rating_average"),
        number("rating_num_raters"),
        number("favorite_count"),
        number("view_count"),
        number("position"),
    };
}

bool YouTubeVideoDAO::compare(const QVariantMap &item, const QVariantMap &row)
{
    return storedRowMatches(item, row);
}

QVariantList YouTubeVideoDAO::find()
{
    if (mode() == LIST_BY_PLAYLIST_MODE)
        return findByPlaylistId();
    if (mode() == LIST_UPLOADS_MODE)
        return findUploads();
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

QVariantList YouTubeVideoDAO::findByPlaylistId()
{
    return m_playlistId.isEmpty() ? QVariantList() : findInPlaylist(m_playlistId);
}

QVariantList YouTubeVideoDAO::findUploads()
{
    return findInPlaylist(UPLOADS_MARKER);
}

QVariantList YouTubeVideoDAO::findInPlaylist(const QString &playlistId)
{
    prepare(findByPlaylistIdSql);
    bind(kPlaylistId, playlistId);
    run();
    return rows();
}

QVariantList YouTubeVideoDAO::findById()
{
    // The key has two columns: the record is the video in the store's playlist.
    prepare(findByPkSql);
    bind(QStringLiteral("id"), id());
    bind(kPlaylistId, m_playlistId.isEmpty() ? UPLOADS_MARKER : m_playlistId);
    run();
    return rows();
}

void YouTubeVideoDAO::sync()
{
    if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void YouTubeVideoDAO::serviceRequestAll()
{
    if (m_playlistId.isEmpty() && (mode() == LIST_BY_PLAYLIST_MODE || m_userName.isEmpty()))
        return;
    m_service->getVideos(m_userName, m_playlistId, syncPage(), syncCount());
    syncPageStepDown();
}

void YouTubeVideoDAO::serviceRequestById()
{
    // The feeds have no request for one video here: record mode only reads.
}
