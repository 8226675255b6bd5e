#include "views/YouTubeVideoListPage.h"
#include "core/AppContext.h"

#include "core/RowCollection.h"
#include "database/YouTubeVideoDAO.h"
#include "platform/UrlOpener.h"
#include "utils/DeviceUtil.h"
#include "utils/LinkUtil.h"
#include "utils/ValueUtil.h"

#include <QUrl>

namespace {

QString setting(const char *name)
{
    return AppContext::instance()->setting(QLatin1String(name));
}

} // namespace

YouTubeVideoListPage::YouTubeVideoListPage(QQuickItem *parent)
    : StoreListPage(YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE, SYNC_REFRESH_TIME,
                    SYNC_REFRESH_TIME, parent)
{
}

YouTubeVideoDAO *YouTubeVideoListPage::dao() const
{
    return static_cast<YouTubeVideoDAO *>(StoreListPage::dao());
}

QString YouTubeVideoListPage::watchPageUrl(const QVariant &id)
{
    return LinkUtil::videoWatchUrl(setting("videoMobileHost"), ValueUtil::text(id));
}

QString YouTubeVideoListPage::playerUrl(const QVariant &id)
{
    return LinkUtil::videoPlayerUrl(setting("videoWebHost"), ValueUtil::text(id));
}

void YouTubeVideoListPage::applyLimit(BaseDAO *dao, const Node *node)
{
    if (!dao || !node)
        return;
    const QVariant record = node->param(QStringLiteral("dao"));
    if (record.typeId() != QMetaType::QVariantMap)
        return;
    bool ok = false;
    const int limit = record.toMap().value(QStringLiteral("limit")).toInt(&ok);
    if (ok && limit > 0)
        dao->setLimit(limit);
}

BaseDAO *YouTubeVideoListPage::makeDao(const Node *own)
{
    return makeStore<YouTubeVideoDAO>(own, [own](YouTubeVideoDAO &store) {
        if (DeviceUtil::isDebug())
            store.setSyncCount(SYNC_COUNT_DEBUG);
        if (!own)
            return;
        store.setUserName(own->param(QStringLiteral("userName")).toString());
        if (Node::isPresent(own->param(QStringLiteral("uploads")))) {
            store.setMode(YouTubeVideoDAO::LIST_UPLOADS_MODE);
        } else if (Node::isPresent(own->param(QStringLiteral("playlistId")))) {
            store.setPlaylistId(own->param(QStringLiteral("playlistId")).toString());
            store.setMode(YouTubeVideoDAO::LIST_BY_PLAYLIST_MODE);
        }
        applyLimit(&store, own);
    });
}

QVariant YouTubeVideoListPage::watchRow(const QVariant &row)
{
    const QString watch = watchPageUrl(RowCollection::field(row, QStringLiteral("id")));
    if (watch.isEmpty())
        return QVariant();
    QVariantMap record = row.toMap();
    record.insert(QStringLiteral("pageName"), QStringLiteral("WebPage"));
    record.insert(QStringLiteral("url"), watch);
    return record;
}

void YouTubeVideoListPage::listChange(const QVariant &selectedRow)
{
    if (DeviceUtil::isIOS()) {
        if (const QVariant row = watchRow(selectedRow); row.isValid())
            StoreListPage::listChange(row);
        return;
    }
    const QString player = playerUrl(RowCollection::field(selectedRow, QStringLiteral("id")));
    if (!player.isEmpty())
        UrlOpener::open(QUrl(player));
    if (list())
        list()->setProperty("currentIndex", -1);
}

void YouTubeVideoListPage::navNodePrep(Node *next)
{
    StoreListPage::navNodePrep(next);
    const Node *own = node();
    if (!next || !own)
        return;
    next->setPageTitle(own->pageTitle());
    next->setPageSubtitle(own->pageSubtitle());
}
