#pragma once

#include "FixtureServer.h"

#include <QByteArray>
#include <QString>

// The canned answers of the social services on fixture servers: the Flickr
// and Twitter APIs over plain HTTP, the YouTube feeds over TLS (the feeds
// are https only) with the loopback certificate, which this process trusts
// from then on. Hosts are pointed at the servers through the settings.
class SocialFeeds
{
public:
    static inline const QString FLICKR_PATH = QStringLiteral("/services/rest");
    static inline const QString TIMELINE_PATH = QStringLiteral("/1/statuses/user_timeline.json");
    static inline const QString PLAYLISTS_PATH =
        QStringLiteral("/feeds/users/valdrenvosk/playlists");
    static inline const QString UPLOADS_PATH = QStringLiteral("/feeds/users/valdrenvosk/uploads");
    static inline const QString PLAYLIST_PATH = QStringLiteral("/feeds/playlists/PLa1F0c3Kd92Qm");

    // A file under tests/fixtures.
    static QByteArray fixture(const QString &name);
    // Routes every social answer and points the API hosts at the servers.
    static bool install(FixtureServer &api, FixtureServer &feeds);
};
