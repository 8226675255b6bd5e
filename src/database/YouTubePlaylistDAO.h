#pragma once

#include "database/BaseDAO.h"

class YouTubeService;

// One YouTube user's playlists (table youtube_playlists), synced from the
// user's playlists feed. Without a user name a sync sends nothing.
class YouTubePlaylistDAO : public BaseDAO
{
    Q_OBJECT

public:
    static inline const QString YOUTUBE_PLAYLIST_CREATE = QStringLiteral("youtubePlaylistCreate");
    static inline const QString YOUTUBE_PLAYLIST_UPDATE = QStringLiteral("youtubePlaylistUpdate");
    static inline const QString YOUTUBE_PLAYLISTS_DELETE = QStringLiteral("youtubePlaylistsDelete");
    static inline const QString YOUTUBE_PLAYLISTS_PROCESS_COMPLETE =
        QStringLiteral("youtubePlaylistsProcessComplete");
    static inline const QString YOUTUBE_PLAYLISTS_SYNC_COMPLETE =
        QStringLiteral("youtubePlaylistsSyncComplete");

    explicit YouTubePlaylistDAO(const QString &resource = QString(), QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    void setUserName(const QString &userName) { m_userName = userName; }

    // List mode: every playlist, most recently updated first, at most
    // limit(). Record mode: the playlist of id(), or nothing without an id.
    QVariantList find() override;
    // List mode asks for page syncPage() of syncCount() playlists; record
    // mode sends nothing.
    void sync() override;
    // True when every column the item maps to holds the item's value already.
    bool compare(const QVariantMap &item, const QVariantMap &row) override;

    // The column values of a playlist record, in column order. A record
    // without an id is no playlist: it is skipped, not stored.
    static QVariantList columnValues(const QVariantMap &item);

protected:
    void serviceRequestAll() override;
    void serviceRequestById() override;

private:
    QString m_userName;
    YouTubeService *m_service = nullptr;
};
