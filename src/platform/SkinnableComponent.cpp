#include "platform/SkinnableComponent.h"

#include "platform/ComponentFactory.h"
#include "platform/Skin.h"
#include "utils/Logging.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace {

QObject *asObject(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toQObject();
    if (value.metaType().flags() & QMetaType::PointerToQObject)
        return value.value<QObject *>();
    return nullptr;
}

} // namespace

SkinnableComponent::SkinnableComponent(QQuickItem *parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::enabledChanged, this, &SkinnableComponent::invalidateSkinState);
}

SkinnableComponent::~SkinnableComponent()
{
    // The skin is a child item and goes with us; the parts go with it.
    for (const auto &connection : std::as_const(m_skinConnections))
        disconnect(connection);
}

void SkinnableComponent::setSkinClass(const QVariant &skinClass)
{
    if (m_skinClass == skinClass)
        return;
    m_skinClass = skinClass;
    emit skinClassChanged();
    if (m_complete) {
        detachSkin();
        attachSkin();
    }
}

QList<SkinnableComponent::SkinPart> SkinnableComponent::skinParts() const
{
    return {};
}

QObject *SkinnableComponent::skinPart(const QString &name) const
{
    return m_parts.value(name).data();
}

QString SkinnableComponent::getCurrentSkinState() const
{
    return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

void SkinnableComponent::invalidateSkinState()
{
    m_skinStateInvalid = true;
    polish();
}

void SkinnableComponent::validateSkinState()
{
    if (!m_skinStateInvalid)
        return;
    m_skinStateInvalid = false;
    const QString state = getCurrentSkinState();
    if (m_skin)
        m_skin->setState(state);
    if (state != m_skinState) {
        m_skinState = state;
        emit skinStateChanged();
    }
}

void SkinnableComponent::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    attachSkin();
}

void SkinnableComponent::updatePolish()
{
    validateSkinState();
}

void SkinnableComponent::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_skin)
        m_skin->setSize(newGeometry.size());
}

void SkinnableComponent::partAdded(const QString &, QObject *) { }

void SkinnableComponent::partRemoved(const QString &, QObject *) { }

void SkinnableComponent::skinAttached() { }

void SkinnableComponent::attachSkin()
{
    if (ComponentFactory::isEmptyKey(m_skinClass)) {
        setSkinError(QString());
        return;
    }
    QString error;
    QQmlComponent *component = nullptr;
    QObject *made =
        ComponentFactory::begin(qmlEngine(this), m_skinClass, qmlContext(this), &component, &error);
    auto *skin = qobject_cast<QQuickItem *>(made);
    if (!skin) {
        if (made) {
            ComponentFactory::complete(component);
            delete made;
            error = QStringLiteral("is not an item");
        }
        const QString message = QStringLiteral("%1: skin %2 cannot be made: %3")
                                    .arg(QString::fromLatin1(metaObject()->className()),
                                         ComponentFactory::describe(m_skinClass), error);
        qCWarning(lcPlatform).noquote() << message;
        setSkinError(message);
        return;
    }
    skin->setParent(this);
    skin->setParentItem(this);
    if (auto *typed = qobject_cast<Skin *>(skin))
        typed->setHostComponent(this);
    else if (QQmlProperty host(skin, QStringLiteral("hostComponent")); host.isWritable())
        host.write(QVariant::fromValue<QObject *>(this));
    ComponentFactory::complete(component);
    if (!m_skin.isNull())
        return; // made again while completing; keep the newer one
    m_skin = skin;
    const QList<QQuickItem *> items = childItems();
    if (!items.isEmpty() && items.first() != skin)
        skin->stackBefore(items.first());
    skin->setPosition(QPointF(0, 0));
    skin->setSize(size());
    followSkinImplicitSize();
    handOverParts();
    skinAttached();
    invalidateSkinState();
    emit skinChanged();
}

void SkinnableComponent::detachSkin()
{
    if (!m_skin)
        return;
    for (const auto &connection : std::as_const(m_skinConnections))
        disconnect(connection);
    m_skinConnections.clear();
    const auto parts = m_parts;
    m_parts.clear();
    for (const SkinPart &part : skinParts()) {
        if (!parts.contains(part.name))
            continue;
        writeHostField(part.name, nullptr);
        partRemoved(part.name, parts.value(part.name));
    }
    QQuickItem *skin = m_skin;
    m_skin.clear();
    skin->setVisible(false);
    skin->setParentItem(nullptr);
    skin->deleteLater();
    setSkinError(QString());
    emit skinChanged();
}

void SkinnableComponent::handOverParts()
{
    QStringList missing;
    for (const SkinPart &part : skinParts()) {
        QObject *instance = findPart(part.name);
        if (!instance) {
            if (part.required)
                missing << part.name;
            continue;
        }
        m_parts.insert(part.name, instance);
        writeHostField(part.name, instance);
        partAdded(part.name, instance);
    }
    if (missing.isEmpty()) {
        setSkinError(QString());
        return;
    }
    const QString message =
        QStringLiteral("%1: skin %2 lacks the required part(s) %3")
            .arg(QString::fromLatin1(metaObject()->className()),
                 ComponentFactory::describe(m_skinClass), missing.join(QStringLiteral(", ")));
    qCWarning(lcPlatform).noquote() << message;
    setSkinError(message);
}

QObject *SkinnableComponent::findPart(const QString &name) const
{
    const QByteArray key = name.toUtf8();
    if (m_skin->metaObject()->indexOfProperty(key.constData()) >= 0) {
        if (QObject *found = asObject(m_skin->property(key.constData())))
            return found;
    }
    if (m_skin->objectName() == name)
        return m_skin;
    return m_skin->findChild<QObject *>(name);
}

void SkinnableComponent::writeHostField(const QString &name, QObject *value)
{
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    if (index < 0)
        return;
    const QMetaProperty field = meta->property(index);
    const QMetaType type = field.metaType();
    if (!field.isWritable() || !(type.flags() & QMetaType::PointerToQObject))
        return;
    if (value && type.metaObject() && !value->metaObject()->inherits(type.metaObject())) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("%1: skin part %2 is a %3, not a %4")
                   .arg(QString::fromLatin1(meta->className()), name,
                        QString::fromLatin1(value->metaObject()->className()),
                        QString::fromLatin1(type.metaObject()->className()));
        return;
    }
    field.write(this, QVariant(type, &value));
}

void SkinnableComponent::setSkinError(const QString &error)
{
    if (m_skinError == error)
        return;
    m_skinError = error;
    emit skinErrorChanged();
}

void SkinnableComponent::followSkinImplicitSize()
{
    QQuickItem *skin = m_skin;
    auto follow = [this, skin] { setImplicitSize(skin->implicitWidth(), skin->implicitHeight()); };
    m_skinConnections << connect(skin, &QQuickItem::implicitWidthChanged, this, follow)
                      << connect(skin, &QQuickItem::implicitHeightChanged, this, follow);
    follow();
}
