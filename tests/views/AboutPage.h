#pragma once

#include "database/BlockDAO.h"
#include "database/PageDAO.h"

#include <QString>
#include <QTest>

// The seed's About page, as the page screens meet it.
namespace AboutPage {

inline const QString ID = QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-000000000006");
inline const QString URL = QStringLiteral("http://www.example.org/about");

// A page screen showing it reads the stored record, and its blocks by page.
template<typename Screen>
void expectStores(Screen *page)
{
    QCOMPARE(page->dao()->resource(), QStringLiteral("pages"));
    QCOMPARE(page->dao()->mode(), PageDAO::RECORD_MODE);
    QCOMPARE(page->dao()->id().toString(), ID);
    QCOMPARE(page->blockDAO()->resource(), QStringLiteral("blocks"));
    QCOMPARE(page->blockDAO()->mode(), BlockDAO::LIST_BY_PAGE_MODE);
    QCOMPARE(page->blockDAO()->pageId(), ID);
}

} // namespace AboutPage
