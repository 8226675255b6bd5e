#pragma once

#include "com/services/ServiceResultEvent.h"

// The Flickr client's result event: the base event plus its type text.
class FlickrResultEvent : public ServiceResultEvent
{
public:
    using ServiceResultEvent::ServiceResultEvent;

    static inline const QString PUBLIC_PHOTOS_RESULT = QStringLiteral("publicPhotosResult");
};
