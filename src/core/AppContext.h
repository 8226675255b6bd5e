#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class Database;
class QNetworkAccessManager;

// What every store and web client shares, below the shell: the configuration
// record, the build's settings and styles, the one content database and the
// one network access manager (so the clients reuse connections). The
// application object hands these on to QML; nothing here knows of a window.
class AppContext : public QObject
{
    Q_OBJECT

public:
    // The running context, made on first use.
    static AppContext *instance();

    // Read-only configuration record; values are build settings.
    QVariantMap config() const { return m_config; }
    QString configText(const QString &key) const { return m_config.value(key).toString(); }

    // The one content database; unusable until start-up has run its init().
    Database *db() const { return m_db; }

    // The one network access manager of every web client.
    QNetworkAccessManager *network() const { return m_network; }

    // Endpoint hosts and back-end ids of the build that are not part of the
    // configuration record: "flickrApiHost", "flickrWebHost", "youTubeFeedHost",
    // "videoMobileHost", "videoWebHost", "videoThumbnailHost", "twitterApiHost",
    // "twitterWebHost", "facebookShareHost", "twitterShareHost", "mapSearchHost",
    // "galleriesParentId", and the bounds of every web request:
    // "requestTimeout" (milliseconds it may go without progress),
    // "requestDeadline" (milliseconds it may take in all), "maxAnswerBytes"
    // (a service answer's body), "maxPictureBytes" (a picture's body) and
    // "maxHeaderGrowth" (bytes the process may grow by while a request waits
    // for its headers). An unknown name answers an empty text.
    QString setting(const QString &name) const { return m_settings.value(name); }
    // The setting as a whole number above zero; the build's own value when
    // an override leaves none (not a number, zero or below).
    qint64 positiveSetting(const QString &name) const;
    // The back end's content-type id number n (1 to 13) of the menu.
    QString contentType(int n) const;

    // Style-sheet values by name ("chromeColor", "selectionColor", ...).
    QVariant style(const QString &name) const { return m_styles.value(name); }

    // Points a configuration value or a setting elsewhere, for tests and for
    // desktop runs against the fixture server. Nothing in the reader calls these.
    void overrideConfig(const QString &key, const QVariant &value);
    void overrideSetting(const QString &name, const QString &value);

private:
    explicit AppContext(QObject *parent = nullptr);

    static QVariantMap buildConfig();
    static QVariantMap buildStyles();
    static QHash<QString, QString> buildSettings();

    QVariantMap m_config;
    const QHash<QString, QString> m_builtSettings;
    QHash<QString, QString> m_settings;
    const QVariantMap m_styles;
    Database *const m_db;
    QNetworkAccessManager *const m_network;
};
