#include "platform/ComponentFactory.h"

#include "platform/QmlModule.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

namespace {

// Lives as a child of its engine, so the components go with the engine.
class ComponentCache : public QObject
{
public:
    explicit ComponentCache(QQmlEngine *engine) : QObject(engine)
    {
        setObjectName(QStringLiteral("wendrelComponentCache"));
    }

    static ComponentCache *of(QQmlEngine *engine)
    {
        for (QObject *child : engine->children()) {
            if (child->objectName() == QLatin1String("wendrelComponentCache"))
                return static_cast<ComponentCache *>(child);
        }
        return new ComponentCache(engine);
    }

    QHash<QString, QQmlComponent *> components;
};

bool looksLikeUrl(const QString &text)
{
    return text.contains(QLatin1Char(':')) || text.endsWith(QLatin1String(".qml"));
}

QString errorText(const QQmlComponent *component)
{
    QStringList lines;
    for (const QQmlError &e : component->errors())
        lines << e.toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool ComponentFactory::isEmptyKey(const QVariant &classKey)
{
    if (!classKey.isValid() || classKey.isNull())
        return true;
    if (classKey.canConvert<QObject *>()
        && classKey.metaType().flags() & QMetaType::PointerToQObject)
        return classKey.value<QObject *>() == nullptr;
    if (classKey.metaType() == QMetaType::fromType<QUrl>())
        return classKey.toUrl().isEmpty();
    return classKey.toString().isEmpty();
}

QString ComponentFactory::describe(const QVariant &classKey)
{
    if (auto *c = qobject_cast<QQmlComponent *>(classKey.value<QObject *>()))
        return c->url().isEmpty() ? QStringLiteral("<inline component>") : c->url().toString();
    return classKey.toString();
}

QQmlComponent *ComponentFactory::component(QQmlEngine *engine, const QVariant &classKey,
                                           QString *error, QQmlContext *resolveIn)
{
    auto fail = [error](const QString &why) -> QQmlComponent * {
        if (error)
            *error = why;
        return nullptr;
    };
    if (isEmptyKey(classKey))
        return fail(QStringLiteral("no class given"));
    if (auto *given = qobject_cast<QQmlComponent *>(classKey.value<QObject *>())) {
        if (given->isError())
            return fail(errorText(given));
        return given;
    }
    if (!engine)
        return fail(QStringLiteral("no QML engine to make %1").arg(describe(classKey)));

    const bool isUrl = classKey.metaType() == QMetaType::fromType<QUrl>();
    QString key = isUrl ? classKey.toUrl().toString() : classKey.toString();
    if ((isUrl || looksLikeUrl(key)) && QUrl(key).isRelative() && resolveIn)
        key = resolveIn->resolvedUrl(QUrl(key)).toString();
    ComponentCache *cache = ComponentCache::of(engine);
    QQmlComponent *component = cache->components.value(key);
    if (!component) {
        if (isUrl || looksLikeUrl(key)) {
            component =
                new QQmlComponent(engine, QUrl(key), QQmlComponent::PreferSynchronous, cache);
        } else {
            QmlModule::addImportPath(engine); // else the module's QML types have no name
            component = new QQmlComponent(engine, cache);
            const QByteArray source = "import Wendrel\n" + key.toUtf8() + " {}\n";
            component->setData(source, QUrl());
        }
        cache->components.insert(key, component);
    }
    if (component->isError())
        return fail(errorText(component));
    if (!component->isReady())
        return fail(QStringLiteral("%1 is not ready").arg(key));
    return component;
}

QObject *ComponentFactory::begin(QQmlEngine *engine, const QVariant &classKey,
                                 QQmlContext *resolveIn, QQmlComponent **component, QString *error)
{
    QQmlComponent *c = ComponentFactory::component(engine, classKey, error, resolveIn);
    if (component)
        *component = c;
    if (!c)
        return nullptr;
    QQmlContext *ctx = c->creationContext();
    if (!ctx && c->engine())
        ctx = c->engine()->rootContext();
    QObject *object = c->beginCreate(ctx);
    if (!object) {
        if (error)
            *error = errorText(c);
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

void ComponentFactory::complete(QQmlComponent *component)
{
    component->completeCreate();
}
