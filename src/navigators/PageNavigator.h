#pragma once

#include "platform/ViewNavigator.h"

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "components/PageActionBar.h"
#include "components/PageBackdrop.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "daos/BookmarkDAO.h"
#include "models/Node.h"

class QTimer;

// The page stack: shows one screen at a time, each opened from a navigation
// record that becomes the screen's data, and owns the chrome every screen
// shares: the action bar, the backdrop behind the screens, the sharing panel
// over everything and the one bookmark store.
//
// A screen class is pushed by its page name, which is also the name of its
// QML type in the Wendrel module.
class PageNavigator : public ViewNavigator
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        PageActionBar *pageActionBar READ pageActionBar WRITE setPageActionBar NOTIFY partsChanged)
    Q_PROPERTY(PageBackdrop *backdrop READ backdrop WRITE setBackdrop NOTIFY partsChanged)
    Q_PROPERTY(
        SharingPanel *sharingPanel READ sharingPanel WRITE setSharingPanel NOTIFY partsChanged)
    Q_PROPERTY(BookmarkDAO *bookmarkDAO READ bookmarkDAO CONSTANT)

public:
    static inline const QString MODE_PUSH = QStringLiteral("push");
    static inline const QString MODE_RESET = QStringLiteral("reset");
    static inline const QString MODE_REPLACE = QStringLiteral("replace");
    static constexpr int RESET_DELAY = 333;
    static constexpr int ACTIVATE_DELAY = 111;
    // Object names of the navigation timers while they are pending.
    static inline const QString RESET_TIMER = QStringLiteral("resetTimer");
    static inline const QString ACTIVATE_TIMER = QStringLiteral("activateTimer");

    explicit PageNavigator(QQuickItem *parent = nullptr);
    ~PageNavigator() override;

    QList<SkinPart> skinParts() const override;

    PageActionBar *pageActionBar() const { return m_pageActionBar; }
    void setPageActionBar(PageActionBar *bar);
    PageBackdrop *backdrop() const { return m_backdrop; }
    void setBackdrop(PageBackdrop *backdrop);
    SharingPanel *sharingPanel() const { return m_sharingPanel; }
    void setSharingPanel(SharingPanel *panel);
    BookmarkDAO *bookmarkDAO() const { return m_bookmarkDAO; }

    // Opens the node's screen: "push" (any mode but the other two), "reset"
    // (a new section) or "replace" (in place of the top screen). A node
    // without a page class opens nothing and changes nothing. A node without
    // a QObject parent is kept by the navigator while the stack needs it.
    void nav(Node *node, const QString &mode = MODE_PUSH);
    Q_INVOKABLE void nav(const QVariant &node, const QString &mode = MODE_PUSH);
    // Starts a section: closes the drawer, shows the section's picture with
    // the loading bar, and 333 ms later leaves the node's screen alone on
    // the stack.
    void resetViewSection(const QString &viewClass, Node *data);
    // Pops a screen, or opens or closes the drawer on the last one.
    Q_INVOKABLE void back();
    // Pops a screen when there is more than one; the last one stays.
    Q_INVOKABLE void popView(ViewTransition *transition = nullptr);

    // The navigation timers still pending, oldest first.
    QList<QTimer *> pendingTimers(const QString &name) const;

signals:
    void partsChanged();

protected:
    bool event(QEvent *e) override;
    void attachViewHooks(View *view) override;

private:
    void pageAdd(View *view);
    void pageRemoving(View *view);
    void pageActivate(View *view);
    void pageDeactivate(View *view);
    void pageRemove(View *view);
    void activateTimerComplete();
    void setContentShown(bool shown);
    QTimer *makeTimer(const QString &name, int ms);
    void keep(Node *node);
    void releaseNodes();

    QPointer<PageActionBar> m_pageActionBar;
    QPointer<PageBackdrop> m_backdrop;
    QPointer<SharingPanel> m_sharingPanel;
    BookmarkDAO *const m_bookmarkDAO;
    QList<QPointer<Node>> m_keptNodes;
};
