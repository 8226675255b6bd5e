#include "Wendrel.h"

#include "components/PageActionBar.h"
#include "components/TypedButton.h"
#include "core/AppContext.h"
#include "core/AppSize.h"
#include "database/Database.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "platform/NextFrame.h"
#include "utils/AppUtil.h"
#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/Logging.h"

#include <QColor>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QWindow>

#include <exception>

Wendrel::Wendrel(QObject *parent) : QObject(parent)
{
    AppSize *const size = AppSize::instance();
    connect(size, &AppSize::widthChanged, this, &Wendrel::widthChanged);
    connect(size, &AppSize::heightChanged, this, &Wendrel::heightChanged);
    listenForKeys();
}

Wendrel *Wendrel::instance()
{
    static Wendrel *app = new Wendrel;
    return app;
}

Wendrel *Wendrel::create(QQmlEngine *, QJSEngine *)
{
    Wendrel *app = instance();
    // The object outlives every engine; QML must never delete it.
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    return app;
}

QVariantMap Wendrel::config() const
{
    return AppContext::instance()->config();
}

QString Wendrel::configText(const QString &key) const
{
    return AppContext::instance()->configText(key);
}

Database *Wendrel::db() const
{
    return AppContext::instance()->db();
}

QVariant Wendrel::style(const QString &name) const
{
    return AppContext::instance()->style(name);
}

qreal Wendrel::width() const
{
    return AppSize::instance()->width();
}

qreal Wendrel::height() const
{
    return AppSize::instance()->height();
}

void Wendrel::setWidth(qreal width)
{
    AppSize::instance()->setWidth(width);
}

void Wendrel::setHeight(qreal height)
{
    AppSize::instance()->setHeight(height);
}

void Wendrel::setMenuEnabled(bool enabled)
{
    if (m_menuEnabled == enabled)
        return;
    m_menuEnabled = enabled;
    setState();
    emit menuEnabledChanged();
}

void Wendrel::menuToggle()
{
    setMenuEnabled(!m_menuEnabled);
}

void Wendrel::setState()
{
    const QString next = m_menuEnabled ? STATE_MENU_ENABLED : STATE_NORMAL;
    if (m_state == next)
        return;
    const QString former = m_state;
    emit stateChanging(former, next);
    m_state = next;
    emit stateChanged();
}

MenuNavigator *Wendrel::menuNavigator() const
{
    return static_cast<MenuNavigator *>(m_menuNavigator.data());
}

PageNavigator *Wendrel::pageNavigator() const
{
    return static_cast<PageNavigator *>(m_pageNavigator.data());
}

QQuickItem *Wendrel::pageNavigatorClickMask() const
{
    return static_cast<QQuickItem *>(m_clickMask.data());
}

QQuickItem *Wendrel::pageNavigatorShadowGroup() const
{
    return static_cast<QQuickItem *>(m_shadowGroup.data());
}

void Wendrel::setShell(MenuNavigator *menuNavigator, QQuickItem *shadowGroup,
                       PageNavigator *pageNavigator, QQuickItem *clickMask)
{
    m_menuNavigator = menuNavigator;
    m_shadowGroup = shadowGroup;
    m_pageNavigator = pageNavigator;
    m_clickMask = clickMask;
    emit shellChanged();
    // The styles are set before start-up runs.
    m_gutterWidth = LayoutUtil::gutterWidth();
    if (DeviceUtil::isHighRes())
        m_styleName = QStringLiteral("highRes");
    else if (DeviceUtil::isTablet())
        m_styleName = QStringLiteral("tablet");
    else
        m_styleName.clear();
    emit stylesChanged();
    listenForKeys();
}

void Wendrel::initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    MenuNavigator *const menu = menuNavigator();
    PageNavigator *const pages = pageNavigator();
    QQuickItem *const clickMask = pageNavigatorClickMask();
    QQuickItem *const shadowGroup = pageNavigatorShadowGroup();

    // 1. The content database. Without it the reader still starts: its
    // screens show what little they hold and nothing is stored.
    try {
        db()->init(DB_FILE_PATH, DB_SOURCE_FILE_PATH, AppUtil::version());
        m_databaseOpen = true;
    } catch (const std::exception &e) {
        m_databaseOpen = false;
        qCWarning(lcShell).noquote() << QStringLiteral("The content database cannot be opened: %1")
                                            .arg(QString::fromUtf8(e.what()));
    }

    // 2. The menu tree and the first screen of each stack. A record whose
    // page name is outside the table has no class and opens nothing. The
    // drawer starts closed: its first screen is made once the window's first
    // frame is out, so that frame comes sooner.
    menuLoad();
    auto giveFirstView = [](auto *navigator, Node *node, bool makeView) {
        if (!navigator || !node || node->pageClass().isNull())
            return;
        try {
            navigator->setFirstViewData(QVariant::fromValue(node));
            if (makeView)
                navigator->setFirstView(node->pageClass().name());
        } catch (const std::exception &e) {
            qCWarning(lcShell).noquote() << QStringLiteral("The first screen %1 failed: %2")
                                                .arg(node->pageName(), QString::fromUtf8(e.what()));
        }
    };
    giveFirstView(menu, m_rootMenu, false);
    NextFrame::after(
        menu, this,
        [giveFirstView, menu = QPointer<MenuNavigator>(menu), root = QPointer<Node>(m_rootMenu)] {
            giveFirstView(menu.data(), root.data(), true);
        });
    Node *home =
        m_rootMenu->children() ? Node::fromVariant(m_rootMenu->children()->get(0)) : nullptr;
    giveFirstView(pages, home, true);

    // 3. The drawer starts closed.
    setState();

    // 4. Both stacks take the application's size; nothing resizes them later.
    const QSizeF size(width(), height());
    if (menu)
        menu->setSize(size);
    if (pages)
        pages->setSize(size);

    // 5. The click mask covers what the open drawer leaves of the page stack.
    if (clickMask) {
        clickMask->setPosition(QPointF(m_gutterWidth, 0));
        clickMask->setSize(QSizeF(width() - m_gutterWidth, height()));
    }

    // 6. The shadow runs along the page stack's left edge.
    if (shadowGroup) {
        shadowGroup->setPosition(QPointF(m_gutterWidth - 5, 0));
        shadowGroup->setSize(QSizeF(width() - m_gutterWidth + 5, height()));
        for (QQuickItem *rect : shadowGroup->childItems()) {
            if (rect->metaObject()->indexOfProperty("radius") >= 0)
                rect->setProperty("radius", LayoutUtil::radiusSize());
        }
    }

    // 7. The drawer's title and subtitle.
    if (menu) {
        const QString title = configText(QStringLiteral("menuNavigatorTitle"));
        const QString subtitle = configText(QStringLiteral("menuNavigatorSubtitle"));
        if (!title.isEmpty())
            menu->setTitle(title);
        if (!subtitle.isEmpty())
            menu->setSubtitle(subtitle);
    }

    // 8. The action bar's navigation button opens and closes the drawer.
    if (pages && pages->pageActionBar() && pages->pageActionBar()->navButton()) {
        connect(pages->pageActionBar()->navButton(), &TypedButton::clicked, this,
                &Wendrel::menuToggle, Qt::UniqueConnection);
    }
}

void Wendrel::menuLoad()
{
    if (m_rootMenu)
        return;
    m_rootMenu = buildMenu(this);
    emit rootMenuChanged();
}

Node *Wendrel::buildMenu(QObject *owner) const
{
    using Record = QVariantMap;
    Node *root = new Node(Record{{QStringLiteral("pageName"), QStringLiteral("MenuListPage")},
                                 {QStringLiteral("metaType"), QStringLiteral("root")}},
                          owner);
    // Every record of the tree lives as long as its root.
    auto menuNode = [root](const QVariantMap &init) { return new Node(init, root); };

    const AppContext *const context = AppContext::instance();
    auto types = [context](std::initializer_list<int> numbers) {
        QStringList ids;
        for (int n : numbers)
            ids << context->contentType(n);
        return ids.join(QLatin1Char(','));
    };
    auto section = [&menuNode](const QString &title, const QString &icon) {
        return menuNode({{QStringLiteral("title"), title},
                         {QStringLiteral("icon"), icon},
                         {QStringLiteral("metaType"), QStringLiteral("section")}});
    };
    auto posts = [context, &menuNode](const QString &title, const QString &resource, int type,
                                      bool ownPageTitle = false) {
        Record init{{QStringLiteral("title"), title},
                    {QStringLiteral("pageName"), QStringLiteral("PostListPage")},
                    {QStringLiteral("resource"), resource},
                    {QStringLiteral("typeId"), context->contentType(type)}};
        if (ownPageTitle)
            init.insert(QStringLiteral("pageTitle"), title);
        return menuNode(init);
    };
    auto entry = [&menuNode](const QString &title, const QString &pageName, Record more = {}) {
        more.insert(QStringLiteral("title"), title);
        more.insert(QStringLiteral("pageName"), pageName);
        return menuNode(more);
    };

    // Home, both the drawer's first entry and the page stack's first screen.
    Node *home = menuNode(
        {{QStringLiteral("title"), QStringLiteral("Home")},
         {QStringLiteral("pageName"), QStringLiteral("StartPage")},
         {QStringLiteral("icon"), QStringLiteral("home")},
         {QStringLiteral("pageTitle"), QString(QLatin1String(""))},
         {QStringLiteral("featuredTypeId"), types({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
         {QStringLiteral("typeId"), types({1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13})}});
    Node *kesh = section(QStringLiteral("The Kesh"), QStringLiteral("people"));
    Node *news = section(QStringLiteral("News"), QStringLiteral("news"));
    Node *floor = section(QStringLiteral("Valdren Floor"), QStringLiteral("policies"));
    Node *social = section(QStringLiteral("Social"), QStringLiteral("social"));
    Node *myItems = section(QStringLiteral("My Items"), QStringLiteral("mgmt"));
    Node *mgmt = section(QStringLiteral("MGMT"), QStringLiteral("mgmt"));
    mgmt->setParams({{QStringLiteral("displayMeta"), true}});

    // The two records that are built and attached nowhere.
    menuNode({{QStringLiteral("metaType"), QStringLiteral("buttonDrawer")}});
    menuNode({{QStringLiteral("title"), QStringLiteral("Twitter")},
              {QStringLiteral("pageName"), QStringLiteral("TweetListPage")},
              {QStringLiteral("screenName"), configText(QStringLiteral("twitterScreenName"))}});

    root->addChild(home);
    for (Node *s : {kesh, news, floor, social, myItems})
        root->addChild(s);
    if (DeviceUtil::isDebug())
        root->addChild(mgmt);

    kesh->addChild(entry(QStringLiteral("About"), QStringLiteral("PageDetailPage"),
                         {{QStringLiteral("name"), QStringLiteral("about")}}));
    kesh->addChild(posts(QStringLiteral("From the Leader"), QStringLiteral("posts-blog"), 1, true));
    kesh->addChild(
        posts(QStringLiteral("From the Conference"), QStringLiteral("posts-our-view"), 9, true));

    news->addChild(posts(QStringLiteral("In the News"), QStringLiteral("posts-in-the-news"), 3));
    news->addChild(
        posts(QStringLiteral("Press Releases"), QStringLiteral("posts-press-releases"), 10));
    Node *dravonis = entry(QStringLiteral("Dravonis: Three Years of Broken Promises"),
                           QStringLiteral("NodeListPage"));
    news->addChild(dravonis);
    dravonis->addChild(posts(QStringLiteral("Broken Promises"),
                             QStringLiteral("posts-dravonis-year-three-broken-promises"), 5, true));
    dravonis->addChild(posts(QStringLiteral("Multimedia"),
                             QStringLiteral("posts-dravonis-year-three-multimedia"), 7, true));
    dravonis->addChild(posts(QStringLiteral("Press Releases"),
                             QStringLiteral("posts-dravonis-year-three-press-releases"), 8, true));
    dravonis->addChild(posts(QStringLiteral("In the News"),
                             QStringLiteral("posts-dravonis-year-three-in-the-news"), 6, true));

    floor->addChild(
        posts(QStringLiteral("Floor Updates"), QStringLiteral("posts-floor-updates"), 2));
    floor->addChild(
        posts(QStringLiteral("Valdren Calendar"), QStringLiteral("posts-valdren-calendar"), 11));

    social->addChild(entry(QStringLiteral("Facebook"), QStringLiteral("WebPage"),
                           {{QStringLiteral("url"), configText(QStringLiteral("facebookUrl"))}}));
    social->addChild(entry(QStringLiteral("Twitter"), QStringLiteral("WebPage"),
                           {{QStringLiteral("url"), configText(QStringLiteral("twitterUrl"))}}));
    social->addChild(
        menuNode({{QStringLiteral("pageName"), QStringLiteral("YouTubeVideoListPage")},
                  {QStringLiteral("pageTitle"), QStringLiteral("YouTube")},
                  {QStringLiteral("userName"), configText(QStringLiteral("youTubeUserName"))},
                  {QStringLiteral("uploads"), true}}));
    social->addChild(posts(QStringLiteral("Videos"), QStringLiteral("posts-youtube"), 12));
    social->addChild(
        entry(QStringLiteral("Photo Gallery"), QStringLiteral("GalleryListPage"),
              {{QStringLiteral("resource"), QStringLiteral("pages-galleries")},
               {QStringLiteral("parentId"), context->setting(QStringLiteral("galleriesParentId"))},
               {QStringLiteral("includeSelf"), true}}));

    myItems->addChild(entry(QStringLiteral("Bookmarks"), QStringLiteral("BookmarkListPage"),
                            {{QStringLiteral("icon"), QStringLiteral("bookmark")}}));

    mgmt->addChild(entry(QStringLiteral("Types"), QStringLiteral("TypeListPage")));
    mgmt->addChild(entry(QStringLiteral("Blocks"), QStringLiteral("BlockListPage")));
    mgmt->addChild(entry(QStringLiteral("Images"), QStringLiteral("ImageListPage")));
    mgmt->addChild(entry(QStringLiteral("Labels"), QStringLiteral("LabelListPage")));
    mgmt->addChild(entry(QStringLiteral("Pages"), QStringLiteral("PageListPage")));
    mgmt->addChild(entry(QStringLiteral("Posts"), QStringLiteral("PostListPage")));
    return root;
}

bool Wendrel::isBackKey(int key)
{
    return key == Qt::Key_Back || key == Qt::Key_Escape || key == Qt::Key_Backspace;
}

bool Wendrel::isMenuKey(int key)
{
    return key == Qt::Key_Menu || key == Qt::Key_F2;
}

bool Wendrel::keyDown(int key)
{
    if (isBackKey(key)) {
        if (PageNavigator *pages = pageNavigator())
            pages->back();
        else
            menuToggle();
        return true;
    }
    if (isMenuKey(key)) {
        menuToggle();
        return true;
    }
    return false;
}

void Wendrel::listenForKeys()
{
    if (m_listeningForKeys || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_listeningForKeys = true;
}

bool Wendrel::takesText(QObject *focus)
{
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

bool Wendrel::eventFilter(QObject *watched, QEvent *event)
{
    // A key press reaches the window first and is then handed on to its
    // items; the window's turn is the one the application answers.
    auto *window = qobject_cast<QWindow *>(watched);
    if (event->type() == QEvent::KeyPress && window && m_initialized) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A focused text field keeps Backspace for its own editing.
        if (key->key() == Qt::Key_Backspace && takesText(window->focusObject()))
            return QObject::eventFilter(watched, event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (keyDown(key->key())) {
                event->accept();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
