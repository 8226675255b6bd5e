#include "database/YouTubePlaylistDAO.h"

#include "com/services/youtube/YouTubeResultEvent.h"
#include "com/services/youtube/YouTubeService.h"

YouTubePlaylistDAO::YouTubePlaylistDAO(const QString &resource, QObject *parent)
    : BaseDAO(parent)
{
    tableName = QStringLiteral("youtube_playlists");
    columns = QStringLiteral("id, date_published, date_updated, author, title, description, "
                             "image_height, image_url, image_width, video_count");
    columnsList = columns
        + QStringLiteral(", description as abstract, image_url as image_normal_url");
    orderBy = QStringLiteral("date_updated DESC, id ASC");
    m_columnNames = columns.split(QStringLiteral(", "));

    createEvent = YOUTUBE_PLAYLIST_CREATE;
    updateEvent = YOUTUBE_PLAYLIST_UPDATE;
    deleteEvent = YOUTUBE_PLAYLISTS_DELETE;
    processCompleteEvent = YOUTUBE_PLAYLISTS_PROCESS_COMPLETE;
    syncCompleteEvent = YOUTUBE_PLAYLISTS_SYNC_COMPLETE;

    m_service = new YouTubeService(this);
    serviceEventResult = YouTubeResultEvent::PLAYLISTS_RESULT;
    listenTo(m_service);

    construct(resource);
}

QVariantList YouTubePlaylistDAO::columnValues(const QVariantMap &item)
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    auto count = [&field](const char *key) {
        const QVariant value = field(key);
        return value.isNull() ? QVariant(0) : value;
    };
    auto plain = [&item](const char *key) { return asIs(item.value(QLatin1String(key))); };
    return {
        plain("id"),
        plain("date_published"),
        plain("date_updated"),
        plain("author"),
        plain("title"),
        field("description"),
        count("image_height"),
        field("image_url"),
        count("image_width"),
        count("video_count"),
    };
}

void YouTubePlaylistDAO::applyParameters(const QString &kind, const QVariantMap &item)
{
    if (kind != DAOResult::CREATE && kind != DAOResult::UPDATE) {
        bind(QStringLiteral("id"), asIs(item.value(QStringLiteral("id"))));
        return;
    }
    const QVariantList values = columnValues(item);
    for (qsizetype i = 0; i < values.size(); ++i)
        bind(m_columnNames.at(i), values.at(i));
}

bool YouTubePlaylistDAO::compare(const QVariantMap &item, const QVariantMap &row)
{
    const QVariantList values = columnValues(item);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant stored = row.value(m_columnNames.at(i));
        if (values.at(i).isNull() != stored.isNull()
            || values.at(i).toString() != stored.toString())
            return false;
    }
    return true;
}

QVariantList YouTubePlaylistDAO::find()
{
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

void YouTubePlaylistDAO::sync()
{
    BaseDAO::sync();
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

DAOResult YouTubePlaylistDAO::processItem(const QVariantMap &item)
{
    if (!isPresent(asIs(item.value(QStringLiteral("id")))))
        return DAOResult();
    return BaseDAO::processItem(item);
}

void YouTubePlaylistDAO::listenersDestroy()
{
    stopListening();
}
