#pragma once

#include "com/services/ServiceResultEvent.h"

// The YouTube client's result event: the base event plus its type texts.
class YouTubeResultEvent : public ServiceResultEvent
{
public:
    using ServiceResultEvent::ServiceResultEvent;

    static inline const QString PLAYLISTS_RESULT = QStringLiteral("playlistsResult");
    static inline const QString VIDEOS_RESULT = QStringLiteral("videosResult");
};
