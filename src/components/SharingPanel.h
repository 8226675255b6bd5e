#pragma once

#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The share sheet of the page stack. It holds one address and is open
// exactly while it is enabled (QQuickItem's flag, off when made; its
// enabledChanged is the notice the web screens watch). While open it passes
// the address on to the browser, e-mail, Facebook or Twitter through the URL
// opener; any of its five buttons closes it. Made in a window, its skin
// comes once the window has drawn its next frame (at start-up, its first).
class SharingPanel : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QQuickItem *browserButton READ browserButton WRITE setBrowserButton NOTIFY
                   browserButtonChanged)

public:
    static inline const QString BROWSER_BUTTON = QStringLiteral("browserButton");
    static inline const QString EMAIL_BUTTON = QStringLiteral("emailButton");
    static inline const QString FACEBOOK_BUTTON = QStringLiteral("facebookButton");
    static inline const QString TWITTER_BUTTON = QStringLiteral("twitterButton");
    static inline const QString CANCEL_BUTTON = QStringLiteral("cancelButton");
    // Its skin unless the use names another.
    static inline const QString SKIN = QStringLiteral("SharingPanelSkin");

    explicit SharingPanel(QQuickItem *parent = nullptr);

    // The address to share; none (a null QString) when made and after reset.
    QString url() const { return m_url; }
    void setUrl(const QString &url);

    QQuickItem *browserButton() const { return m_browserButton; }
    void setBrowserButton(QQuickItem *button);

    // Closes the panel and forgets the address.
    Q_INVOKABLE void reset();

    // A tap on the element named elementId inside the sheet: the four share
    // buttons open their link, and they and the cancel button close the
    // panel; anything else leaves it open.
    Q_INVOKABLE void tapped(const QString &elementId);

    // The five button ids a tap acts on.
    static bool isHandled(const QString &elementId);
    // The link a button opens for address; empty for the cancel button and
    // any other id. The address travels as one query value.
    static QUrl shareLink(const QString &elementId, const QString &address);

    QList<SkinPart> skinParts() const override;
    // "disabled" while closed, "normal" while open.
    QString getCurrentSkinState() const override;

signals:
    void urlChanged();
    void browserButtonChanged();

protected:
    void componentComplete() override;

private:
    QString m_url;
    QPointer<QQuickItem> m_browserButton;
};
