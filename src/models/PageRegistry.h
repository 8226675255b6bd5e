#pragma once

#include "models/PageClass.h"

#include <QStringList>

// The page-name table: which screen class a navigation record's page name
// opens. It is data only: each name is exactly the QML type name of its
// screen class, and the QML module is the one registry of the screens
// (tst_PageRegistry holds the two to each other).
class PageRegistry
{
public:
    // The 25 page names.
    static const QStringList &pageNames();
    static bool isPageName(const QString &pageName);

    // The class of a page name; none for a name outside the table.
    static PageClass findPageClass(const QString &pageName);
};
