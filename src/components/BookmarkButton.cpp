#include "components/BookmarkButton.h"

#include "daos/BookmarkDAO.h"
#include "navigators/PageNavigator.h"
#include "skins/SkinDensity.h"
#include "views/Page.h"

namespace {

// The next item up: the parent item, else the owner a view is made by before
// it is placed in its navigator.
QQuickItem *above(QQuickItem *item)
{
    if (QQuickItem *up = item->parentItem())
        return up;
    return qobject_cast<QQuickItem *>(item->parent());
}

// A delegate of a ListView or GridView: a child of the view's content item.
bool isListRow(QQuickItem *item)
{
    QQuickItem *content = item->parentItem();
    QQuickItem *view = content ? content->parentItem() : nullptr;
    return view && view->inherits("QQuickItemView")
           && view->property("contentItem").value<QQuickItem *>() == content;
}

bool holdsRecord(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.canConvert<QObject *>())
        return value.value<QObject *>() != nullptr;
    return true;
}

} // namespace

BookmarkButton::BookmarkButton(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("BookmarkButtonSkin"));
    setSize(buttonSize());
    setVisible(false);
}

void BookmarkButton::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void BookmarkButton::setDao(BookmarkDAO *dao)
{
    if (m_dao == dao)
        return;
    m_dao = dao;
    emit daoChanged();
    refreshState();
}

void BookmarkButton::setData(const QVariant &data)
{
    // A record given again is re-evaluated too: a row may hand over the same
    // record after the store changed.
    const bool same = m_data == data;
    m_data = data;
    if (!same)
        emit dataChanged();
    refreshState();
}

bool BookmarkButton::readyAndWilling() const
{
    return isEnabled() && m_dao && holdsRecord(m_data);
}

QSizeF BookmarkButton::buttonSize()
{
    switch (SkinDensity::step()) {
    case 320:
        return QSizeF(60, 80);
    case 240:
        return QSizeF(45, 60);
    default:
        return QSizeF(30, 40);
    }
}

QString BookmarkButton::getCurrentSkinState() const
{
    if (!readyAndWilling())
        return QStringLiteral("disabled");
    return m_pointer.state();
}

void BookmarkButton::tap()
{
    if (!readyAndWilling())
        return;
    if (m_active) {
        m_dao->remove(m_data);
        setActive(false);
    } else {
        m_dao->create(m_data);
        setActive(true);
    }
}

void BookmarkButton::componentComplete()
{
    setSkinClass(QStringLiteral("BookmarkButtonSkin"));
    SkinnableComponent::componentComplete();
    findContext();
}

void BookmarkButton::findContext()
{
    for (QQuickItem *item = above(this); item; item = above(item)) {
        if (auto *screen = qobject_cast<Page *>(item)) {
            m_page = screen;
            emit pageChanged();
        }
        if (isListRow(item))
            m_inListRow = true;
        if (auto *found = qobject_cast<PageNavigator *>(item)) {
            m_navigator = found;
            emit navigatorChanged();
            if (found->bookmarkDAO())
                setDao(found->bookmarkDAO());
            break;
        }
    }
    if (!m_inListRow && m_page)
        setData(m_page->data());
    refreshState();
}

void BookmarkButton::refreshState()
{
    const bool ready = readyAndWilling();
    setVisible(ready);
    if (ready)
        setActive(m_dao->exists(m_data) != -1);
    invalidateSkinState();
}

void BookmarkButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    SkinnableComponent::itemChange(change, value);
    if (change == ItemEnabledHasChanged) {
        if (!isEnabled())
            setPointer(PushPointer());
        refreshState();
    }
}

void BookmarkButton::pointerChange(bool captured, bool inside)
{
    setPointer(m_pointer.changed(captured, inside, readyAndWilling()));
}

void BookmarkButton::hoverChange(bool hovered)
{
    setPointer(m_pointer.hoveredAs(hovered));
}

void BookmarkButton::setPointer(const PushPointer &pointer)
{
    const bool wasPressed = m_pointer.pressed;
    m_pointer = pointer;
    if (wasPressed != pointer.pressed)
        emit pressedChanged();
    invalidateSkinState();
}
