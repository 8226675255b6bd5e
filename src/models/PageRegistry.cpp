#include "models/PageRegistry.h"

const QStringList &PageRegistry::pageNames()
{
    static const QStringList names = {
        QStringLiteral("BlockListPage"),
        QStringLiteral("BlockWebPage"),
        QStringLiteral("BookmarkListPage"),
        QStringLiteral("ClassDetailPage"),
        QStringLiteral("ContactListPage"),
        QStringLiteral("FlickrListPage"),
        QStringLiteral("GalleryListPage"),
        QStringLiteral("ImageListPage"),
        QStringLiteral("LabelListPage"),
        QStringLiteral("ListPage"),
        QStringLiteral("MenuListPage"),
        QStringLiteral("NodeListPage"),
        QStringLiteral("PageDetailPage"),
        QStringLiteral("PageDetailWebPage"),
        QStringLiteral("PageListPage"),
        QStringLiteral("PostDetailPage"),
        QStringLiteral("PostListPage"),
        QStringLiteral("StartPage"),
        QStringLiteral("TeacherDetailPage"),
        QStringLiteral("TeacherListPage"),
        QStringLiteral("TweetListPage"),
        QStringLiteral("TypeListPage"),
        QStringLiteral("WebPage"),
        QStringLiteral("YouTubePlaylistListPage"),
        QStringLiteral("YouTubeVideoListPage"),
    };
    return names;
}

bool PageRegistry::isPageName(const QString &pageName)
{
    return pageNames().contains(pageName);
}

PageClass PageRegistry::findPageClass(const QString &pageName)
{
    return isPageName(pageName) ? PageClass(pageName) : PageClass();
}
