#pragma once

#include <QObject>
#include <QHash>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Database;

// The application object: the one top-level component every part reaches
// without being handed it. It owns the configuration record and the content
// database; the shell (states, menu, stacks, keys) grows on top of it.
class Wendrel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap config READ config CONSTANT)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY heightChanged)

public:
    // The running application object, made on first use.
    static Wendrel *instance();
    static Wendrel *create(QQmlEngine *, QJSEngine *);

    // Read-only configuration record; values are build settings.
    QVariantMap config() const { return m_config; }
    QString configText(const QString &key) const { return m_config.value(key).toString(); }

    // The one content database, made with the application object; unusable
    // until start-up has run its init().
    Database *db() const { return m_db; }

    // Endpoint hosts and back-end ids of the build that are not part of the
    // configuration record: "flickrApiHost", "flickrWebHost", "youTubeFeedHost",
    // "videoMobileHost", "videoWebHost", "videoThumbnailHost", "twitterApiHost",
    // "twitterWebHost", "facebookShareHost", "twitterShareHost", "mapSearchHost",
    // "galleriesParentId". An unknown name answers an empty text.
    QString setting(const QString &name) const { return m_settings.value(name); }
    // The back end's content-type id number n (1 to 13) of the menu.
    QString contentType(int n) const;

    // Points a configuration value or a setting elsewhere, for tests and for
    // desktop runs against the fixture server. Nothing in the reader calls these.
    void overrideConfig(const QString &key, const QVariant &value);
    void overrideSetting(const QString &name, const QString &value);

    // The application's current size in its own coordinate space; the window
    // keeps it current.
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    void setWidth(qreal width);
    void setHeight(qreal height);

    // Style-sheet values by name ("chromeColor", "selectionColor", ...).
    Q_INVOKABLE QVariant style(const QString &name) const { return m_styles.value(name); }

signals:
    void widthChanged();
    void heightChanged();

private:
    explicit Wendrel(QObject *parent = nullptr);

    static QVariantMap buildConfig();
    static QVariantMap buildStyles();
    static QHash<QString, QString> buildSettings();

    QVariantMap m_config;
    Database *const m_db;
    QHash<QString, QString> m_settings;
    const QVariantMap m_styles;
    qreal m_width = 480;
    qreal m_height = 800;
};
