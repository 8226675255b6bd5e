#include "renderers/MenuListSectionItemRendererBase.h"

#include "platform/StyleManager.h"
#include "skins/SkinDensity.h"

MenuListSectionItemRendererBase::MenuListSectionItemRendererBase(QQuickItem *parent)
    : MenuRowRendererBase(parent)
{
}

QUrl MenuListSectionItemRendererBase::iconFor(const QString &icon, int step)
{
    static const QStringList known{QStringLiteral("contact"),  QStringLiteral("media"),
                                   QStringLiteral("mgmt"),     QStringLiteral("news"),
                                   QStringLiteral("policies"), QStringLiteral("people"),
                                   QStringLiteral("social")};
    if (!known.contains(icon))
        return {};
    const int dpi = step == 320 || step == 240 ? step : 160;
    return QUrl(QStringLiteral("qrc:/assets/bitmaps/%1/menu_section_%2.png").arg(dpi).arg(icon));
}

void MenuListSectionItemRendererBase::applyRecord(const QVariantMap &styles)
{
    m_iconSource = iconFor(field(record(), "icon").toString(), SkinDensity::step());
    m_iconX = 0;
    m_iconWidth = 0;
    m_iconHeight = 0;
    if (m_iconSource.isEmpty())
        return;
    m_iconWidth = StyleManager::toInt(styles.value(QStringLiteral("iconWidth")));
    m_iconHeight = StyleManager::toInt(styles.value(QStringLiteral("iconHeight")));
    m_iconX = StyleManager::toInt(styles.value(QStringLiteral("paddingLeft")));
    setTitleOffset(m_iconWidth + StyleManager::toInt(styles.value(QStringLiteral("iconGap"))));
}
