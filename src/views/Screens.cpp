#include "views/Screens.h"

#include "models/PageRegistry.h"
#include "views/BlockListPage.h"
#include "views/BlockWebPage.h"
#include "views/BookmarkListPage.h"
#include "views/ClassDetailPage.h"
#include "views/ContactListPage.h"
#include "views/FlickrListPage.h"
#include "views/GalleryListPage.h"
#include "views/ImageListPage.h"
#include "views/LabelListPage.h"
#include "views/ListPage.h"
#include "views/MenuListPage.h"
#include "views/NodeListPage.h"
#include "views/PageDetailPage.h"
#include "views/PageDetailWebPage.h"
#include "views/PageListPage.h"
#include "views/PostDetailPage.h"
#include "views/PostListPage.h"
#include "views/StartPage.h"
#include "views/TeacherDetailPage.h"
#include "views/TeacherListPage.h"
#include "views/TweetListPage.h"
#include "views/TypeListPage.h"
#include "views/WebPage.h"
#include "views/YouTubePlaylistListPage.h"
#include "views/YouTubeVideoListPage.h"

void Screens::registerAll()
{
    PageRegistry::add<ListPage>();
    PageRegistry::add<StartPage>();
    PageRegistry::add<PostListPage>();
    PageRegistry::add<PostDetailPage>();
    PageRegistry::add<PageDetailPage>();
    PageRegistry::add<MenuListPage>();
    PageRegistry::add<NodeListPage>();
    PageRegistry::add<BookmarkListPage>();
    PageRegistry::add<ContactListPage>();
    PageRegistry::add<TeacherListPage>();
    PageRegistry::add<TeacherDetailPage>();
    PageRegistry::add<ClassDetailPage>();
    PageRegistry::add<PageListPage>();
    PageRegistry::add<GalleryListPage>();
    PageRegistry::add<ImageListPage>();
    PageRegistry::add<TypeListPage>();
    PageRegistry::add<BlockListPage>();
    PageRegistry::add<LabelListPage>();
    PageRegistry::add<FlickrListPage>();
    PageRegistry::add<YouTubePlaylistListPage>();
    PageRegistry::add<YouTubeVideoListPage>();
    PageRegistry::add<TweetListPage>();
    PageRegistry::add<WebPage>();
    PageRegistry::add<BlockWebPage>();
    PageRegistry::add<PageDetailWebPage>();
}
