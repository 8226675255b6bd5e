#include "views/Screens.h"

#include "models/PageRegistry.h"
#include "views/ListPage.h"

void Screens::registerAll()
{
    PageRegistry::add<ListPage>();
}
