#pragma once

#include "views/WebPage.h"

#include <QList>
#include <QMetaObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "database/DAOEvent.h"

class BlockDAO;
class PageDAO;

// One content page, read by id or by name, shown in the web view as HTML
// made of its blocks, joined as the page screen joins them. The record syncs
// on every activation; its completion syncs the blocks. The sharing address
// starts as the page record's own.
class PageDetailWebPage : public WebPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PageDetailWebPage(QQuickItem *parent = nullptr);

    PageDAO *dao() const { return m_dao; }
    BlockDAO *blockDAO() const { return m_blockDAO; }
    QVariantMap daoRecord() const { return m_daoRecord; }

    void fill() override;
    QVariantList find() override;

protected:
    void init() override;
    void add() override;
    void viewActivate() override;
    void viewRemoving() override;
    // The page comes anew from its sync, not from a reload.
    void refresh() override;
    void sync() override;
    void syncComplete(const DAOEvent &event) override;

    void blockFill();
    void blockSyncComplete(const DAOEvent &event);

private:
    void listen(bool on);

    PageDAO *m_dao = nullptr;
    QVariantMap m_daoRecord;
    BlockDAO *m_blockDAO = nullptr;
    QVariantMap m_blockDAORecord;
    QString m_syncCompleteEvent = DAOEvent::PAGES_SYNC_COMPLETE;
    QString m_blockSyncCompleteEvent = DAOEvent::BLOCKS_SYNC_COMPLETE;
    QList<QMetaObject::Connection> m_connections;
};
