#include "Wendrel.h"

#include "database/Database.h"

#include <QColor>
#include <QQmlEngine>

Wendrel::Wendrel(QObject *parent)
    : QObject(parent)
    , m_config(buildConfig())
    , m_db(new Database(this))
    , m_settings(buildSettings())
    , m_styles(buildStyles())
{
}

Wendrel *Wendrel::instance()
{
    static Wendrel *app = new Wendrel;
    return app;
}

Wendrel *Wendrel::create(QQmlEngine *, QJSEngine *)
{
    Wendrel *app = instance();
    // The object outlives every engine; QML must never delete it.
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    return app;
}

QVariantMap Wendrel::buildConfig()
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

QHash<QString, QString> Wendrel::buildSettings()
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
    };
}

QString Wendrel::contentType(int n) const
{
    const QStringList ids = setting(QStringLiteral("contentTypes")).split(QLatin1Char(','));
    return n >= 1 && n <= ids.size() ? ids.at(n - 1) : QString();
}

void Wendrel::overrideConfig(const QString &key, const QVariant &value)
{
    m_config.insert(key, value);
}

void Wendrel::overrideSetting(const QString &name, const QString &value)
{
    m_settings.insert(name, value);
}

QVariantMap Wendrel::buildStyles()
{
    return {
        {QStringLiteral("chromeColor"), QColor(QRgb(0x1d4f7a))},
        {QStringLiteral("selectionColor"), QColor(QRgb(0x2f7fc1))},
        {QStringLiteral("selectionColorDark"), QColor(QRgb(0x1f5a8c))},
        {QStringLiteral("selectionColorLight"), QColor(QRgb(0x8fc1ea))},
        {QStringLiteral("textShadowColor"), QColor(QRgb(0x000000))},
        {QStringLiteral("textShadowAlpha"), 0.35},
    };
}

void Wendrel::setWidth(qreal width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    emit widthChanged();
}

void Wendrel::setHeight(qreal height)
{
    if (qFuzzyCompare(m_height, height))
        return;
    m_height = height;
    emit heightChanged();
}
