#pragma once

#include "database/BaseDAO.h"

#include <QDateTime>

class TwitterService;

// One Twitter account's timeline (table tweets). A retweet is credited to the
// author of the retweeted status, the retweeting account going into the
// retweet_ columns. Each tweet keeps two forms of its text: plain (title) and
// with every entity as a link (title_as_html). Without a screen name a sync
// sends nothing.
class TweetDAO : public BaseDAO
{
    Q_OBJECT

public:
    explicit TweetDAO(const QString &resource = QString(), QObject *parent = nullptr);

    QString screenName() const { return m_screenName; }
    void setScreenName(const QString &screenName) { m_screenName = screenName; }

    // Every mode: the newest tweets first, at most limit().
    QVariantList find() override;
    // Asks for page syncPage() of syncCount() tweets, retweets and entities
    // included, with full user objects.
    void sync() override;

    // The column values of a status object, in column order. A status
    // without id_str is no tweet: it is skipped, not stored.
    static QVariantList columnValues(const QVariantMap &item);
    // The instant Twitter's created_at text names ("Wed Aug 27 13:08:45 +0000
    // 2008"); invalid when the text is not of that form.
    static QDateTime createdAt(const QString &text);
    // The Twitter web address: https:// + the "twitterWebHost" setting.
    static QString webAddress();

protected:
    void serviceRequestAll() override;

    // The text with its entities applied: hashtags, media, urls and user
    // mentions, matched by start position (counted in code points, as the
    // timeline counts them) in that order of precedence. The
    // plain form shows links and media by their display addresses; the linked
    // form makes every entity an anchor opening outside the app.
    static QString applyEntities(const QString &text, const QVariant &entities, bool asHtml = true);

private:
    QString m_screenName;
    TwitterService *m_service = nullptr;
};
