#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class BaseDAO;
class YouTubeVideoDAO;

// A YouTube user's uploads, the videos of one playlist, or every stored
// video, newest published first. A tap plays the video: on iOS in the web
// screen on the video site's mobile watch page, elsewhere with the operating
// system's player, leaving the list without a chosen row.
class YouTubeVideoListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 10;
    // Videos per request in a debug run.
    static constexpr int SYNC_COUNT_DEBUG = 25;

    explicit YouTubeVideoListPage(QQuickItem *parent = nullptr);

    YouTubeVideoDAO *dao() const;

    // The mobile watch page and the player address of a video id, the id
    // percent-encoded; empty for an id that names nothing.
    static QString watchPageUrl(const QVariant &id);
    static QString playerUrl(const QVariant &id);
    // The chosen row as the web screen's record on the mobile watch page
    // (page name "WebPage", url); invalid for a row whose id names nothing.
    static QVariant watchRow(const QVariant &row);
    // A non-zero limit in the node's "dao" parameter caps the store.
    static void applyLimit(BaseDAO *dao, const Node *node);

    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;
    void navNodePrep(Node *next) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
};
