#pragma once

#include <QString>
#include <QUrl>

#include "com/services/ServiceClient.h"

// Client of one account's user timeline, without authentication. Every
// completed request is reported through serviceResult() as a
// TwitterResultEvent carrying the decoded answer untouched, whatever its
// status; a body that is not JSON, an I/O failure or a time-out is told
// through serviceFailed() instead.
class TwitterService : public ServiceClient
{
    Q_OBJECT

public:
    // Cap of the count key, and its default.
    static constexpr int MAX_COUNT = 200;

    explicit TwitterService(QObject *parent = nullptr);

    // http:// + the "twitterApiHost" setting + "/1/statuses/user_timeline.json".
    static QUrl TWEETS_URL();

    void getTweets(const QString &screenName, int incRetweets = 1, int incEntities = 1,
                   int trimUser = 0, int count = MAX_COUNT, int page = 1);
};
