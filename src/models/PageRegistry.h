#pragma once

#include "models/PageClass.h"

#include <QHash>
#include <QStringList>

// The page-name table: which screen class a navigation record's page name
// opens. The names are fixed; each screen joins the table when it is built,
// from its own source file:
//
//     static const bool registered = PageRegistry::add<StartPage>();
//
// A name outside the table, or one whose screen has not joined, finds none.
class PageRegistry
{
public:
    // The 25 page names, each exactly the name of its screen class.
    static const QStringList &pageNames();
    static bool isPageName(const QString &pageName);

    // Enters the screen under pageName; refused (false) for a name outside
    // the table or without a factory. A later entry for a name replaces the
    // earlier one.
    static bool add(const QString &pageName, PageClass::Factory factory);
    // Enters Screen under its own class name.
    template<typename Screen>
    static bool add()
    {
        return add(QString::fromLatin1(Screen::staticMetaObject.className()),
                   []() -> QQuickItem * { return new Screen; });
    }

    static PageClass findPageClass(const QString &pageName);

private:
    static QHash<QString, PageClass> &table();
};
