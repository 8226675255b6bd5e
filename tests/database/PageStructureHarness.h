#pragma once

#include "PageStoreHarness.h"

#include "database/ImageDAO.h"
#include "database/PageDAO.h"

// What the page structure stores' tests share: the page, post type, teacher,
// type and image tables emptied, the four structure endpoints served from
// the fixture files, and the fixture files' ids.
class PageStructureHarness : protected PageStoreHarness
{
protected:
    void setUpStructure()
    {
        setUp({"pages", "pages_and_post_types", "teachers", "types", "images"});
        serve("page.cfc",
              {{"parent_id", "parent.id"}, {"id", "id"}, {"name", "name"}, {"type", "type.name"}});
        serve("page_post_type.cfc", {{"id", "id"}, {"name", "name"}, {"title", "title"}});
        serve("teacher.cfc", {{"id", "id"}, {"name", "name"}});
        serve("type.cfc", {{"app", "app"}, {"id", "id"}, {"name", "name"}});
    }

    static QString pageId(int n)
    {
        return QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-0000000000%1")
            .arg(n, 2, 10, QLatin1Char('0'));
    }

    static QString teacherId(int n)
    {
        return QStringLiteral("0b8f4a10-1c2d-4e3f-8a0a-0000000000%1")
            .arg(n, 2, 10, QLatin1Char('0'));
    }

    static void storePagesAndImages()
    {
        PageDAO pages;
        pages.process(fixtureItems("page.json"));
        ImageDAO images;
        images.process(fixtureItems("image.json"));
    }
};
