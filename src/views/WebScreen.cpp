#include "views/WebScreen.h"

#include "Wendrel.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "models/Node.h"

#include <QRandomGenerator>
#include <QTimer>

WebScreen::WebScreen(QQuickItem *parent) : Page(parent)
{
    setSkinClass(QStringLiteral("WebPageSkin"));
}

WebScreen::~WebScreen()
{
    menuTimerDestroy();
}

QList<SkinnableComponent::SkinPart> WebScreen::skinParts() const
{
    return Page::skinParts() << SkinPart{QStringLiteral("webView"), true};
}

void WebScreen::setHtmlString(const QString &html)
{
    if (m_htmlString == html)
        return;
    m_htmlString = html;
    emit htmlStringChanged();
}

void WebScreen::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void WebScreen::setWebView(NativeWebViewBase *view)
{
    if (m_webView == view)
        return;
    m_webView = view;
    emit webViewChanged();
}

void WebScreen::setLoadMode(const QString &mode)
{
    if (m_loadMode == mode)
        return;
    m_loadMode = mode;
    emit loadModeChanged();
}

QString WebScreen::padded(const QString &html)
{
    return QStringLiteral("<div style=\"padding: 30px;\">") + html + QStringLiteral("</div>");
}

void WebScreen::add()
{
    Page::add();
    loadModeChoose();
    setBusy(true);
    listen(true);
}

void WebScreen::loadModeChoose()
{
    const Node *own = node();
    if (own && !own->url().isEmpty()) {
        setLoadMode(LOAD_MODE_URL);
        setUrl(own->url());
    } else {
        setLoadMode(LOAD_MODE_STRING);
    }
}

void WebScreen::contentLoad()
{
    if (!m_webView)
        return;
    m_webView->setIncludeInLayout(true);
    if (m_loadMode == LOAD_MODE_URL) {
        m_webView->loadURL(m_url);
    } else if (m_loadMode == LOAD_MODE_STRING) {
        const QString html =
            m_htmlString.isEmpty()
                ? STRING_DNE + QString::number(QRandomGenerator::global()->generateDouble())
                      + QStringLiteral("]")
                : m_htmlString;
        m_webView->loadString(padded(html));
    }
}

void WebScreen::viewActivate()
{
    Page::viewActivate();
    contentLoad();
}

void WebScreen::viewRemoving()
{
    Page::viewRemoving();
    setSnapshotMode(true);
    listen(false);
    // A pending return to the live view would wake the leaving view.
    menuTimerDestroy();
}

void WebScreen::refresh()
{
    // The reload is what runs: busy until its page has loaded.
    sync();
    if (!m_webView || !m_webView->reload())
        setBusy(false);
}

void WebScreen::listen(bool on)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!on)
        return;
    Wendrel *application = app();
    m_connections << connect(application, &Wendrel::menuEnabledChanged, this, [this, application] {
        appPropertyChange(QStringLiteral("menuEnabled"), application->menuEnabled());
    });
    m_connections << connect(application, &Wendrel::isDraggingChanged, this, [this, application] {
        appPropertyChange(QStringLiteral("isDragging"), application->isDragging());
    });
    m_connections << connect(application, &Wendrel::stateChanged, this,
                             [this, application] { appStateChange(application->state()); });
    if (SharingPanel *panel = sharingPanel())
        m_connections << connect(panel, &QQuickItem::enabledChanged, this,
                                 &WebScreen::sharingPanelEnabledChange);
    if (m_webView) {
        m_connections << connect(m_webView, &NativeWebViewBase::complete, this,
                                 &WebScreen::webViewComplete);
        m_connections << connect(m_webView, &NativeWebViewBase::error, this,
                                 &WebScreen::webViewError);
        m_connections << connect(m_webView, &NativeWebViewBase::locationChange, this,
                                 &WebScreen::webViewLocationChange);
        m_connections << connect(m_webView, &NativeWebViewBase::locationChanging, this,
                                 &WebScreen::webViewLocationChanging);
    }
}

void WebScreen::appPropertyChange(const QString &property, bool value)
{
    if (property != QLatin1String("menuEnabled") && property != QLatin1String("isDragging"))
        return;
    if (value) {
        menuTimerDestroy();
        setSnapshotMode(true);
    } else if (!app()->menuEnabled() && !app()->isDragging()) {
        menuTimerCreate();
    }
}

void WebScreen::appStateChange(const QString &state)
{
    if (state == Wendrel::STATE_MENU_ENABLED)
        setSnapshotMode(true);
    else
        menuTimerCreate();
}

void WebScreen::menuTimerCreate(int ms)
{
    menuTimerDestroy();
    m_menuTimer = new QTimer(this);
    m_menuTimer->setObjectName(MENU_TIMER);
    m_menuTimer->setSingleShot(true);
    m_menuTimer->setInterval(ms);
    connect(m_menuTimer, &QTimer::timeout, this, &WebScreen::menuTimerComplete);
    m_menuTimer->start();
}

void WebScreen::menuTimerComplete()
{
    setSnapshotMode(false);
    if (m_webView)
        m_webView->redraw();
    menuTimerDestroy();
}

void WebScreen::menuTimerDestroy()
{
    if (!m_menuTimer)
        return;
    QTimer *timer = m_menuTimer;
    m_menuTimer = nullptr;
    timer->disconnect(this);
    timer->stop();
    timer->deleteLater();
}

void WebScreen::sharingPanelEnabledChange()
{
    if (SharingPanel *panel = sharingPanel())
        setSnapshotMode(panel->isEnabled());
}

void WebScreen::webViewComplete()
{
    if (m_webView)
        m_webView->redraw();
    setBusy(false);
}

void WebScreen::webViewError(const QString &) { }

void WebScreen::webViewLocationChange(const QString &location)
{
    if (SharingPanel *panel = sharingPanel())
        panel->setUrl(location);
}

void WebScreen::setBusy(bool busy)
{
    if (TypedButton *button = actionButton())
        button->setBusy(busy);
}

void WebScreen::setSnapshotMode(bool on)
{
    if (m_webView)
        m_webView->setSnapshotMode(on);
}
