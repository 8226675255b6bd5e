#pragma once

#include "database/DAOEvent.h"
#include "views/ListPage.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PostDAO;

// The home screen: a carousel of featured posts above a list of recent
// posts, each from its own post store. A sync runs as a chain: the featured
// posts first, then the recent ones; the first featured post is never listed
// among the recent posts.
class StartPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *listFeatured READ listFeatured WRITE setListFeatured NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *listCollectionFeatured READ listCollectionFeatured WRITE
                   setListCollectionFeatured NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *scroller READ scroller WRITE setScroller NOTIFY partsChanged)
    // What the skin reads of the two stores.
    Q_PROPERTY(int daoLimit READ daoLimit NOTIFY initialized)
    Q_PROPERTY(int daoFeaturedLimit READ daoFeaturedLimit NOTIFY initialized)
    Q_PROPERTY(QString daoFeaturedMode READ daoFeaturedMode NOTIFY initialized)

public:
    static inline const QString RECENT_RESOURCE = QStringLiteral("home-posts-recent");
    static inline const QString FEATURED_RESOURCE = QStringLiteral("home-posts-featured");
    static constexpr int RECENT_LIMIT = 15;
    static constexpr int FEATURED_LIMIT = 6;
    // Minutes after which the recent posts are due again.
    static constexpr int SYNC_REFRESH_TIME = 10;

    explicit StartPage(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;

    QQuickItem *listFeatured() const { return m_listFeatured; }
    void setListFeatured(QQuickItem *list);
    RowCollection *listCollectionFeatured() const { return m_listCollectionFeatured; }
    void setListCollectionFeatured(RowCollection *collection);
    QQuickItem *scroller() const { return m_scroller; }
    void setScroller(QQuickItem *scroller);

    // The recent posts and the featured posts; null before init.
    PostDAO *dao() const { return m_dao; }
    PostDAO *daoFeatured() const { return m_daoFeatured; }
    int daoLimit() const;
    int daoFeaturedLimit() const;
    QString daoFeaturedMode() const;

    QVariantList find() override;
    QVariantList featuredFind();
    void featuredFill();
    void removeFirstFeaturedItemFromRecentList();

protected:
    void init() override;
    void add() override;
    void createComplete() override;
    void show(const QVariantList &rows) override;
    void sync() override;
    void syncComplete(const DAOEvent &event) override;
    void viewActivate() override;
    void viewRemoving() override;

private:
    void listen(bool on);
    void completed(PostDAO *from, const DAOEvent &event);

    QPointer<QQuickItem> m_listFeatured;
    QPointer<RowCollection> m_listCollectionFeatured;
    QPointer<QQuickItem> m_scroller;
    PostDAO *m_dao = nullptr;
    PostDAO *m_daoFeatured = nullptr;
    QString m_syncCompleteEvent = DAOEvent::POSTS_SYNC_COMPLETE;
    QList<QMetaObject::Connection> m_daoConnections;
    // The store whose completion is being handled.
    PostDAO *m_completing = nullptr;
};
