#include "skins/TypedButtonSkinBase.h"
#include "core/AppContext.h"

#include "components/PageActionBar.h"
#include "components/TypedButton.h"
#include "platform/StyleManager.h"
#include "skins/assets/TypedButtonIconBack.h"
#include "skins/assets/TypedButtonIconMenu.h"
#include "skins/assets/TypedButtonIconOverflow.h"
#include "skins/assets/TypedButtonIconRefresh.h"
#include "skins/assets/TypedButtonIconShare.h"
#include "utils/LayoutUtil.h"

namespace {

quint32 styleRgb(const char *name)
{
    return StyleManager::toRgb(AppContext::instance()->style(QString::fromLatin1(name)));
}

} // namespace

TypedButtonSkinBase::TypedButtonSkinBase(QQuickItem *parent) : Skin(parent) { }

TypedButtonSkinBase::ColorSet TypedButtonSkinBase::colorSetFor(const QString &scheme)
{
    if (scheme == TypedButton::SCHEME_WHITE) {
        return {0xfefefe,
                0xcccccc,
                0xffffff,
                styleRgb("selectionColor"),
                styleRgb("selectionColorDark"),
                styleRgb("selectionColorLight"),
                0xffffff,
                0xcccccc};
    }
    return {LayoutUtil::chromeColor(),
            LayoutUtil::chromeColorDark(),
            LayoutUtil::chromeColorLighter(),
            LayoutUtil::chromeColorDark(),
            LayoutUtil::chromeColor(),
            LayoutUtil::chromeColorLighter(),
            0xffffff,
            LayoutUtil::chromeColorDark()};
}

std::optional<TypedButtonSkinBase::Look> TypedButtonSkinBase::lookFor(const QString &type,
                                                                      const QString &scheme)
{
    if (type == TypedButton::TYPE_BACK)
        return Look{TypedButtonIconBack(scheme).source(), TypedButtonIconBack().source(), false};
    if (type == TypedButton::TYPE_MENU) {
        const QUrl icon = TypedButtonIconMenu().source();
        return Look{icon, icon, true};
    }
    if (type == TypedButton::TYPE_OVERFLOW) {
        const QUrl icon = TypedButtonIconOverflow().source();
        return Look{icon, icon, false};
    }
    if (type == TypedButton::TYPE_REFRESH) {
        const QUrl icon = TypedButtonIconRefresh().source();
        return Look{icon, icon, true};
    }
    if (type == TypedButton::TYPE_SHARE) {
        const QUrl icon = TypedButtonIconShare(scheme).source();
        return Look{icon, icon, true};
    }
    return std::nullopt;
}

void TypedButtonSkinBase::schemeDisplayUpdate()
{
    const auto *button = qobject_cast<TypedButton *>(hostComponent());
    m_colors = colorSetFor(button ? button->scheme() : QString());
    emit colorsChanged();
}

void TypedButtonSkinBase::typeDisplayUpdate()
{
    const auto *button = qobject_cast<TypedButton *>(hostComponent());
    if (!button)
        return;
    const std::optional<Look> look = lookFor(button->type(), button->scheme());
    if (!look)
        return;
    m_look = *look;
    emit lookChanged();
}

void TypedButtonSkinBase::componentComplete()
{
    Skin::componentComplete();
    m_radiusSize = LayoutUtil::radiusSize() / 2;
    m_paddingHorizontal = LayoutUtil::gridPaddingHorizontal();
    m_paddingVertical = LayoutUtil::gridPaddingVertical();
    m_busyWidth = LayoutUtil::busyWidth();
    m_busyHeight = LayoutUtil::busyHeight();
    // A bar-sized button by default: the drawing is buttonWidth by gridContentHeight.
    setImplicitSize(PageActionBar::buttonSlotWidth(), PageActionBar::barHeight());
    emit measuresChanged();
    schemeDisplayUpdate();
    typeDisplayUpdate();
    if (auto *button = qobject_cast<TypedButton *>(hostComponent())) {
        m_scheme = connect(button, &TypedButton::schemeChanged, this,
                           &TypedButtonSkinBase::schemeDisplayUpdate);
        m_type = connect(button, &TypedButton::typeChanged, this,
                         &TypedButtonSkinBase::typeDisplayUpdate);
    }
}
