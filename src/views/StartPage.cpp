#include "views/StartPage.h"

#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "database/PostDAO.h"
#include "models/Node.h"
#include "views/ScreenStore.h"
#include "views/SyncDue.h"

StartPage::StartPage(QQuickItem *parent) : ListPage(parent)
{
    setSkinClass(QStringLiteral("StartPageSkin"));
}

QList<SkinnableComponent::SkinPart> StartPage::skinParts() const
{
    return ListPage::skinParts() << SkinPart{QStringLiteral("listFeatured"), true}
                                 << SkinPart{QStringLiteral("listCollectionFeatured"), true}
                                 << SkinPart{QStringLiteral("scroller"), true};
}

void StartPage::setListFeatured(QQuickItem *list)
{
    if (m_listFeatured == list)
        return;
    m_listFeatured = list;
    emit partsChanged();
}

void StartPage::setListCollectionFeatured(RowCollection *collection)
{
    if (m_listCollectionFeatured == collection)
        return;
    m_listCollectionFeatured = collection;
    emit partsChanged();
}

void StartPage::setScroller(QQuickItem *scroller)
{
    if (m_scroller == scroller)
        return;
    m_scroller = scroller;
    emit partsChanged();
}

int StartPage::daoLimit() const
{
    return m_dao ? m_dao->limit() : RECENT_LIMIT;
}

int StartPage::daoFeaturedLimit() const
{
    return m_daoFeatured ? m_daoFeatured->limit() : FEATURED_LIMIT;
}

QString StartPage::daoFeaturedMode() const
{
    return m_daoFeatured ? m_daoFeatured->mode() : QString();
}

void StartPage::init()
{
    ListPage::init();
    const Node *own = node();
    const QVariantMap params = own ? own->params() : QVariantMap();
    auto present = [&params](const char *key) {
        return Node::isPresent(params.value(QLatin1String(key)));
    };
    auto text = [&params](const char *key) { return params.value(QLatin1String(key)).toString(); };

    m_dao = ScreenStore::open<PostDAO>(this, RECENT_RESOURCE);
    m_daoFeatured = m_dao ? ScreenStore::open<PostDAO>(this, FEATURED_RESOURCE) : nullptr;
    if (!ScreenStore::allOpen(m_dao, m_daoFeatured))
        return;
    m_dao->setLimit(RECENT_LIMIT);
    m_dao->setSyncContent(true);
    if (present("feature")) {
        m_dao->setFeature(text("feature"));
        m_dao->setMode(PostDAO::LIST_BY_FEATURE_MODE);
    } else if (present("labelId")) {
        // The labels are handed over, the mode stays as it is.
        m_dao->setLabelId(text("labelId"));
    } else if (present("typeId")) {
        m_dao->setMode(PostDAO::LIST_BY_TYPE_MODE);
        m_dao->setTypeId(text("typeId"));
    } else {
        m_dao->setMode(PostDAO::LIST_MODE);
    }

    m_daoFeatured->setLimit(FEATURED_LIMIT);
    m_daoFeatured->setSyncContent(true);
    if (present("featuredFeature")) {
        m_daoFeatured->setFeature(text("featuredFeature"));
        m_daoFeatured->setMode(PostDAO::LIST_BY_FEATURE_MODE);
    } else if (present("featuredTypeId")) {
        m_daoFeatured->setMode(PostDAO::LIST_FEATURED_BY_TYPE_MODE);
        m_daoFeatured->setTypeId(text("featuredTypeId"));
    } else {
        m_daoFeatured->setMode(PostDAO::LIST_FEATURED_MODE);
    }
}

void StartPage::add()
{
    ListPage::add();
    listen(true);
}

void StartPage::createComplete()
{
    ListPage::createComplete();
    featuredFill();
}

QVariantList StartPage::find()
{
    return m_dao ? m_dao->find() : QVariantList();
}

QVariantList StartPage::featuredFind()
{
    return m_daoFeatured ? m_daoFeatured->find() : QVariantList();
}

void StartPage::show(const QVariantList &rows)
{
    // The rows go in place of the shown ones, so a refill that brings the
    // same posts remakes none of their rows; the first featured post is left
    // out before, not taken out after.
    const QVariant first =
        m_listCollectionFeatured && m_listCollectionFeatured->count() > 0
            ? m_listCollectionFeatured->get(0).toMap().value(QStringLiteral("id"))
            : QVariant();
    QVariantList listed = rows;
    if (first.isValid())
        listed.removeIf([&first](const QVariant &row) {
            return row.toMap().value(QStringLiteral("id")) == first;
        });
    listCollection()->update(listed);
}

void StartPage::featuredFill()
{
    if (!m_listCollectionFeatured)
        return;
    m_listCollectionFeatured->reset(featuredFind());
    removeFirstFeaturedItemFromRecentList();
}

void StartPage::removeFirstFeaturedItemFromRecentList()
{
    RowCollection *recent = listCollection();
    if (!recent || !m_listCollectionFeatured || recent->count() == 0
        || m_listCollectionFeatured->count() == 0)
        return;
    const QVariant first = m_listCollectionFeatured->get(0).toMap().value(QStringLiteral("id"));
    for (int i = recent->count() - 1; i >= 0; --i) {
        if (recent->get(i).toMap().value(QStringLiteral("id")) == first)
            recent->removeAt(i);
    }
}

void StartPage::sync()
{
    ListPage::sync();
    if (m_daoFeatured)
        m_daoFeatured->sync();
}

void StartPage::syncComplete(const DAOEvent &)
{
    if (actionButton())
        actionButton()->setBusy(false);
    // Both refills run whatever the counts; the recent sync runs without busy.
    if (m_completing == m_daoFeatured) {
        featuredFill();
        if (m_dao)
            m_dao->sync();
    } else if (m_completing == m_dao) {
        fill();
    }
}

void StartPage::viewActivate()
{
    ListPage::viewActivate();
    // Only the recent posts' age counts.
    if (SyncDue::check(m_dao, SYNC_REFRESH_TIME))
        syncTimerCreate();
    if (m_listFeatured && m_listFeatured->property("currentIndex").toInt() >= 0)
        m_listFeatured->setProperty("currentIndex", -1);
}

void StartPage::viewRemoving()
{
    ListPage::viewRemoving();
    listen(false);
}

void StartPage::listen(bool on)
{
    for (const QMetaObject::Connection &c : std::as_const(m_daoConnections))
        disconnect(c);
    m_daoConnections.clear();
    if (!on)
        return;
    for (PostDAO *store : {m_dao, m_daoFeatured}) {
        m_daoConnections << listenFor(store, m_syncCompleteEvent,
                                      [this, store](const DAOEvent &e) { completed(store, e); });
    }
}

void StartPage::completed(PostDAO *from, const DAOEvent &event)
{
    m_completing = from;
    syncComplete(event);
    m_completing = nullptr;
}
