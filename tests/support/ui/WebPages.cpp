#include "WebPages.h"

#include "FixtureDataSet.h"
#include "platform/NativeWebViewBase.h"

#include <QJSEngine>
#include <QJSValue>
#include <QMetaObject>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QTest>

namespace {

// The engine starts its page processes on first use, which a busy machine
// makes slow; nothing here is a measure of speed.
constexpr int ENGINE_WAIT_MS = 60000;

} // namespace

void WebScriptResult::take(const QVariant &value)
{
    text = value.toString();
    if (text.isNull())
        text = QStringLiteral("");
    done = true;
}

bool WebPages::install(FixtureServer &server)
{
    FixtureDataSet pages(FixtureDataSet::fixturesDirectory() + QStringLiteral("/web"));
    if (!pages.load())
        return false;
    pages.install(server);
    server.route(FAILS, FixtureServer::Answer::closed());
    server.route(SLOW,
                 FixtureServer::Answer::text("<title>Slow</title>Slow", "text/html").heldBack());
    server.route(TO_PACKAGED, FixtureServer::Answer::redirect(
                                  QStringLiteral("qrc:/assets/blocks/privacy.html")));
    return true;
}

QString WebPages::address(const FixtureServer &server, const QString &path)
{
    return server.url().toString() + path.mid(1);
}

namespace {

QPoint rowPoint(QQuickItem *view, int row)
{
    return view
        ->mapToScene(
            QPointF(view->width() / 2, WebPages::LINK_HEIGHT * row + WebPages::LINK_HEIGHT / 2))
        .toPoint();
}

} // namespace

QPoint WebPages::linkPoint(QQuickItem *view, Link link)
{
    return rowPoint(view, int(link));
}

QPoint WebPages::linkPoint(QQuickItem *view, SchemeLink link)
{
    return rowPoint(view, int(link));
}

QString WebPages::evaluate(QQuickItem *liveView, const QString &script)
{
    QJSEngine *engine = liveView ? qjsEngine(liveView) : nullptr;
    if (!engine)
        return QString();
    WebScriptResult result;
    QQmlEngine::setObjectOwnership(&result, QQmlEngine::CppOwnership);
    const QJSValue callback =
        engine->evaluate(QStringLiteral("(function (r) { return function (v) { r.take(v); }; })"))
            .call({engine->newQObject(&result)});
    QMetaObject::invokeMethod(liveView, "runJavaScript", Q_ARG(QString, script),
                              Q_ARG(QJSValue, callback));
    return QTest::qWaitFor([&result] { return result.done; }, ENGINE_WAIT_MS) ? result.text
                                                                              : QString();
}

QQuickItem *WebPages::liveView(NativeWebViewBase *view)
{
    return view ? view->liveView() : nullptr;
}

QQuickItem *WebPages::engineView(NativeWebViewBase *view)
{
    QQuickItem *live = liveView(view);
    const QList<QQuickItem *> children = live ? live->childItems() : QList<QQuickItem *>();
    for (QQuickItem *child : children) {
        if (child->inherits("QQuickWebEngineView"))
            return child;
    }
    return nullptr;
}

EngineLoads::EngineLoads(NativeWebViewBase *view)
{
    if (QQuickItem *engine = WebPages::engineView(view))
        m_spy = std::make_unique<QSignalSpy>(engine, SIGNAL(loadingChanged(QWebEngineLoadingInfo)));
}

bool EngineLoads::waitForEnd(const QUrl &url)
{
    if (!m_spy || !m_spy->isValid())
        return false;
    return QTest::qWaitFor(
        [this, &url] {
            for (const QList<QVariant> &notice : std::as_const(*m_spy)) {
                // The notice cannot be made empty, so it is read in place,
                // through its meta-object: a test links no part of the engine,
                // which the reader loads only with the first web view.
                const QVariant &value = notice.at(0);
                const QMetaObject *info = value.metaType().metaObject();
                if (!info || qstrcmp(info->className(), "QWebEngineLoadingInfo") != 0)
                    continue;
                const auto field = [info, &value](const char *name) {
                    const int index = info->indexOfProperty(name);
                    return index < 0 ? QVariant()
                                     : info->property(index).readOnGadget(value.constData());
                };
                // The engine's LoadStartedStatus is 0.
                if (field("url").toUrl() == url && field("status").toInt() != 0)
                    return true;
            }
            return false;
        },
        ENGINE_WAIT_MS);
}

WebEventLog::WebEventLog(NativeWebViewBase *view)
{
    connect(view, &NativeWebViewBase::complete, this,
            [this] { events << QStringLiteral("complete"); });
    connect(view, &NativeWebViewBase::error, this, [this] { events << QStringLiteral("error"); });
    connect(view, &NativeWebViewBase::locationChanging, this, [this](const QString &location) {
        events << QStringLiteral("locationChanging ") + location;
    });
    connect(view, &NativeWebViewBase::locationChange, this, [this](const QString &location) {
        events << QStringLiteral("locationChange ") + location;
    });
}

int WebEventLog::count(const QString &prefix) const
{
    int n = 0;
    for (const QString &event : events)
        n += event.startsWith(prefix) ? 1 : 0;
    return n;
}

bool WebEventLog::waitFor(const QString &prefix, int count)
{
    return QTest::qWaitFor([this, prefix, count] { return this->count(prefix) >= count; },
                           ENGINE_WAIT_MS);
}
