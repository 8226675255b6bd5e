#pragma once

#include "database/BaseDAO.h"

class YouTubeService;

// A YouTube user's uploads and the videos of playlists (table
// youtube_videos), keyed by video id and playlist id. Uploads carry the text
// "NULL" as their playlist id, so a video that is both an upload and in a
// playlist is stored once for each.
class YouTubeVideoDAO : public BaseDAO
{
    Q_OBJECT

public:
    static inline const QString YOUTUBE_VIDEO_CREATE = QStringLiteral("youtubeVideoCreate");
    static inline const QString YOUTUBE_VIDEO_UPDATE = QStringLiteral("youtubeVideoUpdate");
    static inline const QString YOUTUBE_VIDEOS_DELETE = QStringLiteral("youtubeVideosDelete");
    static inline const QString YOUTUBE_VIDEOS_PROCESS_COMPLETE =
        QStringLiteral("youtubeVideosProcessComplete");
    static inline const QString YOUTUBE_VIDEOS_SYNC_COMPLETE =
        QStringLiteral("youtubeVideosSyncComplete");

    static inline const QString LIST_BY_PLAYLIST_MODE = QStringLiteral("listByPlaylist");
    static inline const QString LIST_UPLOADS_MODE = QStringLiteral("listUploads");

    // The playlist id of an upload.
    static inline const QString UPLOADS_MARKER = QStringLiteral("NULL");

    explicit YouTubeVideoDAO(const QString &resource = QString(), QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    void setUserName(const QString &userName) { m_userName = userName; }
    QString playlistId() const { return m_playlistId; }
    void setPlaylistId(const QString &playlistId) { m_playlistId = playlistId; }

    // "list": every video, newest published first, at most limit();
    // "listByPlaylist": findByPlaylistId(); "listUploads": findUploads();
    // "record": the video of id() in playlistId() (or the uploads).
    QVariantList find() override;
    // Every list mode asks for the playlist's videos when playlistId() is set,
    // else for the user's uploads; record mode sends nothing.
    void sync() override;
    // Every video of playlistId(), newest published first, without a cap;
    // nothing while no playlist id is set.
    QVariantList findByPlaylistId();
    // Every upload, newest published first, without a cap.
    QVariantList findUploads();
    QVariantList findById() override;

    // True when every column the item maps to holds the item's value already.
    bool compare(const QVariantMap &item, const QVariantMap &row) override;

    // The column values of a video record, in column order. A record without
    // a video id is no video: it is skipped, not stored.
    static QVariantList columnValues(const QVariantMap &item);

protected:
    void serviceRequestAll() override;
    void serviceRequestById() override;

    QString findByPlaylistIdSql;

private:
    QVariantList findInPlaylist(const QString &playlistId);

    QString m_userName;
    QString m_playlistId;
    YouTubeService *m_service = nullptr;
};
