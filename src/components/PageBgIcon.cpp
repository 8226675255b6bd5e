#include "components/PageBgIcon.h"

PageBgIcon::PageBgIcon(QObject *parent) : DensityBitmap(parent)
{
    setSource320(artFor(QString()));
}

PageBgIcon::PageBgIcon(const QString &icon, QObject *parent) : PageBgIcon(parent)
{
    setIcon(icon);
}

const QStringList &PageBgIcon::iconNames()
{
    static const QStringList names = {
        QStringLiteral("apple"),   QStringLiteral("bookmark"), QStringLiteral("contact"),
        QStringLiteral("home"),    QStringLiteral("media"),    QStringLiteral("mgmt"),
        QStringLiteral("news"),    QStringLiteral("parents"),  QStringLiteral("policies"),
        QStringLiteral("search"),  QStringLiteral("social"),   QStringLiteral("school"),
        QStringLiteral("student"),
    };
    return names;
}

QUrl PageBgIcon::artFor(const QString &icon)
{
    const QString art = iconNames().contains(icon) ? icon : QStringLiteral("default");
    return artUrl(QStringLiteral("page_bg_") + art, 320);
}

void PageBgIcon::setIcon(const QString &icon)
{
    if (m_icon == icon && !icon.isNull())
        return;
    m_icon = icon;
    setSource320(artFor(icon));
    emit iconChanged();
}
