#include "views/Page.h"

#include "Wendrel.h"
#include "components/PageActionBar.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "database/BaseDAO.h"
#include "database/DAOEvent.h"
#include "events/LinkEvent.h"
#include "events/TypedButtonEvent.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"

#include <QTimer>

#include <algorithm>

Page::Page(QQuickItem *parent) : View(parent), m_app(Wendrel::instance())
{
    addHandler(Add, this, [this](View *) { add(); });
    addHandler(CreationComplete, this, [this](View *) { createComplete(); });
    addHandler(Initialize, this, [this](View *) { init(); });
}

MenuNavigator *Page::menuNavigator() const
{
    return m_menuNavigator;
}
PageNavigator *Page::pageNavigator() const
{
    return m_pageNavigator;
}
PageActionBar *Page::pageActionBar() const
{
    return m_pageActionBar;
}
TypedButton *Page::actionButton() const
{
    return m_actionButton;
}
TypedButton *Page::navButton() const
{
    return m_navButton;
}
SharingPanel *Page::sharingPanel() const
{
    return m_sharingPanel;
}

Page::~Page()
{
    syncTimerDestroy();
    listenToActionButton(false);
    listenToStores(false);
}

QList<SkinnableComponent::SkinPart> Page::skinParts() const
{
    return View::skinParts() << SkinPart{QStringLiteral("contentGroup"), false};
}

Node *Page::node() const
{
    return Node::fromVariant(data());
}

void Page::setContentGroup(QQuickItem *group)
{
    if (m_contentGroup == group)
        return;
    m_contentGroup = group;
    emit contentGroupChanged();
}

void Page::fill() { }

QVariantList Page::find()
{
    Node *own = node();
    if (!own)
        return {};
    if (own->children() && own->children()->count() > 0)
        return own->children()->rows();
    if (own->collection())
        return own->collection()->rows();
    return {};
}

void Page::listChange(const QVariant &selectedRow)
{
    if (!selectedRow.isValid() || selectedRow.isNull())
        return;
    nav(nodeFromRow(selectedRow));
}

void Page::nav(const QVariant &node, const QString &mode)
{
    nav(Node::fromVariant(node), mode);
}

void Page::nav(Node *node, const QString &mode)
{
    if (!node)
        return;
    navNodePrep(node);
    PageNavigator *navigator = m_pageNavigator ? m_pageNavigator.data() : m_app->pageNavigator();
    if (navigator)
        navigator->nav(node, mode);
    // A node that opened nothing is left to no one.
    if (!node->parent())
        node->deleteLater();
}

void Page::navNodePrep(Node *next)
{
    if (!next)
        return;
    Node *own = node();
    if (next->pageName().isEmpty() && !m_navPageName.isEmpty())
        next->setPageName(m_navPageName);
    if (!own)
        return;
    if (next->icon().isEmpty())
        next->setIcon(own->icon());
    if (next->resource().isEmpty())
        next->setResource(own->resource());
}

Node *Page::nodeFromRow(const QVariant &row)
{
    if (Node *source = Node::fromVariant(row)) {
        // A navigation record: its fields as the stored form gives them, its
        // child list and collection by reference, its bag at the top level.
        QVariantMap init = source->toRecord();
        init.remove(QStringLiteral("params"));
        init.remove(QStringLiteral("children"));
        init.remove(QStringLiteral("collection"));
        if (source->children())
            init.insert(QStringLiteral("children"), QVariant::fromValue(source->children()));
        if (source->collection())
            init.insert(QStringLiteral("collection"), QVariant::fromValue(source->collection()));
        if (!source->pageClass().isNull())
            init.insert(QStringLiteral("pageClass"), QVariant::fromValue(source->pageClass()));
        const QVariantMap params = source->params();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            init.insert(it.key(), it.value());
        return new Node(init);
    }
    return new Node(row.toMap());
}

bool Page::event(QEvent *e)
{
    if (m_listeningForLinks) {
        if (const LinkEvent *link = LinkEvent::from(e)) {
            e->accept();
            textLinkClick(link->text());
            return true;
        }
    }
    return View::event(e);
}

void Page::add()
{
    addHandler(Remove, this, [this](View *) { remove(); });
    addHandler(Removing, this, [this](View *) { viewRemoving(); });
    addHandler(Activate, this, [this](View *) { viewActivate(); });
    addHandler(Deactivate, this, [this](View *) { viewDeactivate(); });
    if (m_isPage) {
        m_listeningForLinks = true;
        listenToActionButton(true);
    }
    listenToStores(true);
}

void Page::createComplete()
{
    fill();
}

void Page::init()
{
    m_menuNavigator = m_app->menuNavigator();
    m_pageNavigator = m_app->pageNavigator();
    ViewNavigator *own = navigator();
    m_isMenu = own && own == static_cast<ViewNavigator *>(m_menuNavigator.data());
    m_isPage = own && own == static_cast<ViewNavigator *>(m_pageNavigator.data());
    if (m_isPage) {
        m_pageActionBar = m_pageNavigator->pageActionBar();
        m_actionButton = m_pageActionBar ? m_pageActionBar->actionButton() : nullptr;
        m_navButton = m_pageActionBar ? m_pageActionBar->navButton() : nullptr;
        m_sharingPanel = m_pageNavigator->sharingPanel();
        if (Node *own = node())
            m_navPageName = own->pageName();
    }
}

void Page::remove()
{
    if (destructionPolicy() == POLICY_AUTO)
        removeHandlers(Add, this);
    for (ViewEvent e : {CreationComplete, Initialize, Remove, Activate, Deactivate, Removing})
        removeHandlers(e, this);
}

void Page::viewActivate() { }

void Page::viewDeactivate() { }

void Page::viewRemoving()
{
    m_listeningForLinks = false;
    syncTimerDestroy();
    if (m_isPage)
        listenToActionButton(false);
    listenToStores(false);
}

void Page::refresh()
{
    syncStart();
}

void Page::share()
{
    if (!m_sharingPanel)
        return;
    Node *own = node();
    if (m_sharingPanel->url().isEmpty() && own && !own->url().isEmpty())
        m_sharingPanel->setUrl(own->url());
    if (!m_sharingPanel->url().isEmpty())
        m_sharingPanel->setEnabled(!m_sharingPanel->isEnabled());
}

void Page::sync()
{
    // Stores made since the screen was added count too.
    if (m_listeningToStores)
        listenToStores(true);
    if (m_actionButton)
        m_actionButton->setBusy(true);
}

void Page::syncStart()
{
    sync();
    if (m_actionButton && !isSyncing())
        m_actionButton->setBusy(false);
}

void Page::syncComplete(const DAOEvent &event)
{
    if (m_actionButton)
        m_actionButton->setBusy(false);
    if (event.result().rowsCreated != 0)
        fill();
}

void Page::syncFailed(const DAOEvent &)
{
    if (m_actionButton)
        m_actionButton->setBusy(false);
}

bool Page::isSyncing() const
{
    const QList<BaseDAO *> stores = findChildren<BaseDAO *>(Qt::FindDirectChildrenOnly);
    return std::any_of(stores.cbegin(), stores.cend(),
                       [](const BaseDAO *store) { return store->isSyncing(); });
}

void Page::textLinkClick(const QString &link)
{
    nav(new Node({{QStringLiteral("pageName"), QStringLiteral("WebPage")},
                  {QStringLiteral("icon"), QStringLiteral("web")},
                  {QStringLiteral("url"), link}}));
}

QMetaObject::Connection Page::listenFor(BaseDAO *store, const QString &type,
                                        std::function<void(const DAOEvent &)> handler)
{
    if (!store)
        return {};
    return connect(store, &BaseDAO::daoEvent, this,
                   [type, handler = std::move(handler)](const DAOEvent &event) {
                       if (event.type() == type)
                           handler(event);
                   });
}

void Page::syncTimerCreate(int ms)
{
    syncTimerDestroy();
    m_syncTimer = new QTimer(this);
    m_syncTimer->setObjectName(SYNC_TIMER);
    m_syncTimer->setSingleShot(true);
    m_syncTimer->setTimerType(Qt::PreciseTimer);
    m_syncTimer->setInterval(ms);
    connect(m_syncTimer, &QTimer::timeout, this, &Page::syncTimerComplete);
    m_syncTimer->start();
}

void Page::syncTimerDestroy()
{
    if (!m_syncTimer)
        return;
    QTimer *timer = m_syncTimer;
    m_syncTimer = nullptr;
    timer->disconnect(this);
    timer->stop();
    timer->deleteLater();
}

void Page::syncTimerComplete()
{
    syncTimerDestroy();
    syncStart();
}

void Page::listenToActionButton(bool listen)
{
    if (m_actionButtonConnection)
        disconnect(m_actionButtonConnection);
    m_actionButtonConnection = {};
    if (!listen || !m_actionButton)
        return;
    m_actionButtonConnection =
        connect(m_actionButton, &TypedButton::typedEvent, this, [this](const QString &type) {
            if (type == TypedButtonEvent::REFRESH)
                refresh();
            else if (type == TypedButtonEvent::SHARE)
                share();
        });
}

void Page::listenToStores(bool listen)
{
    m_listeningToStores = listen;
    if (!listen) {
        for (const QMetaObject::Connection &connection : std::as_const(m_storeConnections))
            disconnect(connection);
        m_storeConnections.clear();
        m_heardStores.clear();
        return;
    }
    // Each store is connected once while the screen is shown.
    for (BaseDAO *store : findChildren<BaseDAO *>(Qt::FindDirectChildrenOnly)) {
        if (m_heardStores.contains(store))
            continue;
        m_heardStores << store;
        m_storeConnections << connect(store, &BaseDAO::daoEvent, this,
                                      [this, store](const DAOEvent &event) {
                                          if (event.type() == store->syncFailedEventType())
                                              syncFailed(event);
                                      });
    }
}
