#pragma once

#include "platform/PropertyWatch.h"
#include "platform/Skin.h"

#include <QMetaObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Node;
class Page;
class QTimer;
class RowCollection;
Q_MOC_INCLUDE("core/RowCollection.h")

// The article pager's rules, beside drawing: the screen's records side by
// side, one per page of the skin's width; the opened record at once in a
// one-page preview; the page in view from the horizontal scroll position;
// Share on the record in view; the content mask and the overlay travelling
// with a pull past either end; and the deselect timer its subclasses use.
//
// The host's own Share handler runs first: the skin subscribes to the action
// button on each addition of the host, after the host's add has subscribed.
class DetailListPageSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *listCollection READ listCollection WRITE setListCollection NOTIFY
                   partsChanged)
    Q_PROPERTY(QQuickItem *listPreview READ listPreview WRITE setListPreview NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *listCollectionPreview READ listCollectionPreview WRITE
                   setListCollectionPreview NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *contentMask READ contentMask WRITE setContentMask NOTIFY partsChanged)
    Q_PROPERTY(
        QQuickItem *interfaceGroup READ interfaceGroup WRITE setInterfaceGroup NOTIFY partsChanged)
    Q_PROPERTY(int radius READ radius NOTIFY initialised)
    Q_PROPERTY(qreal overscroll READ overscroll NOTIFY overscrollChanged)
    Q_PROPERTY(int lastSelectedIndex READ lastSelectedIndex WRITE setLastSelectedIndex NOTIFY
                   lastSelectedIndexChanged)
    Q_PROPERTY(QUrl rendererSource READ rendererSelect CONSTANT)
    Q_PROPERTY(bool previewInFront READ previewInFront CONSTANT)

public:
    static inline const QString HORIZONTAL_SCROLL_POSITION =
        QStringLiteral("horizontalScrollPosition");
    static inline const QString SELECTED_TIMER = QStringLiteral("selectedTimer");
    static constexpr int SELECTED_DELAY = 5000;

    explicit DetailListPageSkinBase(QQuickItem *parent = nullptr);
    ~DetailListPageSkinBase() override;

    // The page in view at a horizontal scroll position: a page partly
    // scrolled in counts, kept within the first and the last of count.
    static int indexInView(qreal position, qreal viewportWidth, int count);
    // How far the mask and the overlay move at a scroll position: the pull
    // past the first page, or (negative) past the last, else 0.
    static qreal overscrollFor(qreal position, qreal contentWidth, qreal viewportWidth);
    // The address a record is shared by: url_share, else url, else none.
    static QString shareAddressOf(const QVariant &record);

    QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    RowCollection *listCollection() const { return m_listCollection; }
    void setListCollection(RowCollection *collection);
    QQuickItem *listPreview() const { return m_listPreview; }
    void setListPreview(QQuickItem *list);
    RowCollection *listCollectionPreview() const { return m_listCollectionPreview; }
    void setListCollectionPreview(RowCollection *collection);
    QQuickItem *contentMask() const { return m_contentMask; }
    void setContentMask(QQuickItem *mask);
    QQuickItem *interfaceGroup() const { return m_interfaceGroup; }
    void setInterfaceGroup(QQuickItem *group);

    int radius() const { return m_radius; }
    qreal overscroll() const { return m_overscroll; }
    int lastSelectedIndex() const { return m_lastSelectedIndex; }
    void setLastSelectedIndex(int index);

    // The list's horizontal scroll position (0 at the first page).
    qreal horizontalScrollPosition() const;
    void setHorizontalScrollPosition(qreal position);
    int selectedIndex() const;
    void setSelectedIndex(int index);

    Q_INVOKABLE int firstIndexInView() const;
    Q_INVOKABLE QVariant firstItemInView() const;
    // The first record whose id equals the host record's, else -1.
    Q_INVOKABLE int itemIdIndex() const;

    // A tap on the page at index of one of the two lists: the list selects it.
    Q_INVOKABLE void listTap(QQuickItem *owner, int index);

    // The renderer of both lists' pages.
    virtual QUrl rendererSelect() const;
    // Whether the preview lies over the pager list (the photo pager, which
    // hides it once it has jumped) or under it.
    virtual bool previewInFront() const { return false; }

    QTimer *selectedTimer() const { return m_selectedTimer; }
    void selectedTimerCreate(int ms = SELECTED_DELAY);
    void selectedTimerDestroy();

    bool answersShare() const { return bool(m_shareConnection); }
    bool followsViewport() const { return m_viewport.isWatching(); }
    bool followsListClick() const { return m_listClickFollowed; }

signals:
    void partsChanged();
    void initialised();
    void overscrollChanged();
    void lastSelectedIndexChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

    Page *host() const;
    Node *hostNode() const;

    // The hooks, in the order the host's events run them.
    virtual void viewActivate();
    virtual void checkForPreview() { }
    virtual void listValueCommit() { }
    virtual void listClick() { }
    virtual void viewportPropertyChange(const QString &property, qreal value);
    virtual void remove();
    virtual void share();

    void selectedTimerComplete();
    void setViewportFollowed(bool follow);
    void setListClickFollowed(bool follow) { m_listClickFollowed = follow; }

private slots:
    void scheduleValueCommit();
    void viewportScrolled();

private:
    void findParts();
    void initialise();
    void creationComplete();
    void followHost();
    void answerShare(bool answer);
    void displayUpdate();

    QPointer<QQuickItem> m_list;
    QPointer<RowCollection> m_listCollection;
    QPointer<QQuickItem> m_listPreview;
    QPointer<RowCollection> m_listCollectionPreview;
    QPointer<QQuickItem> m_contentMask;
    QPointer<QQuickItem> m_interfaceGroup;
    int m_radius = 0;
    qreal m_overscroll = 0;
    int m_lastSelectedIndex = -1;
    bool m_commitPending = false;
    bool m_listClickFollowed = false;
    QTimer *m_selectedTimer = nullptr;
    QMetaObject::Connection m_shareConnection;
    PropertyWatch m_viewport;
    PropertyWatch m_selection;
    QList<QMetaObject::Connection> m_hostConnections;
};
