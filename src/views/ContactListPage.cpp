#include "views/ContactListPage.h"

#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "platform/QmlModule.h"

ContactListPage::ContactListPage(QQuickItem *parent) : ListPage(parent) { }

ContactListPage::~ContactListPage()
{
    holdActionButton(false);
}

void ContactListPage::init()
{
    ListPage::init();
    if (!list())
        return;
    list()->setProperty("requireSelection", true);
    list()->setProperty("itemRenderer",
                        QmlModule::fileUrl(QStringLiteral("renderers/ContactItemRenderer.qml")));
}

void ContactListPage::fill()
{
    ListPage::fill();
    if (!list() || !listCollection())
        return;
    if (listCollection()->count() > 0 && list()->property("currentIndex").toInt() < 0)
        list()->setProperty("currentIndex", 0);
}

void ContactListPage::listChange(const QVariant &) { }

void ContactListPage::viewActivate()
{
    ListPage::viewActivate();
    holdActionButton(true);
}

void ContactListPage::viewDeactivate()
{
    holdActionButton(false);
    ListPage::viewDeactivate();
}

void ContactListPage::viewRemoving()
{
    holdActionButton(false);
    ListPage::viewRemoving();
}

void ContactListPage::holdActionButton(bool hold)
{
    QObject::disconnect(m_actionButtonHold);
    m_actionButtonHold = {};
    TypedButton *button = actionButton();
    if (!hold || !button)
        return;
    button->setEnabled(false);
    // The navigator turns the button on again after each activation.
    m_actionButtonHold = connect(button, &QQuickItem::enabledChanged, this, [button] {
        if (button->isEnabled())
            button->setEnabled(false);
    });
}
