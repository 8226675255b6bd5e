#include "skins/MenuListPageSkinBase.h"

#include "components/MenuButton.h"
#include "core/RowCollection.h"
#include "models/Node.h"
#include "platform/ComponentFactory.h"
#include "platform/QmlModule.h"
#include "skins/SkinDensity.h"
#include "utils/LayoutUtil.h"
#include "utils/Logging.h"
#include "views/Page.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cmath>

namespace {

const QString SECTION = QStringLiteral("section");
const QString BUTTON_DRAWER = QStringLiteral("buttonDrawer");
const QString RESET = QStringLiteral("reset");

} // namespace

MenuListPageSkinBase::MenuListPageSkinBase(QQuickItem *parent) : Skin(parent)
{
    connect(&m_listScroll, &PropertyWatch::changed, this, &MenuListPageSkinBase::listScrolled);
}

QVariantList MenuListPageSkinBase::buttonNodesOf(const Node *root)
{
    if (!root || !root->children())
        return {};
    for (const QVariant &row : root->children()->rows()) {
        const Node *child = Node::fromVariant(row);
        if (!child || child->metaType() != BUTTON_DRAWER)
            continue;
        return child->children() ? child->children()->rows() : QVariantList();
    }
    return {};
}

int MenuListPageSkinBase::drawerPaddingFor(int step)
{
    if (step == 320)
        return 32;
    if (step == 240)
        return 24;
    return 16;
}

qreal MenuListPageSkinBase::shadowAlphaFor(qreal position)
{
    if (!(position > 0))
        return 0;
    if (position >= 50)
        return 1;
    if (position <= 10)
        return 0.1;
    // Bands of 5 above 10, each upper bound belonging to its band.
    const int band = int(std::ceil((position - 10) / 5));
    return std::min(9, 1 + band) / 10.0;
}

bool MenuListPageSkinBase::isSection(const QVariant &row)
{
    const Node *node = Node::fromVariant(row);
    const QString metaType =
        node ? node->metaType() : row.toMap().value(QStringLiteral("metaType")).toString();
    return metaType == SECTION;
}

void MenuListPageSkinBase::setList(QQuickItem *list)
{
    if (m_list == list)
        return;
    m_list = list;
    emit partsChanged();
}

void MenuListPageSkinBase::setListCollection(RowCollection *collection)
{
    if (m_listCollection == collection)
        return;
    m_listCollection = collection;
    emit partsChanged();
}

void MenuListPageSkinBase::setDrawerGroup(QQuickItem *group)
{
    if (m_drawerGroup == group)
        return;
    m_drawerGroup = group;
    emit partsChanged();
}

QList<MenuButton *> MenuListPageSkinBase::buttons() const
{
    QList<MenuButton *> out;
    for (const QPointer<MenuButton> &button : m_buttons) {
        if (button)
            out << button.data();
    }
    return out;
}

bool MenuListPageSkinBase::listChanging(const QVariant &proposedRow) const
{
    return !isSection(proposedRow);
}

void MenuListPageSkinBase::selectRow(int index)
{
    if (!m_list || !m_listCollection || index < 0 || index >= m_listCollection->count())
        return;
    if (m_list->property("currentIndex").toInt() == index)
        return;
    const QVariant row = m_listCollection->get(index);
    if (!listChanging(row))
        return;
    m_list->setProperty("currentIndex", index);
    listChange(row);
}

void MenuListPageSkinBase::listChange(const QVariant &selectedRow)
{
    hostNav(selectedRow);
}

void MenuListPageSkinBase::drawerButtonClick(MenuButton *button)
{
    if (!button)
        return;
    if (m_list)
        m_list->setProperty("currentIndex", -1);
    hostNav(QVariant::fromValue(button->data()));
}

void MenuListPageSkinBase::hostNav(const QVariant &node)
{
    if (auto *page = qobject_cast<Page *>(hostComponent()))
        page->nav(node, RESET);
}

void MenuListPageSkinBase::viewportPropertyChange(const QString &property, qreal value)
{
    if (!m_drawerShown || property != VERTICAL_SCROLL_POSITION)
        return;
    const qreal pull = value < 0 ? -value : 0;
    const qreal alpha = shadowAlphaFor(value);
    if (qFuzzyCompare(pull + 1, m_drawerPull + 1)
        && qFuzzyCompare(alpha + 1, m_drawerShadowAlpha + 1))
        return;
    m_drawerPull = pull;
    m_drawerShadowAlpha = alpha;
    emit shadowChanged();
}

void MenuListPageSkinBase::listScrolled()
{
    if (!m_list)
        return;
    const qreal position =
        m_list->property("contentY").toReal() - m_list->property("originY").toReal();
    viewportPropertyChange(VERTICAL_SCROLL_POSITION, position);
}

QUrl MenuListPageSkinBase::rendererSelect(const QVariant &item) const
{
    return QmlModule::fileUrl(isSection(item)
                                  ? QStringLiteral("renderers/MenuListSectionItemRenderer.qml")
                                  : QStringLiteral("renderers/MenuListItemRenderer.qml"));
}

void MenuListPageSkinBase::componentComplete()
{
    Skin::componentComplete();
    buttonDrawerInit();
    creationComplete();
}

void MenuListPageSkinBase::buttonDrawerInit()
{
    const auto *page = qobject_cast<Page *>(hostComponent());
    m_buttonsCollection = buttonNodesOf(page ? page->node() : nullptr);
    QQmlEngine *engine = qmlEngine(this);
    if (m_drawerGroup && engine) {
        for (const QVariant &row : std::as_const(m_buttonsCollection)) {
            Node *node = Node::fromVariant(row);
            if (!node)
                continue;
            QQmlComponent *component = nullptr;
            QString error;
            QObject *made = ComponentFactory::begin(engine, QStringLiteral("MenuButton"),
                                                    qmlContext(this), &component, &error);
            auto *button = qobject_cast<MenuButton *>(made);
            if (!button) {
                qCWarning(lcScreens, "MenuListPageSkin: no drawer button: %s", qPrintable(error));
                delete made;
                continue;
            }
            button->setParent(m_drawerGroup);
            button->setParentItem(m_drawerGroup);
            button->setData(node);
            ComponentFactory::complete(component);
            m_buttons << button;
            m_buttonConnections << connect(button, &MenuButton::clicked, this,
                                           [this, button] { drawerButtonClick(button); });
        }
    }
    if (!m_buttons.isEmpty()) {
        m_drawerWidth = LayoutUtil::gutterWidth();
        m_drawerPadding = drawerPaddingFor(SkinDensity::step());
    }
    emit drawerChanged();
}

void MenuListPageSkinBase::creationComplete()
{
    m_drawerShown = !m_buttons.isEmpty();
    if (m_drawerShown && m_list)
        m_listScroll.watch(m_list, "contentY");
    emit drawerChanged();
    emit shadowChanged();
}

void MenuListPageSkinBase::removal()
{
    if (m_removed)
        return;
    m_removed = true;
    m_listScroll.stop();
    for (const QMetaObject::Connection &connection : std::as_const(m_buttonConnections))
        disconnect(connection);
    m_buttonConnections.clear();
    emit shadowChanged();
}

void MenuListPageSkinBase::itemChange(ItemChange change, const ItemChangeData &value)
{
    Skin::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    if (value.window)
        m_shownOnce = true;
    else if (m_shownOnce)
        removal();
}
