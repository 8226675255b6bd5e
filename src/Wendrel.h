#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;
class Database;
class MenuNavigator;
class Node;
class PageNavigator;
Q_MOC_INCLUDE("navigators/MenuNavigator.h")
Q_MOC_INCLUDE("navigators/PageNavigator.h")
Q_MOC_INCLUDE("models/Node.h")

// The application object: the one top-level component every part reaches
// without being handed it. It hands on the configuration record and the
// content database, which the core context (AppContext) owns, and owns the
// menu tree and the shell: the drawer stack, the page stack, the click mask
// and the drawer shadow that the window's QML makes and hands over with
// setShell(). Its state ("disabled", "normal", "menuEnabled") is a
// name the window's QML draws; the Back and Menu keys reach it through an
// event filter on the GUI application.
class Wendrel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap config READ config CONSTANT)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool menuEnabled READ menuEnabled WRITE setMenuEnabled NOTIFY menuEnabledChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)
    Q_PROPERTY(int gutterWidth READ gutterWidth NOTIFY stylesChanged)
    Q_PROPERTY(QString styleName READ styleName NOTIFY stylesChanged)
    Q_PROPERTY(Node *rootMenu READ rootMenu NOTIFY rootMenuChanged)
    Q_PROPERTY(MenuNavigator *menuNavigator READ menuNavigator NOTIFY shellChanged)
    Q_PROPERTY(PageNavigator *pageNavigator READ pageNavigator NOTIFY shellChanged)
    Q_PROPERTY(QQuickItem *pageNavigatorClickMask READ pageNavigatorClickMask NOTIFY shellChanged)
    Q_PROPERTY(
        QQuickItem *pageNavigatorShadowGroup READ pageNavigatorShadowGroup NOTIFY shellChanged)

public:
    static inline const QString DB_FILE_PATH = QStringLiteral("local.db");
    static inline const QString DB_SOURCE_FILE_PATH = QStringLiteral("assets/database/base.db");

    static inline const QString STATE_DISABLED = QStringLiteral("disabled");
    static inline const QString STATE_NORMAL = QStringLiteral("normal");
    static inline const QString STATE_MENU_ENABLED = QStringLiteral("menuEnabled");

    // The running application object, made on first use.
    static Wendrel *instance();
    static Wendrel *create(QQmlEngine *, QJSEngine *);

    // The configuration record, the content database and the styles are the
    // core context's (AppContext); these hand them on, to QML and as the
    // application object's own fields. C++ code reads them, and the build
    // settings, from AppContext.
    QVariantMap config() const;
    Q_INVOKABLE QString configText(const QString &key) const;
    Database *db() const;
    Q_INVOKABLE QVariant style(const QString &name) const;

    // The application's size is AppSize's; the window keeps it current.
    qreal width() const;
    qreal height() const;
    void setWidth(qreal width);
    void setHeight(qreal height);

    // "disabled" until start-up, then "normal" or "menuEnabled".
    QString state() const { return m_state; }
    bool menuEnabled() const { return m_menuEnabled; }
    // Changes the state first, with its notices, then sends menuEnabledChanged.
    void setMenuEnabled(bool enabled);
    // Opens the drawer when it is closed, closes it when it is open.
    Q_INVOKABLE void menuToggle();
    // Nothing sets it; the web screens watch it beside menuEnabled.
    bool isDragging() const { return false; }

    // The drawer width, and the style name of the device ("highRes",
    // "tablet", or empty on a phone); both set with the shell.
    int gutterWidth() const { return m_gutterWidth; }
    QString styleName() const { return m_styleName; }

    Node *rootMenu() const { return m_rootMenu; }
    MenuNavigator *menuNavigator() const;
    PageNavigator *pageNavigator() const;
    QQuickItem *pageNavigatorClickMask() const;
    QQuickItem *pageNavigatorShadowGroup() const;

    // The window's QML hands over the shell it made, bottom first; the
    // styles are set then.
    Q_INVOKABLE void setShell(MenuNavigator *menuNavigator, QQuickItem *shadowGroup,
                              PageNavigator *pageNavigator, QQuickItem *clickMask);
    // The start-up sequence, run once: open the content database, build the
    // menu tree and give both stacks their first screens, set the state,
    // size the stacks, place the click mask and the shadow, title the drawer,
    // and let the action bar's navigation button toggle the drawer. A content
    // database that cannot be opened is reported and left closed; the rest
    // still runs.
    Q_INVOKABLE void initialize();
    bool isInitialized() const { return m_initialized; }
    // Whether start-up opened the content database.
    bool isDatabaseOpen() const { return m_databaseOpen; }

    // Builds the menu tree under rootMenu(); the tree is built once.
    void menuLoad();
    // A new menu tree as menuLoad() builds it, owned by owner: Home and the
    // sections, MGMT only on a debug runtime, and the two records that are
    // attached nowhere (the drawer's button row and the tweet list) as
    // QObject children of the root.
    Node *buildMenu(QObject *owner) const;

    // The key events the application answers: the Back key (Escape and
    // Backspace on a desktop) pops the page stack or toggles the drawer on
    // its last screen; the Menu key (F2 on a desktop) toggles the drawer.
    // Answered keys go no further. Backspace stays with a focused item that
    // takes text input (see takesText).
    static bool isBackKey(int key);
    // Whether focus is an item that takes text input (an editable field).
    static bool takesText(QObject *focus);
    static bool isMenuKey(int key);
    bool keyDown(int key);

signals:
    void widthChanged();
    void heightChanged();
    void stateChanging(const QString &from, const QString &to);
    void stateChanged();
    void menuEnabledChanged();
    void isDraggingChanged();
    void stylesChanged();
    void rootMenuChanged();
    void shellChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Wendrel(QObject *parent = nullptr);

    void setState();
    void listenForKeys();

    QString m_state = STATE_DISABLED;
    bool m_menuEnabled = false;
    int m_gutterWidth = 0;
    QString m_styleName;
    bool m_initialized = false;
    bool m_databaseOpen = false;
    bool m_listeningForKeys = false;
    Node *m_rootMenu = nullptr;
    // Held untyped so that this header needs no Qt Quick type.
    QPointer<QObject> m_menuNavigator;
    QPointer<QObject> m_pageNavigator;
    QPointer<QObject> m_clickMask;
    QPointer<QObject> m_shadowGroup;
};
