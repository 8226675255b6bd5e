#include "SocialFeeds.h"

#include "core/AppContext.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

QByteArray SocialFeeds::fixture(const QString &name)
{
    QFile file(QStringLiteral(WENDREL_FIXTURE_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 SocialFeeds::listenWithTls(FixtureServer &server)
{
    const QSslCertificate certificate(fixture(QStringLiteral("youtube/loopback-cert.pem")), QSsl::Pem);
    const QSslKey key(fixture(QStringLiteral("youtube/loopback-key.pem")), QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return 0;
    server.sslSetup(certificate, key);
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusted);
    return server.listen(QHostAddress::LocalHost, 0);
}

bool SocialFeeds::install(FixtureServer &api, FixtureServer &feeds)
{
    const quint16 tlsPort = listenWithTls(feeds);
    if (tlsPort == 0 || !api.isListening())
        return false;
    api.route(FLICKR_PATH, FixtureServer::Answer::json(fixture(QStringLiteral("flickr/public_photos.json"))));
    api.route(TIMELINE_PATH, FixtureServer::Answer::json(fixture(QStringLiteral("twitter/user_timeline.json"))));
    feeds.route(PLAYLISTS_PATH, FixtureServer::Answer::json(fixture(QStringLiteral("youtube/playlists.json"))));
    feeds.route(UPLOADS_PATH, FixtureServer::Answer::json(fixture(QStringLiteral("youtube/uploads.json"))));
    feeds.route(PLAYLIST_PATH, FixtureServer::Answer::json(fixture(QStringLiteral("youtube/playlist.json"))));
    AppContext *app = AppContext::instance();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(api.port());
    app->overrideSetting(QStringLiteral("flickrApiHost"), host);
    app->overrideSetting(QStringLiteral("twitterApiHost"), host);
    app->overrideSetting(QStringLiteral("youTubeFeedHost"), QStringLiteral("127.0.0.1:%1").arg(tlsPort));
    return true;
}
