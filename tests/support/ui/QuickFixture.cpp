#include "QuickFixture.h"

#include "QmlWarnings.h"
#include "platform/QmlModule.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QTest>

QuickFixture::QuickFixture(const QSize &size, const QUrl &snippetUrl) : m_snippetUrl(snippetUrl)
{
    QmlWarnings::install();
    QmlModule::addImportPath(view.engine());
    view.resize(size);
    view.show();
}

QuickFixture::~QuickFixture()
{
    made.clear();
    view.engine()->collectGarbage();
}

QObject *QuickFixture::create(const QByteArray &qml)
{
    QQmlComponent component(view.engine());
    component.setData(qml, m_snippetUrl);
    QObject *object = component.create();
    m_error = component.errorString();
    if (!object) {
        qWarning().noquote() << m_error;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    made.emplace_back(object);
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(view.contentItem());
    return object;
}

bool QuickFixture::settle()
{
    view.requestUpdate();
    return QTest::qWaitForWindowExposed(&view) && (QCoreApplication::processEvents(), true);
}

void QuickFixture::tap(QQuickItem *item)
{
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(item));
}

QVariant QuickFixture::read(QObject *object, const char *name)
{
    return QQmlProperty::read(object, QString::fromLatin1(name));
}

QPoint QuickFixture::centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
