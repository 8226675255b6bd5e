#pragma once

#include "database/DAOEvent.h"
#include "views/ListPage.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

class PostDAO;

// The posts of one content type, feature or label, newest first; a chosen
// row opens the post, which carries this list's titles and sync resource.
class PostListPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Minutes after which the list is due again, and the same in a debug run.
    static constexpr int SYNC_REFRESH_TIME = 10;
    static constexpr int SYNC_REFRESH_TIME_DEBUG = 99;

    explicit PostListPage(QQuickItem *parent = nullptr);

    PostDAO *dao() const { return m_dao; }
    int syncRefreshTime() const { return m_syncRefreshTime; }

    QVariantList find() override;
    void navNodePrep(Node *next) override;

protected:
    void componentComplete() override;
    void init() override;
    void add() override;
    void sync() override;
    void viewActivate() override;
    void viewRemoving() override;

private:
    PostDAO *m_dao = nullptr;
    QString m_syncCompleteEvent = DAOEvent::POSTS_SYNC_COMPLETE;
    int m_syncRefreshTime = SYNC_REFRESH_TIME;
    QMetaObject::Connection m_daoConnection;
};
