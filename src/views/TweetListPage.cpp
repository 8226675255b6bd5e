#include "views/TweetListPage.h"

#include "database/DAOEvent.h"
#include "database/TweetDAO.h"
#include "platform/QmlModule.h"

TweetListPage::TweetListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::TWEETS_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME, parent)
{
}

TweetDAO *TweetListPage::dao() const
{
    return static_cast<TweetDAO *>(StoreListPage::dao());
}

BaseDAO *TweetListPage::makeDao(const Node *own)
{
    return makeStore<TweetDAO>(own, [own](TweetDAO &store) {
        if (own)
            store.setScreenName(own->param(QStringLiteral("screenName")).toString());
    });
}

void TweetListPage::init()
{
    StoreListPage::init();
    if (list())
        list()->setProperty("itemRenderer", QmlModule::fileUrl(RENDERER));
}

void TweetListPage::listChange(const QVariant &) { }
