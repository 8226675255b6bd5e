#include "skins/MenuButtonSkinBase.h"

#include "components/MenuButton.h"
#include "skins/SkinDensity.h"
#include "skins/assets/MenuButtonIconApple.h"
#include "skins/assets/MenuButtonIconBookmark.h"
#include "skins/assets/MenuButtonIconContact.h"
#include "skins/assets/MenuButtonIconHome.h"

MenuButtonSkinBase::MenuButtonSkinBase(QQuickItem *parent) : Skin(parent) { }

QUrl MenuButtonSkinBase::iconSourceFor(const QString &icon)
{
    if (icon == QLatin1String("apple"))
        return MenuButtonIconApple().source();
    if (icon == QLatin1String("bookmark"))
        return MenuButtonIconBookmark().source();
    if (icon == QLatin1String("contact"))
        return MenuButtonIconContact().source();
    if (icon == QLatin1String("home"))
        return MenuButtonIconHome().source();
    return QUrl();
}

MenuButtonSkinBase::Measures MenuButtonSkinBase::measuresFor(int step)
{
    if (step == 320)
        return {128, 88};
    if (step == 240)
        return {96, 66};
    return {64, 44};
}

void MenuButtonSkinBase::componentComplete()
{
    Skin::componentComplete();
    const auto *button = qobject_cast<MenuButton *>(hostComponent());
    m_iconSource = button && button->data() ? iconSourceFor(button->data()->icon()) : QUrl();
    m_measures = measuresFor(SkinDensity::step());
    emit measuresChanged();
}
