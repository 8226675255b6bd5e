#include "views/Screens.h"

#include "models/PageRegistry.h"
#include "views/BookmarkListPage.h"
#include "views/ClassDetailPage.h"
#include "views/ContactListPage.h"
#include "views/ListPage.h"
#include "views/MenuListPage.h"
#include "views/NodeListPage.h"
#include "views/PageDetailPage.h"
#include "views/PostDetailPage.h"
#include "views/PostListPage.h"
#include "views/StartPage.h"
#include "views/TeacherDetailPage.h"
#include "views/TeacherListPage.h"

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
}
