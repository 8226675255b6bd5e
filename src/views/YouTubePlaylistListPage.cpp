#include "views/YouTubePlaylistListPage.h"

#include "database/YouTubePlaylistDAO.h"
#include "views/YouTubeVideoListPage.h"

YouTubePlaylistListPage::YouTubePlaylistListPage(QQuickItem *parent)
    : StoreListPage(YouTubePlaylistDAO::YOUTUBE_PLAYLISTS_SYNC_COMPLETE, SYNC_REFRESH_TIME,
                    SYNC_REFRESH_TIME, parent)
{
}

YouTubePlaylistDAO *YouTubePlaylistListPage::dao() const
{
    return static_cast<YouTubePlaylistDAO *>(StoreListPage::dao());
}

BaseDAO *YouTubePlaylistListPage::makeDao(const Node *own)
{
    return makeStore<YouTubePlaylistDAO>(own, [own](YouTubePlaylistDAO &store) {
        if (own)
            store.setUserName(own->param(QStringLiteral("userName")).toString());
        YouTubeVideoListPage::applyLimit(&store, own);
    });
}

QString YouTubePlaylistListPage::uploadsResource(const QString &userName)
{
    return QStringLiteral("youtube-uploads-") + userName;
}

QString YouTubePlaylistListPage::playlistResource(const QString &userName,
                                                  const QString &playlistId)
{
    return QStringLiteral("youtube-") + userName + QStringLiteral("-playlist_") + playlistId;
}

void YouTubePlaylistListPage::init()
{
    StoreListPage::init();
    setNavPageName(VIDEO_LIST);
}

QVariantList YouTubePlaylistListPage::find()
{
    QVariantList rows = StoreListPage::find();
    const QString user = dao() ? dao()->userName() : QString();
    rows.prepend(QVariantMap{{QStringLiteral("userName"), user},
                             {QStringLiteral("title"), ALL_UPLOADS},
                             {QStringLiteral("resource"), uploadsResource(user)},
                             {QStringLiteral("uploads"), true}});
    return rows;
}

void YouTubePlaylistListPage::navNodePrep(Node *next)
{
    StoreListPage::navNodePrep(next);
    if (!next)
        return;
    const Node *own = node();
    const QString user = dao() ? dao()->userName() : QString();
    next->setPageTitle(next->title());
    next->setPageSubtitle(own ? own->pageTitle() : QString());
    if (!next->id().isEmpty()) {
        // A playlist: the video list of its videos, a plain list to refresh.
        next->setParam(QStringLiteral("playlistId"), next->id());
        next->setResource(playlistResource(user, next->id()));
        next->setId(QString());
    }
    if (!Node::isPresent(next->param(QStringLiteral("userName"))) && !user.isEmpty())
        next->setParam(QStringLiteral("userName"), user);
}
