#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class YouTubePlaylistDAO;

// One YouTube user's playlists, most recently updated first, headed by an
// "All Uploads" row; every row opens the video list.
class YouTubePlaylistListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 10;
    static inline const QString ALL_UPLOADS = QStringLiteral("All Uploads");
    static inline const QString VIDEO_LIST = QStringLiteral("YouTubeVideoListPage");

    explicit YouTubePlaylistListPage(QQuickItem *parent = nullptr);

    YouTubePlaylistDAO *dao() const;

    // The resource keys of a user's uploads and of one playlist.
    static QString uploadsResource(const QString &userName);
    static QString playlistResource(const QString &userName, const QString &playlistId);

    QVariantList find() override;
    void navNodePrep(Node *next) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    void init() override;
};
