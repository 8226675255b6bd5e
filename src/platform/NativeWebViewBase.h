#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItemGrabResult;

// The native web view that the web screens drive. It loads an address or an
// HTML string of the reader's own, reports what the engine does as four
// events, and in snapshot mode shows a still picture of its page in place of
// the live view.
//
// The live view is the engine's own view, made by the QML type NativeWebView
// on this base and handed over as liveView; that QML passes the engine's load
// notices to engineLoadingChanged().
//
// Events:
//   locationChanging(location)  the page itself starts to go to an address
//                               (a link, a script); not for loadURL(),
//                               loadString() or reload()
//   locationChange(location)    the address shown has changed, once its page
//                               has loaded or failed; not for a string
//   complete()                  a page or string has loaded
//   error(message)              a page or string failed to load
//   refused(address)            an address was not loaded (below)
//
// Only http and https addresses and the reader's own strings are loaded. Any
// other address (file:, qrc:, data:, javascript:, ...) is refused and
// logged, whether a caller or the page asks for it; a refused caller's
// address shows a short notice instead. Beneath this, the engine itself
// fetches nothing for any page but over the web (WebEngine::guardRequests)
// and hands no link of another scheme to the system
// (WebEngine::refuseUnknownSchemes).
class NativeWebViewBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *liveView READ liveView WRITE setLiveView NOTIFY liveViewChanged)
    Q_PROPERTY(bool snapshotMode READ snapshotMode WRITE setSnapshotMode NOTIFY snapshotModeChanged)
    Q_PROPERTY(bool snapshotShown READ snapshotShown NOTIFY snapshotChanged)
    Q_PROPERTY(QUrl snapshotSource READ snapshotSource NOTIFY snapshotChanged)
    Q_PROPERTY(bool includeInLayout READ includeInLayout WRITE setIncludeInLayout NOTIFY
                   includeInLayoutChanged)
    Q_PROPERTY(QString location READ location NOTIFY locationChange)

public:
    // What a refused address from a caller shows.
    static inline const QString REFUSED_NOTICE =
        QStringLiteral("<div style=\"padding: 30px;\">This address cannot be opened here.</div>");

    explicit NativeWebViewBase(QQuickItem *parent = nullptr);
    ~NativeWebViewBase() override;

    QQuickItem *liveView() const { return m_liveView; }
    void setLiveView(QQuickItem *view);

    // Loads an address; only http and https ones.
    Q_INVOKABLE void loadURL(const QString &url);
    // Loads an HTML string as a page without an address of its own: it
    // reaches neither local files nor packaged resources.
    Q_INVOKABLE void loadString(const QString &html);
    // Loads what is shown again; nothing before the first load. Whether a
    // load was started.
    Q_INVOKABLE bool reload();
    // Asks for the view to be drawn again.
    Q_INVOKABLE void redraw();

    bool snapshotMode() const { return m_snapshotMode; }
    // On: the page is grabbed to a still picture that replaces the live view
    // once it is ready; off: the live view is back at once.
    void setSnapshotMode(bool on);
    // Whether the still picture stands in place of the live view now.
    bool snapshotShown() const;
    QUrl snapshotSource() const;
    QImage snapshot() const;

    // Whether the view takes room in its skin's layout.
    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool include);

    // The address shown, as the last locationChange gave it.
    QString location() const { return m_location; }

    static bool isLoadable(const QUrl &url);

    // The engine's load notice, passed on by the QML live view: the address
    // and the status (started 0, stopped 1, succeeded 2, failed 3).
    Q_INVOKABLE void engineLoadingChanged(const QUrl &url, int status, const QString &errorString);

signals:
    void liveViewChanged();
    void snapshotModeChanged();
    void snapshotChanged();
    void includeInLayoutChanged();

    void complete();
    void error(const QString &message);
    void locationChanging(const QString &location);
    void locationChange(const QString &location);
    void refused(const QString &address);

private:
    enum class Content { None, Address, String };
    enum class Start { None, Address, String, Reload };
    enum LoadStatus { LoadStarted = 0, LoadStopped = 1, LoadSucceeded = 2, LoadFailed = 3 };

    void refuse(const QUrl &url, const QString &from);
    // Gives the engine's own view the reader's policy once it exists.
    void guardEngineView();
    void takeSnapshot();
    void dropSnapshot();

    QPointer<QQuickItem> m_liveView;
    QPointer<QQuickItem> m_engineView;
    bool m_snapshotMode = false;
    bool m_includeInLayout = true;
    QString m_location;
    Content m_content = Content::None;
    // The load this view asked for whose start the engine has not reported yet.
    Start m_start = Start::None;
    // Navigations the page started and this view stopped, until they end.
    QSet<QUrl> m_refused;
    QSharedPointer<QQuickItemGrabResult> m_pendingGrab;
    QSharedPointer<QQuickItemGrabResult> m_snapshot;
};
