#include "views/ProfilePage.h"

#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "database/BaseDAO.h"
#include "database/PagePostTypeDAO.h"
#include "models/Node.h"
#include "utils/ValueUtil.h"
#include "views/SyncDue.h"

#include <QMetaObject>

ProfilePage::ProfilePage(QQuickItem *parent) : ListPage(parent) { }

QList<SkinnableComponent::SkinPart> ProfilePage::skinParts() const
{
    return ListPage::skinParts() << SkinPart{QStringLiteral("classesList"), true}
                                 << SkinPart{QStringLiteral("classesListCollection"), true}
                                 << SkinPart{QStringLiteral("postTypesList"), true}
                                 << SkinPart{QStringLiteral("postTypesListCollection"), true};
}

void ProfilePage::setClassesList(QQuickItem *list)
{
    if (m_classesList == list)
        return;
    m_classesList = list;
    emit partsChanged();
}

void ProfilePage::setClassesListCollection(RowCollection *collection)
{
    if (m_classesListCollection == collection)
        return;
    m_classesListCollection = collection;
    emit partsChanged();
}

void ProfilePage::setPostTypesList(QQuickItem *list)
{
    if (m_postTypesList == list)
        return;
    m_postTypesList = list;
    emit partsChanged();
}

void ProfilePage::setPostTypesListCollection(RowCollection *collection)
{
    if (m_postTypesListCollection == collection)
        return;
    m_postTypesListCollection = collection;
    emit partsChanged();
}

void ProfilePage::setValue(QString &field, const QString &value, void (ProfilePage::*changed)())
{
    if (value.isEmpty() || field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void ProfilePage::setTitleValue(const QString &value)
{
    setValue(m_titleValue, value, &ProfilePage::titleValueChanged);
}

void ProfilePage::setEmailValue(const QString &value)
{
    setValue(m_emailValue, value, &ProfilePage::emailValueChanged);
}

void ProfilePage::setImageValue(const QString &value)
{
    setValue(m_imageValue, value, &ProfilePage::imageValueChanged);
}

QString ProfilePage::textOf(const QVariantMap &record, const char *key)
{
    return ValueUtil::presentText(record.value(QLatin1String(key)));
}

QString ProfilePage::resourceFor(Node *node, const QString &prefix)
{
    if (!node)
        return prefix;
    if (node->resource().isEmpty())
        node->setResource(prefix + (!node->id().isEmpty() ? node->id() : node->name()));
    return node->resource();
}

QVariantMap ProfilePage::postTypeRow(const QVariantMap &type, const Node *screenNode)
{
    const QString title = textOf(type, "type_title");
    return {{QStringLiteral("pageName"), QStringLiteral("PostListPage")},
            {QStringLiteral("pageTitle"), title},
            {QStringLiteral("pageSubtitle"), screenNode ? screenNode->title() : QString()},
            {QStringLiteral("typeId"), textOf(type, "type_id")},
            {QStringLiteral("title"), title},
            {QStringLiteral("resource"), POSTS_RESOURCE_PREFIX + textOf(type, "type_name")}};
}

void ProfilePage::setMainDAO(BaseDAO *dao, const QString &syncCompleteEvent)
{
    m_mainDAO = dao;
    m_syncCompleteEvent = syncCompleteEvent;
}

void ProfilePage::postTypeDAOCreate(const QString &resource)
{
    m_postTypeDAO = ScreenStore::open<PagePostTypeDAO>(
        this, resource + QStringLiteral("-post-types"), [this](PagePostTypeDAO &dao) {
            dao.setMode(PagePostTypeDAO::LIST_BY_PAGE_ID_MODE);
            dao.setPageId(mainId());
        });
}

QString ProfilePage::mainId() const
{
    if (!m_mainDAO || !Node::isPresent(m_mainDAO->id()))
        return {};
    return m_mainDAO->id().toString();
}

QVariantList ProfilePage::find()
{
    return m_mainDAO ? m_mainDAO->find() : QVariantList();
}

void ProfilePage::postTypeFill()
{
    const QVariantList types = m_postTypeDAO ? m_postTypeDAO->find() : QVariantList();
    if (types.isEmpty() || !m_postTypesListCollection)
        return;
    const Node *own = node();
    QVariantList rows;
    for (const QVariant &type : types) {
        const QVariantMap record = type.toMap();
        // Without its type the row could not list that type's posts.
        if (textOf(record, "type_id").isEmpty())
            continue;
        rows << postTypeRow(record, own);
    }
    m_postTypesListCollection->reset(rows);
}

void ProfilePage::add()
{
    ListPage::add();
    listen(true);
}

void ProfilePage::listen(bool on)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!on)
        return;
    m_connections << listenFor(m_mainDAO, m_syncCompleteEvent,
                               [this](const DAOEvent &event) { syncComplete(event); });
    listenToSecondary(m_connections);
    m_connections << listenFor(m_postTypeDAO, m_postTypeSyncCompleteEvent,
                               [this](const DAOEvent &event) { postTypeSyncComplete(event); });
}

void ProfilePage::listenToSecondary(QList<QMetaObject::Connection> &) { }

void ProfilePage::sync()
{
    ListPage::sync();
    if (m_mainDAO)
        m_mainDAO->sync();
}

void ProfilePage::syncComplete(const DAOEvent &event)
{
    ListPage::syncComplete(event);
    const QString id = mainId();
    if (id.isEmpty() || !m_postTypeDAO)
        return;
    if (m_postTypeDAO->pageId().isEmpty())
        m_postTypeDAO->setPageId(id);
    if (actionButton())
        actionButton()->setBusy(true);
    secondarySync(id);
    m_postTypeDAO->sync();
}

void ProfilePage::secondarySync(const QString &) { }

void ProfilePage::secondaryComplete()
{
    if (actionButton())
        actionButton()->setBusy(false);
}

void ProfilePage::postTypeSyncComplete(const DAOEvent &event)
{
    secondaryComplete();
    if (event.result().rowsAffected != 0)
        postTypeFill();
}

void ProfilePage::clearSelectionLater(QQuickItem *list, QObject *context)
{
    if (!list || list->property("currentIndex").toInt() < 0)
        return;
    QPointer<QQuickItem> target(list);
    QMetaObject::invokeMethod(
        context,
        [target] {
            if (target)
                target->setProperty("currentIndex", -1);
        },
        Qt::QueuedConnection);
}

void ProfilePage::viewActivate()
{
    ListPage::viewActivate();
    clearSelectionLater(m_classesList, this);
    clearSelectionLater(m_postTypesList, this);
    if (SyncDue::check(m_mainDAO, m_syncRefreshTime))
        syncTimerCreate();
}

void ProfilePage::viewRemoving()
{
    ListPage::viewRemoving();
    listen(false);
}
