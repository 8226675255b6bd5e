#pragma once

#include "platform/Skin.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class RowCollection;

// The home screen skin's rules: the rewrite that makes a chosen carousel or
// recent row open the post detail screen, and the recent list's height,
// which follows its rows only while the home screen is on display.
class StartPageSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        qreal listMinHeight READ listMinHeight WRITE setListMinHeight NOTIFY listHeightChanged)
    Q_PROPERTY(qreal listHeight READ listHeight NOTIFY listHeightChanged)
    Q_PROPERTY(bool placeboShown READ placeboShown NOTIFY listHeightChanged)
    Q_PROPERTY(bool heightFollows READ heightFollows NOTIFY heightFollowsChanged)

public:
    static inline const QString FEATURED_TITLE = QStringLiteral("Featured");
    static inline const QString RECENT_TITLE = QStringLiteral("Recent Items");
    static inline const QString DETAIL_PAGE = QStringLiteral("PostDetailPage");

    explicit StartPageSkinBase(QQuickItem *parent = nullptr);

    // row with the fields that open the post detail screen written into it.
    static QVariantMap rewriteRow(QVariantMap row, bool featured, const QVariantMap &hostParams,
                                  int limit, const QString &mode);

    qreal listMinHeight() const { return m_listMinHeight; }
    void setListMinHeight(qreal height);
    qreal listHeight() const { return m_listHeight; }
    bool placeboShown() const { return m_placeboShown; }
    bool heightFollows() const { return m_heightFollows; }

    // The row at index of rows was chosen: rewritten in place, then handed
    // to the screen.
    Q_INVOKABLE void listChange(RowCollection *rows, int index, bool featured);
    // A property of the recent list changed.
    Q_INVOKABLE void listPropertyChange(const QString &property, qreal contentHeight);

signals:
    void listHeightChanged();
    void heightFollowsChanged();

private:
    void attachHost();
    void setHeightFollows(bool on);

    qreal m_listMinHeight = 0;
    qreal m_listHeight = 0;
    bool m_placeboShown = true;
    bool m_heightFollows = false;
    QMetaObject::Connection m_activated;
    QMetaObject::Connection m_removing;
};
