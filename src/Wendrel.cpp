#include "Wendrel.h"

#include <QColor>
#include <QQmlEngine>

Wendrel::Wendrel(QObject *parent)
    : QObject(parent)
    , m_config(buildConfig())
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
