#include "database/YouTubePlaylistDAO.h"

#include "com/services/youtube/YouTubeResultEvent.h"
#include "com/services/youtube/YouTubeService.h"

YouTubePlaylistDAO::YouTubePlaylistDAO(const QString &resource, QObject *parent) : BaseDAO(parent)
{
    tableName = QStringLiteral("youtube_playlists");
    columns = QStringLiteral("id, date_published, date_updated, author, title, description, "
                             "image_height, image_url, image_width, video_count");
    columnsList =
        columns + QStringLiteral(", description as abstract, image_url as image_normal_url");
    orderBy = QStringLiteral("date_updated DESC, id ASC");
    columnMapping = &YouTubePlaylistDAO::columnValues;

    createEvent = YOUTUBE_PLAYLIST_CREATE;
    updateEvent = YOUTUBE_PLAYLIST_UPDATE;
    deleteEvent = YOUTUBE_PLAYLISTS_DELETE;
    processCompleteEvent = YOUTUBE_PLAYLISTS_PROCESS_COMPLETE;
    syncCompleteEvent = YOUTUBE_PLAYLISTS_SYNC_COMPLETE;

    m_service = new YouTubeService(this);
    serviceEventResult = YouTubeResultEvent::PLAYLISTS_RESULT;
    pageSizeKey = QStringLiteral("max-results");
    listenTo(m_service);

    construct(resource);
}

QVariantList YouTubePlaylistDAO::columnValues(const QVariantMap &item)
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    auto count = [&item](const char *key) { return orZero(item.value(QLatin1String(key))); };
    auto plain = [&item](const char *key) { return asIs(item.value(QLatin1String(key))); };
    return {
        plain("id"),          plain("date_published"), plain("date_updated"), plain("author"),
        plain("title"),       field("description"),    count("image_height"), field("image_url"),
        count("image_width"), count("video_count"),
    };
}

bool YouTubePlaylistDAO::compare(const QVariantMap &item, const QVariantMap &row)
{
    return storedRowMatches(item, row);
}

QVariantList YouTubePlaylistDAO::find()
{
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

void YouTubePlaylistDAO::sync()
{
    if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void YouTubePlaylistDAO::serviceRequestAll()
{
    if (m_userName.isEmpty())
        return;
    m_service->getPlaylists(m_userName, syncPage(), syncCount());
    syncPageStepDown();
}

void YouTubePlaylistDAO::serviceRequestById()
{
    // The feeds have no request for one playlist here: record mode only reads.
}
