#include "platform/StyleManager.h"

#include "platform/Fonts.h"
#include "skins/SkinDensity.h"

#include <QColor>
#include <QQmlEngine>
#include <cmath>

StyleManager::StyleManager(QObject *parent) : QObject(parent) { }

StyleManager *StyleManager::instance()
{
    static StyleManager *manager = new StyleManager;
    return manager;
}

StyleManager *StyleManager::create(QQmlEngine *, QJSEngine *)
{
    StyleManager *manager = instance();
    QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
    return manager;
}

QVariantMap StyleManager::declaration(const QString &selector) const
{
    const auto found = m_declarations.constFind(selector);
    return found != m_declarations.cend() ? *found : builtIn(selector);
}

bool StyleManager::hasSelector(const QString &selector) const
{
    return !declaration(selector).isEmpty();
}

QVariant StyleManager::style(const QString &selector, const QString &name) const
{
    return declaration(selector).value(name);
}

int StyleManager::styleInt(const QString &selector, const QString &name) const
{
    return toInt(style(selector, name));
}

qreal StyleManager::styleNumber(const QString &selector, const QString &name) const
{
    return toNumber(style(selector, name));
}

void StyleManager::setDeclaration(const QString &selector, const QVariantMap &styles)
{
    m_declarations.insert(selector, styles);
    ++m_revision;
}

void StyleManager::clearDeclaration(const QString &selector)
{
    m_declarations.remove(selector);
    ++m_revision;
}

void StyleManager::clearAll()
{
    m_declarations.clear();
    ++m_revision;
}

int StyleManager::toInt(const QVariant &value)
{
    const qreal number = toNumber(value);
    return int(number);
}

qreal StyleManager::toNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    const qreal number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

quint32 StyleManager::toRgb(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>().rgb() & 0xffffff;
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const QColor color(value.toString());
        return color.isValid() ? color.rgb() & 0xffffff : 0;
    }
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? quint32(number & 0xffffff) : 0;
}

// The application's own style values, by the skins' density step.
QVariantMap StyleManager::builtIn(const QString &selector)
{
    const qreal scale = SkinDensity::scale();
    auto px = [scale](qreal small) { return std::round(small * scale); };
    if (selector == QLatin1String("HTMLTextField")) {
        return {
            {QStringLiteral("color"), 0x33383d},
            {QStringLiteral("fontFamily"), Fonts::enriquetaMedium()},
            {QStringLiteral("fontSize"), px(15)},
            {QStringLiteral("leading"), px(5)},
            {QStringLiteral("paddingHorizontal"), px(12)},
            {QStringLiteral("paddingVertical"), px(10)},
        };
    }
    if (selector == QLatin1String(".htmlTextFieldLink")) {
        return {
            {QStringLiteral("color"), 0x2f7fc1},
            {QStringLiteral("fontFamily"), Fonts::enriqueta()},
            {QStringLiteral("fontWeight"), QStringLiteral("bold")},
            {QStringLiteral("textDecoration"), QStringLiteral("none")},
        };
    }
    if (selector == QLatin1String("SharingPanelSkin")) {
        return {
            {QStringLiteral("gap"), px(8)},
            {QStringLiteral("padding"), px(16)},
        };
    }
    if (selector == QLatin1String("ImageDetailListItemRenderer")) {
        return {
            {QStringLiteral("gap"), px(2)},
            {QStringLiteral("paddingTop"), px(8)},
            {QStringLiteral("paddingBottom"), px(8)},
        };
    }
    if (selector == QLatin1String("AssociatedImageSkin")) {
        return {
            {QStringLiteral("backgroundColor"), 0xe3e8ee}, {QStringLiteral("backgroundAlpha"), 1.0},
            {QStringLiteral("borderColor"), 0x000000},     {QStringLiteral("borderAlpha"), 0.18},
            {QStringLiteral("borderSize"), px(1)},
        };
    }
    return {};
}
