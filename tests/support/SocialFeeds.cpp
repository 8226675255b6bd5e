#include "SocialFeeds.h"

#include "core/AppContext.h"

#include <QFile>

QByteArray SocialFeeds::fixture(const QString &name)
{
    QFile file(QStringLiteral(WENDREL_FIXTURE_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SocialFeeds::install(FixtureServer &api, FixtureServer &feeds)
{
    const quint16 tlsPort = feeds.listenWithTls();
    if (tlsPort == 0 || !api.isListening())
        return false;
    api.route(FLICKR_PATH,
              FixtureServer::Answer::json(fixture(QStringLiteral("flickr/public_photos.json"))));
    api.route(TIMELINE_PATH,
              FixtureServer::Answer::json(fixture(QStringLiteral("twitter/user_timeline.json"))));
    feeds.route(PLAYLISTS_PATH,
                FixtureServer::Answer::json(fixture(QStringLiteral("youtube/playlists.json"))));
    feeds.route(UPLOADS_PATH,
                FixtureServer::Answer::json(fixture(QStringLiteral("youtube/uploads.json"))));
    feeds.route(PLAYLIST_PATH,
                FixtureServer::Answer::json(fixture(QStringLiteral("youtube/playlist.json"))));
    AppContext *app = AppContext::instance();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(api.port());
    app->overrideSetting(QStringLiteral("flickrApiHost"), host);
    app->overrideSetting(QStringLiteral("twitterApiHost"), host);
    app->overrideSetting(QStringLiteral("youTubeFeedHost"),
                         QStringLiteral("127.0.0.1:%1").arg(tlsPort));
    return true;
}
