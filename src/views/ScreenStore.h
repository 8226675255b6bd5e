#pragma once

#include "models/Node.h"

#include <QString>

#include <functional>
#include <memory>

// Opens the stores of a screen. Making a store reads the content database
// (its sync record, a lookup by name), which throws when the database cannot
// be used; every screen opens its stores here, so it then opens empty, with
// one warning, instead of failing inside the navigator.
class ScreenStore
{
public:
    // A new Store over resource, owned by screen and set up by setUp (which
    // may read the database too); nullptr, after a warning, when either
    // throws.
    template<typename Store, typename SetUp>
    static Store *open(QObject *screen, const QString &resource, SetUp &&setUp)
    {
        Store *opened = nullptr;
        attempt(screen, Store::staticMetaObject.className(), resource, [&] {
            auto store = std::make_unique<Store>(resource, screen);
            setUp(*store);
            opened = store.release();
        });
        return opened;
    }
    template<typename Store>
    static Store *open(QObject *screen, const QString &resource)
    {
        return open<Store>(screen, resource, [](Store &) {});
    }

    // A store in record mode on node's item: its name first (a local lookup
    // that finds the id), then its id when it has one, which wins.
    template<typename Store>
    static Store *openRecord(QObject *screen, const QString &resource, const Node *node)
    {
        return open<Store>(screen, resource, [node](Store &store) {
            store.setMode(Store::RECORD_MODE);
            if (node && !node->name().isEmpty())
                store.setName(node->name());
            if (node && !node->id().isEmpty())
                store.setId(node->id());
        });
    }

    // True when every store is open; otherwise drops them all, so a screen
    // shows the content of all its stores or of none.
    template<typename... Stores>
    static bool allOpen(Stores *&...stores)
    {
        if ((stores && ...))
            return true;
        ((delete stores, stores = nullptr), ...);
        return false;
    }

private:
    static void attempt(const QObject *screen, const char *store, const QString &resource,
                        const std::function<void()> &make);
};
