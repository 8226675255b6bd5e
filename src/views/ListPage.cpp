#include "views/ListPage.h"

#include "components/PageBackdrop.h"
#include "core/RowCollection.h"
#include "navigators/PageNavigator.h"

#include <QMetaObject>

ListPage::ListPage(QQuickItem *parent) : Page(parent)
{
    setDestructionPolicy(POLICY_NEVER);
    setSkinClass(QStringLiteral("ListPageSkin"));
}

QList<SkinnableComponent::SkinPart> ListPage::skinParts() const
{
    return Page::skinParts() << SkinPart{QStringLiteral("listCollection"), true}
                             << SkinPart{QStringLiteral("list"), true}
                             << SkinPart{QStringLiteral("footActionBar"), false};
}

void ListPage::setList(QQuickItem *list)
{
    if (m_list == list)
        return;
    m_list = list;
    emit partsChanged();
}

void ListPage::setListCollection(RowCollection *collection)
{
    if (m_listCollection == collection)
        return;
    m_listCollection = collection;
    emit partsChanged();
}

void ListPage::setFootActionBar(QQuickItem *bar)
{
    if (m_footActionBar == bar)
        return;
    m_footActionBar = bar;
    emit partsChanged();
}

void ListPage::setDetail(bool detail)
{
    if (m_isDetail == detail)
        return;
    m_isDetail = detail;
    emit isDetailChanged();
}

void ListPage::fill()
{
    const QVariantList rows = find();
    if (m_listCollection)
        show(rows);
    if (isPage() && !m_isDetail && pageNavigator() && pageNavigator()->backdrop())
        pageNavigator()->backdrop()->setEmpty(rows.isEmpty());
}

void ListPage::show(const QVariantList &rows)
{
    m_listCollection->reset(rows);
}

void ListPage::viewActivate()
{
    Page::viewActivate();
    if (!m_list || m_list->property("currentIndex").toInt() < 0)
        return;
    if (m_list->property("requireSelection").toBool())
        return;
    // One frame later, so a list the user comes back to shows no chosen row.
    QPointer<ListPage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->clearSelection();
        },
        Qt::QueuedConnection);
}

void ListPage::clearSelection()
{
    if (m_list)
        m_list->setProperty("currentIndex", -1);
}
