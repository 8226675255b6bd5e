#pragma once

#include "models/Node.h"
#include "views/ListPage.h"
#include "views/ScreenStore.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

class BaseDAO;

// A list screen over one content table: one store made from the node, a
// fill from the local table, a sync when the store's resource is due, and,
// on the screens that have one, a pager in place of the list when the node
// carries an item id. Subclasses make and set up their store and name their
// skins and thresholds.
class StoreListPage : public ListPage
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    static inline const QString DETAIL_SKIN = QStringLiteral("DetailListPageSkin");

    BaseDAO *dao() const { return m_dao; }
    QString syncCompleteEvent() const { return m_syncCompleteEvent; }
    // Minutes after which the store's resource is due again.
    int syncRefreshTime() const { return m_syncRefreshTime; }

    QVariantList find() override;

protected:
    // syncRefreshTimeDebug is the threshold in a debug runtime.
    StoreListPage(const QString &syncCompleteEvent, int syncRefreshTime, int syncRefreshTimeDebug,
                  QQuickItem *parent);

    // The screen's store, owned by the screen, set up from its node (which
    // may be null), made by makeStore: nullptr, once it has warned, when the
    // database cannot be used.
    virtual BaseDAO *makeDao(const Node *own) = 0;
    // A store of the screen over the node's resource (its table's name when
    // the node has none), in list mode, then set up by setUp.
    template<typename Store, typename SetUp>
    Store *makeStore(const Node *own, SetUp &&setUp)
    {
        return ScreenStore::open<Store>(this, own ? own->resource() : QString(),
                                        [&setUp](Store &store) {
                                            store.setMode(Store::LIST_MODE);
                                            setUp(store);
                                        });
    }
    template<typename Store>
    Store *makeStore(const Node *own)
    {
        return makeStore<Store>(own, [](Store &) {});
    }
    // The skin of the list form; empty keeps the plain list skin.
    virtual QString listSkinClass() const { return QString(); }
    // The skin of the pager form, for a screen that has one (DETAIL_SKIN or
    // its own); empty, the default, keeps a node with an id in the list form.
    virtual QString detailSkinClass() const { return QString(); }

    void componentComplete() override;
    void init() override;
    void add() override;
    void sync() override;
    void viewActivate() override;
    void viewRemoving() override;

private:
    BaseDAO *m_dao = nullptr;
    const QString m_syncCompleteEvent;
    int m_syncRefreshTime;
    const int m_syncRefreshTimeDebug;
    QMetaObject::Connection m_daoConnection;
};
