#include "core/AppContext.h"

#include "database/Database.h"

#include <QColor>
#include <QNetworkAccessManager>

AppContext::AppContext(QObject *parent)
    : QObject(parent), m_config(buildConfig()), m_builtSettings(buildSettings()),
      m_settings(m_builtSettings), m_styles(buildStyles()), m_db(new Database(this)),
      m_network(new QNetworkAccessManager(this))
{
}

AppContext *AppContext::instance()
{
    static AppContext *context = new AppContext;
    return context;
}

QVariantMap AppContext::buildConfig()
{
    return {
        {QStringLiteral("menuNavigatorTitle"), QStringLiteral(WENDREL_MENU_TITLE)},
        {QStringLiteral("menuNavigatorSubtitle"), QStringLiteral(WENDREL_MENU_SUBTITLE)},
        {QStringLiteral("apiUrl"), QStringLiteral(WENDREL_API_URL)},
        {QStringLiteral("facebookUrl"), QStringLiteral(WENDREL_FACEBOOK_URL)},
        {QStringLiteral("twitterScreenName"), QStringLiteral(WENDREL_TWITTER_SCREEN_NAME)},
        {QStringLiteral("twitterUrl"), QStringLiteral(WENDREL_TWITTER_URL)},
        {QStringLiteral("websiteUrl"), QStringLiteral(WENDREL_WEBSITE_URL)},
        {QStringLiteral("youtubeUrl"), QStringLiteral(WENDREL_YOUTUBE_URL)},
        {QStringLiteral("youTubeUserName"), QStringLiteral(WENDREL_YOUTUBE_USER)},
        {QStringLiteral("sliderDimensionRatio"), 400.0 / 600.0},
    };
}

QHash<QString, QString> AppContext::buildSettings()
{
    return {
        {QStringLiteral("flickrApiHost"), QStringLiteral(WENDREL_FLICKR_API_HOST)},
        {QStringLiteral("flickrWebHost"), QStringLiteral(WENDREL_FLICKR_WEB_HOST)},
        {QStringLiteral("youTubeFeedHost"), QStringLiteral(WENDREL_YOUTUBE_FEED_HOST)},
        {QStringLiteral("videoMobileHost"), QStringLiteral(WENDREL_VIDEO_MOBILE_HOST)},
        {QStringLiteral("videoWebHost"), QStringLiteral(WENDREL_VIDEO_WEB_HOST)},
        {QStringLiteral("videoThumbnailHost"), QStringLiteral(WENDREL_VIDEO_THUMBNAIL_HOST)},
        {QStringLiteral("twitterApiHost"), QStringLiteral(WENDREL_TWITTER_API_HOST)},
        {QStringLiteral("twitterWebHost"), QStringLiteral(WENDREL_TWITTER_WEB_HOST)},
        {QStringLiteral("facebookShareHost"), QStringLiteral(WENDREL_FACEBOOK_SHARE_HOST)},
        {QStringLiteral("twitterShareHost"), QStringLiteral(WENDREL_TWITTER_SHARE_HOST)},
        {QStringLiteral("mapSearchHost"), QStringLiteral(WENDREL_MAP_SEARCH_HOST)},
        {QStringLiteral("contentTypes"), QStringLiteral(WENDREL_CONTENT_TYPES)},
        {QStringLiteral("galleriesParentId"), QStringLiteral(WENDREL_GALLERIES_PARENT_ID)},
        {QStringLiteral("requestTimeout"), QStringLiteral(WENDREL_REQUEST_TIMEOUT)},
        {QStringLiteral("requestDeadline"), QStringLiteral(WENDREL_REQUEST_DEADLINE)},
        {QStringLiteral("maxAnswerBytes"), QStringLiteral(WENDREL_MAX_ANSWER_BYTES)},
        {QStringLiteral("maxPictureBytes"), QStringLiteral(WENDREL_MAX_PICTURE_BYTES)},
        {QStringLiteral("maxHeaderGrowth"), QStringLiteral(WENDREL_MAX_HEADER_GROWTH)},
    };
}

qint64 AppContext::positiveSetting(const QString &name) const
{
    for (const QString &text : {setting(name), m_builtSettings.value(name)}) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok && value > 0)
            return value;
    }
    // Only a build whose own value is no positive number comes here
    // (tst_ServiceRequest checks every bound of the build).
    return 0;
}

QString AppContext::contentType(int n) const
{
    const QStringList ids = setting(QStringLiteral("contentTypes")).split(QLatin1Char(','));
    return n >= 1 && n <= ids.size() ? ids.at(n - 1) : QString();
}

void AppContext::overrideConfig(const QString &key, const QVariant &value)
{
    m_config.insert(key, value);
}

void AppContext::overrideSetting(const QString &name, const QString &value)
{
    m_settings.insert(name, value);
}

QVariantMap AppContext::buildStyles()
{
    return {
        {QStringLiteral("chromeColor"), QColor(QRgb(0x1d4f7a))},
        {QStringLiteral("selectionColor"), QColor(QRgb(0x2f7fc1))},
        {QStringLiteral("selectionColorDark"), QColor(QRgb(0x1f5a8c))},
        {QStringLiteral("selectionColorLight"), QColor(QRgb(0x8fc1ea))},
        {QStringLiteral("textShadowColor"), QColor(QRgb(0x000000))},
        {QStringLiteral("textShadowAlpha"), 0.35},
        {QStringLiteral("contentBackgroundColor"), QColor(QRgb(0x1b2430))},
    };
}
