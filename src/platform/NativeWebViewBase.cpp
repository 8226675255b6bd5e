#include "platform/NativeWebViewBase.h"

#include "platform/WebEngine.h"
#include "utils/LinkUtil.h"
#include "utils/Logging.h"

#include <QDebug>
#include <QMetaObject>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include <utility>

NativeWebViewBase::NativeWebViewBase(QQuickItem *parent) : QQuickItem(parent)
{
    WebEngine::guardRequests();
}

NativeWebViewBase::~NativeWebViewBase() = default;

void NativeWebViewBase::setLiveView(QQuickItem *view)
{
    if (m_liveView == view)
        return;
    m_liveView = view;
    emit liveViewChanged();
}

bool NativeWebViewBase::isLoadable(const QUrl &url)
{
    return LinkUtil::isWebAddress(url);
}

void NativeWebViewBase::loadURL(const QString &url)
{
    const QUrl address(url.trimmed());
    if (!isLoadable(address)) {
        refuse(address, QStringLiteral("asked to"));
        loadString(REFUSED_NOTICE);
        return;
    }
    if (!m_liveView)
        return;
    m_start = Start::Address;
    m_liveView->setProperty("url", address);
    guardEngineView();
}

void NativeWebViewBase::loadString(const QString &html)
{
    if (!m_liveView)
        return;
    m_start = Start::String;
    // No base address: the page's origin is opaque, so it can reach no local
    // file and no packaged resource.
    QMetaObject::invokeMethod(m_liveView, "loadHtml", Q_ARG(QString, html), Q_ARG(QUrl, QUrl()));
    guardEngineView();
}

void NativeWebViewBase::guardEngineView()
{
    // The live view makes its engine view on its first load.
    if (m_engineView || !m_liveView)
        return;
    const QList<QQuickItem *> children = m_liveView->childItems();
    for (QQuickItem *child : children) {
        if (child->inherits("QQuickWebEngineView") && WebEngine::refuseUnknownSchemes(child)) {
            m_engineView = child;
            return;
        }
    }
}

bool NativeWebViewBase::reload()
{
    if (!m_liveView || m_content == Content::None)
        return false;
    m_start = Start::Reload;
    return QMetaObject::invokeMethod(m_liveView, "reload");
}

void NativeWebViewBase::redraw()
{
    update();
    if (!m_liveView)
        return;
    m_liveView->update();
    for (QQuickItem *child : m_liveView->childItems())
        child->update();
}

void NativeWebViewBase::engineLoadingChanged(const QUrl &url, int status,
                                             const QString &errorString)
{
    guardEngineView();
    switch (status) {
    case LoadStarted: {
        const Start start = std::exchange(m_start, Start::None);
        const bool ownString =
            start == Start::String || (start == Start::Reload && m_content == Content::String);
        if (ownString && url.scheme() == QLatin1String("data")) {
            m_content = Content::String;
            return;
        }
        if (!isLoadable(url)) {
            m_refused.insert(url);
            if (m_liveView)
                QMetaObject::invokeMethod(m_liveView, "stop");
            refuse(url, QStringLiteral("the page asked"));
            return;
        }
        m_content = Content::Address;
        if (start == Start::None)
            emit locationChanging(url.toString());
        return;
    }
    case LoadSucceeded:
    case LoadFailed: {
        if (m_refused.remove(url))
            return;
        if (m_content == Content::Address) {
            // A redirect may have led elsewhere.
            if (!isLoadable(url)) {
                refuse(url, QStringLiteral("a redirect led there"));
                loadString(REFUSED_NOTICE);
                return;
            }
            const QString location = url.toString();
            if (location != m_location) {
                m_location = location;
                emit locationChange(m_location);
            }
        }
        if (status == LoadSucceeded)
            emit complete();
        else
            emit error(errorString);
        return;
    }
    default:
        m_refused.remove(url);
        return;
    }
}

void NativeWebViewBase::refuse(const QUrl &url, const QString &from)
{
    qCWarning(lcPlatform).noquote()
        << QStringLiteral("The web view refused to load %1 (%2)").arg(url.toDisplayString(), from);
    emit refused(url.toString());
}

void NativeWebViewBase::setSnapshotMode(bool on)
{
    if (m_snapshotMode == on)
        return;
    m_snapshotMode = on;
    if (on)
        takeSnapshot();
    else
        dropSnapshot();
    emit snapshotModeChanged();
}

bool NativeWebViewBase::snapshotShown() const
{
    return m_snapshotMode && m_snapshot && !m_snapshot->image().isNull();
}

QUrl NativeWebViewBase::snapshotSource() const
{
    return snapshotShown() ? m_snapshot->url() : QUrl();
}

QImage NativeWebViewBase::snapshot() const
{
    return snapshotShown() ? m_snapshot->image() : QImage();
}

void NativeWebViewBase::takeSnapshot()
{
    m_pendingGrab.reset();
    if (!m_liveView || !m_liveView->window() || m_liveView->width() <= 0
        || m_liveView->height() <= 0)
        return;
    m_pendingGrab = m_liveView->grabToImage();
    if (!m_pendingGrab)
        return;
    QQuickItemGrabResult *grab = m_pendingGrab.data();
    connect(grab, &QQuickItemGrabResult::ready, this, [this, grab] {
        // A later switch may have dropped or replaced this grab.
        if (!m_snapshotMode || m_pendingGrab.data() != grab)
            return;
        m_snapshot = std::exchange(m_pendingGrab, {});
        emit snapshotChanged();
    });
}

void NativeWebViewBase::dropSnapshot()
{
    m_pendingGrab.reset();
    const bool wasShown = m_snapshot != nullptr;
    m_snapshot.reset();
    if (wasShown)
        emit snapshotChanged();
}

void NativeWebViewBase::setIncludeInLayout(bool include)
{
    if (m_includeInLayout == include)
        return;
    m_includeInLayout = include;
    emit includeInLayoutChanged();
}
