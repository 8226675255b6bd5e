#include "components/MenuTitleBar.h"

#include "platform/DensityBitmap.h"
#include "utils/DeviceUtil.h"

MenuTitleBar::MenuTitleBar(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("MenuTitleBarSkin"));
}

MenuTitleBar::LogoMeasures MenuTitleBar::logoMeasures(int dpi, bool highRes)
{
    LogoMeasures m{};
    switch (dpi) {
    case 160:
        m = {160, 29, 29};
        break;
    case 240:
        m = {240, 36, 44};
        break;
    default:
        m = {320, 57, 58};
        break;
    }
    if (highRes)
        m.artDpi = 320;
    return m;
}

bool MenuTitleBar::showsSubtitle(const QString &subtitle, int dpi, bool highRes)
{
    return !subtitle.isEmpty() && (dpi > 240 || highRes);
}

QList<SkinnableComponent::SkinPart> MenuTitleBar::skinParts() const
{
    return SkinnableComponent::skinParts() << SkinPart{QStringLiteral("titleField"), true}
                                           << SkinPart{QStringLiteral("titleFieldShadow"), true}
                                           << SkinPart{QStringLiteral("subtitleField"), true};
}

void MenuTitleBar::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    showTitle();
    emit titleChanged();
}

void MenuTitleBar::setSubtitle(const QString &subtitle)
{
    if (m_subtitle == subtitle)
        return;
    m_subtitle = subtitle;
    showSubtitle();
    emit subtitleChanged();
}

void MenuTitleBar::setTitleField(QQuickItem *field)
{
    m_titleField = field;
    showTitle();
    emit partsChanged();
}

void MenuTitleBar::setTitleFieldShadow(QQuickItem *field)
{
    m_titleFieldShadow = field;
    showTitle();
    emit partsChanged();
}

void MenuTitleBar::setSubtitleField(QQuickItem *field)
{
    m_subtitleField = field;
    showSubtitle();
    emit partsChanged();
}

QUrl MenuTitleBar::logoSource() const
{
    return DensityBitmap::artUrl(QStringLiteral("logo"),
                                 logoMeasures(DeviceUtil::dpi(), DeviceUtil::isHighRes()).artDpi);
}

int MenuTitleBar::iconSize() const
{
    return logoMeasures(DeviceUtil::dpi(), DeviceUtil::isHighRes()).iconSize;
}

int MenuTitleBar::iconGroupSize() const
{
    return logoMeasures(DeviceUtil::dpi(), DeviceUtil::isHighRes()).iconGroupSize;
}

void MenuTitleBar::showTitle()
{
    for (QQuickItem *field : {m_titleField.data(), m_titleFieldShadow.data()}) {
        if (field)
            field->setProperty("text", m_title);
    }
}

void MenuTitleBar::showSubtitle()
{
    if (!m_subtitleField)
        return;
    m_subtitleField->setProperty("text", m_subtitle);
    m_subtitleField->setVisible(
        showsSubtitle(m_subtitle, DeviceUtil::dpi(), DeviceUtil::isHighRes()));
}
