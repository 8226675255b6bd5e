#pragma once

#include "views/Page.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "platform/NativeWebViewBase.h"

class QTimer;

// What the web screens share: the native web view of WebPageSkin, loaded on
// every activation by the screen's load mode; the busy state while a page
// loads; a sharing address that follows the page shown; and the still
// picture in place of the live view while the drawer or the sharing panel
// covers the screen, and while the screen leaves.
//
// WebPage and BlockWebPage are both built on it; neither is the other.
class WebScreen : public Page
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString htmlString READ htmlString WRITE setHtmlString NOTIFY htmlStringChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(NativeWebViewBase *webView READ webView WRITE setWebView NOTIFY webViewChanged)
    Q_PROPERTY(QString loadMode READ loadMode NOTIFY loadModeChanged)

public:
    static inline const QString LOAD_MODE_URL = QStringLiteral("loadUrl");
    static inline const QString LOAD_MODE_STRING = QStringLiteral("loadString");
    static constexpr int MENU_DELAY = 666;
    // Object name of the pending return to the live view.
    static inline const QString MENU_TIMER = QStringLiteral("menuTimer");
    // What a string screen without HTML shows, before its random number.
    static inline const QString STRING_DNE = QStringLiteral("STRING_DNE [");

    ~WebScreen() override;

    QList<SkinPart> skinParts() const override;

    // The HTML shown in string mode.
    QString htmlString() const { return m_htmlString; }
    void setHtmlString(const QString &html);
    // The address shown in address mode.
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    NativeWebViewBase *webView() const { return m_webView; }
    void setWebView(NativeWebViewBase *view);
    QString loadMode() const { return m_loadMode; }
    // The pending return to the live view, or nullptr.
    QTimer *menuTimer() const { return m_menuTimer; }

    // html inside the padded div every string is shown in.
    static QString padded(const QString &html);

signals:
    void htmlStringChanged();
    void urlChanged();
    void webViewChanged();
    void loadModeChanged();

protected:
    explicit WebScreen(QQuickItem *parent = nullptr);

    void add() override;
    void viewActivate() override;
    void viewRemoving() override;
    // Loads the page again; the busy state ends when it has loaded.
    void refresh() override;

    // Chooses the load mode from the node: its url when it has one, else
    // the screen's own HTML.
    virtual void loadModeChoose();
    // Loads the web view by the load mode.
    virtual void contentLoad();

    void appPropertyChange(const QString &property, bool value);
    void appStateChange(const QString &state);
    void menuTimerCreate(int ms = MENU_DELAY);
    void menuTimerComplete();
    void menuTimerDestroy();
    void sharingPanelEnabledChange();

    virtual void webViewComplete();
    virtual void webViewError(const QString &message);
    virtual void webViewLocationChange(const QString &location);
    virtual void webViewLocationChanging(const QString &location) = 0;

    void setLoadMode(const QString &mode);
    void setBusy(bool busy);
    void setSnapshotMode(bool on);

private:
    void listen(bool on);

    QString m_htmlString;
    QString m_url;
    QPointer<NativeWebViewBase> m_webView;
    QString m_loadMode;
    QTimer *m_menuTimer = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
