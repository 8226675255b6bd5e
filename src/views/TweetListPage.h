#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class TweetDAO;

// One Twitter account's timeline, newest first, each tweet drawn by the tweet
// row. A tap only chooses the tweet, which then shows its links.
class TweetListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 4;
    static inline const QString RENDERER = QStringLiteral("renderers/TweetItemRenderer.qml");

    explicit TweetListPage(QQuickItem *parent = nullptr);

    TweetDAO *dao() const;

    // Hides the base's handler of the same name: nothing opens.
    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    void init() override;
};
