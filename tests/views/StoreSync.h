#pragma once

#include "database/BaseDAO.h"
#include "database/DAOEvent.h"
#include "views/StoreListPage.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Fires a store screen's pending sync timer and waits for the store's sync
// completion; false when no sync was pending or none completed.
inline bool syncNow(StoreListPage *page)
{
    QTimer *timer = page ? page->syncTimer() : nullptr;
    if (!timer)
        return false;
    QSignalSpy spy(page->dao(), &BaseDAO::daoEvent);
    QMetaObject::invokeMethod(timer, "timeout");
    return QTest::qWaitFor([&spy, page] {
        for (const QList<QVariant> &args : std::as_const(spy)) {
            if (args.first().value<DAOEvent>().type() == page->syncCompleteEvent())
                return true;
        }
        return false;
    });
}
