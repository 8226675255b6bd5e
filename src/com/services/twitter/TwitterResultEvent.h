#pragma once

#include "com/services/ServiceResultEvent.h"

// The Twitter client's result event: the base event plus its type text.
class TwitterResultEvent : public ServiceResultEvent
{
public:
    using ServiceResultEvent::ServiceResultEvent;

    static inline const QString TWEETS_RESULT = QStringLiteral("tweetsResult");
};
