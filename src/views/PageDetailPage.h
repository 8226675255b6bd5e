#pragma once

#include "database/DAOEvent.h"
#include "views/DetailPage.h"
#include "views/ScreenStore.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

class BlockDAO;
class LabelDAO;
class PageDAO;

// One content page, read by id or by name: its blocks joined into the body
// and its first label as a related-news row that lists the label's posts.
// The record syncs on every activation; its completion syncs the blocks and
// the labels.
class PageDetailPage : public DetailPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString RELATED_NEWS = QStringLiteral("Related News");
    static inline const QString RELATED_RESOURCE_PREFIX = QStringLiteral("posts-labels-");

    explicit PageDetailPage(QQuickItem *parent = nullptr);

    PageDAO *dao() const { return m_dao; }
    BlockDAO *blockDAO() const { return m_blockDAO; }
    LabelDAO *labelDAO() const { return m_labelDAO; }

    QVariantList find() override;

    // The page record's store as the page screens make it from their node:
    // the node's resource ("pages" when none), record mode, looked up by the
    // node's name and then set to its id, each when present. nullptr, after
    // a warning, without a usable content database.
    static PageDAO *recordDAO(const Node *node, QObject *screen);
    // A store of the page's blocks or labels, listed by the page's id.
    template<typename Store>
    static Store *placementDAO(const QString &pageId, QObject *screen)
    {
        return ScreenStore::open<Store>(screen, QString(), [&pageId](Store &dao) {
            dao.setMode(Store::LIST_BY_PAGE_MODE);
            dao.setPageId(pageId);
        });
    }
    // The page's id as its record store holds it, or an empty text.
    static QString pageIdOf(const PageDAO *dao);
    // The body made of a page's blocks, in order: each present title in
    // bold, each present content, with a double break between two parts.
    static QString joinBlocks(const QVariantList &blocks);

protected:
    void init() override;
    void add() override;
    void contentLoad() override;
    void sync() override;
    void syncComplete(const DAOEvent &event) override;
    void viewRemoving() override;

    void blockContentLoad();
    void blockSyncComplete(const DAOEvent &event);
    void labelContentLoad();
    void labelSyncComplete(const DAOEvent &event);

private:
    void listen(bool on);

    PageDAO *m_dao = nullptr;
    BlockDAO *m_blockDAO = nullptr;
    QVariantMap m_blockDAORecord;
    LabelDAO *m_labelDAO = nullptr;
    QVariantMap m_labelDAORecord;
    QString m_syncCompleteEvent = DAOEvent::PAGES_SYNC_COMPLETE;
    QString m_blockSyncCompleteEvent = DAOEvent::BLOCKS_SYNC_COMPLETE;
    QString m_labelSyncCompleteEvent = DAOEvent::LABELS_SYNC_COMPLETE;
    QList<QMetaObject::Connection> m_connections;
};
