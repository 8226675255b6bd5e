#pragma once

#include "platform/View.h"

#include <QMetaObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class BaseDAO;
class DAOEvent;
class MenuNavigator;
class Node;
class PageActionBar;
class PageNavigator;
class QTimer;
class SharingPanel;
class TypedButton;
class Wendrel;
Q_MOC_INCLUDE("Wendrel.h")
Q_MOC_INCLUDE("components/PageActionBar.h")
Q_MOC_INCLUDE("components/SharingPanel.h")
Q_MOC_INCLUDE("components/TypedButton.h")
Q_MOC_INCLUDE("models/Node.h")
Q_MOC_INCLUDE("navigators/MenuNavigator.h")
Q_MOC_INCLUDE("navigators/PageNavigator.h")

// The base of every screen. It finds both navigators through the
// application object and, in the page stack, the action bar, its buttons
// and the sharing panel; it fills itself when created, syncs on a one-shot
// timer or on Refresh, shares its item, opens tapped rich-text links in a
// web screen, and opens the next screen from a chosen row.
//
// Its lifecycle follows the view events, which the page navigator delivers
// in a fixed order (see PageNavigator). A subclass overrides the protected
// hooks and calls the base first.
//
// The data-access objects a screen owns (its direct children) are its
// stores: while the screen is shown, a failed sync of any of them ends the
// busy state, and a sync that sent no request ends it at once.
class Page : public View
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Wendrel *app READ app CONSTANT)
    Q_PROPERTY(Node *node READ node NOTIFY dataChanged)
    Q_PROPERTY(MenuNavigator *menuNavigator READ menuNavigator NOTIFY initialized)
    Q_PROPERTY(PageNavigator *pageNavigator READ pageNavigator NOTIFY initialized)
    Q_PROPERTY(PageActionBar *pageActionBar READ pageActionBar NOTIFY initialized)
    Q_PROPERTY(TypedButton *actionButton READ actionButton NOTIFY initialized)
    Q_PROPERTY(TypedButton *navButton READ navButton NOTIFY initialized)
    Q_PROPERTY(SharingPanel *sharingPanel READ sharingPanel NOTIFY initialized)
    Q_PROPERTY(bool isMenu READ isMenu NOTIFY initialized)
    Q_PROPERTY(bool isPage READ isPage NOTIFY initialized)
    Q_PROPERTY(
        QQuickItem *contentGroup READ contentGroup WRITE setContentGroup NOTIFY contentGroupChanged)

public:
    static constexpr int SYNC_DELAY = 3333;
    // Object name of the pending sync timer.
    static inline const QString SYNC_TIMER = QStringLiteral("syncTimer");

    explicit Page(QQuickItem *parent = nullptr);
    ~Page() override;

    QList<SkinPart> skinParts() const override;

    Wendrel *app() const { return m_app; }
    // The screen's navigation record, its data.
    Node *node() const;

    MenuNavigator *menuNavigator() const;
    PageNavigator *pageNavigator() const;
    PageActionBar *pageActionBar() const;
    TypedButton *actionButton() const;
    TypedButton *navButton() const;
    SharingPanel *sharingPanel() const;
    bool isMenu() const { return m_isMenu; }
    bool isPage() const { return m_isPage; }
    QQuickItem *contentGroup() const { return m_contentGroup; }
    void setContentGroup(QQuickItem *group);

    QString navPageName() const { return m_navPageName; }
    // The pending sync timer, or nullptr.
    QTimer *syncTimer() const { return m_syncTimer; }

    // Fills the screen from the local store; nothing in the base.
    virtual void fill();
    // The screen's rows: the node's children, else its collection, else none.
    virtual QVariantList find();

    // The selection handler the skins call with the chosen row (a record or
    // a navigation record): opens a new node made from it.
    Q_INVOKABLE virtual void listChange(const QVariant &selectedRow);
    // Completes node from this screen, then opens it on the page stack.
    void nav(Node *node, const QString &mode = QStringLiteral("push"));
    Q_INVOKABLE void nav(const QVariant &node, const QString &mode = QStringLiteral("push"));
    // Completes node in place, never overwriting: the page name (navPageName),
    // the icon and the resource (this screen's node's).
    virtual void navNodePrep(Node *node);

    // A node made from a chosen row: present fields copied, the parameter
    // keys merged from the row's top level (or from a node's bag).
    static Node *nodeFromRow(const QVariant &row);

signals:
    void contentGroupChanged();

protected:
    bool event(QEvent *e) override;

    // The view events, in the order the screens rely on.
    virtual void add();
    virtual void createComplete();
    virtual void init();
    virtual void remove();
    virtual void viewActivate();
    virtual void viewDeactivate();
    virtual void viewRemoving();

    virtual void refresh();
    virtual void share();
    // Marks the action button busy; a subclass then asks its store to sync.
    virtual void sync();
    // A store's sync-complete event: not busy, and filled again when rows
    // were created.
    virtual void syncComplete(const DAOEvent &event);
    // A store's sync-failed event: not busy; nothing is shown.
    virtual void syncFailed(const DAOEvent &event);
    // Whether a store of this screen still waits for an answer.
    virtual bool isSyncing() const;
    virtual void textLinkClick(const QString &link);

    // Runs handler with each of store's events of type, for as long as this
    // screen lives or until the connection is dropped.
    QMetaObject::Connection listenFor(BaseDAO *store, const QString &type,
                                      std::function<void(const DAOEvent &)> handler);

    void syncTimerCreate(int ms = SYNC_DELAY);
    void syncTimerDestroy();
    void syncTimerComplete();

    void setNavPageName(const QString &name) { m_navPageName = name; }

private:
    void listenToActionButton(bool listen);
    // On: hears the stores not heard yet, so stores made since the screen was
    // added count too. Off: hears none.
    void listenToStores(bool listen);
    // sync() on behalf of the user or the timer; busy only while a request
    // is out.
    void syncStart();

    Wendrel *const m_app;
    QPointer<MenuNavigator> m_menuNavigator;
    QPointer<PageNavigator> m_pageNavigator;
    QPointer<PageActionBar> m_pageActionBar;
    QPointer<TypedButton> m_actionButton;
    QPointer<TypedButton> m_navButton;
    QPointer<SharingPanel> m_sharingPanel;
    QPointer<QQuickItem> m_contentGroup;
    bool m_isMenu = false;
    bool m_isPage = false;
    bool m_listeningForLinks = false;
    QString m_navPageName;
    QTimer *m_syncTimer = nullptr;
    QMetaObject::Connection m_actionButtonConnection;
    bool m_listeningToStores = false;
    QList<QMetaObject::Connection> m_storeConnections;
    QList<QPointer<BaseDAO>> m_heardStores;
};
