#pragma once

#include "platform/SkinnableComponent.h"
#include "platform/View.h"
#include "platform/ViewTransition.h"

#include <QList>
#include <QPointer>
#include <functional>

class QVariantAnimation;

// A stack of views shown one at a time: push, pop, pop-all and replace, each
// with an optional transition, and a first view with its first data.
//
// Order of a change (push shown; pop, replace and pop-all leave out what has
// no view):
//   1. the leaving view gets Removing;
//   2. the next view is made (or, when kept, taken back), gets Initialize
//      (made ones only), is placed in contentGroup, attachViewHooks() runs,
//      then it gets Add and, when just made, CreationComplete;
//   3. when the transition has ended the leaving view gets Deactivate and
//      Remove and is destroyed (popped, replaced, or covered with the
//      policy "auto") or kept out of sight ("never");
//   4. the next view gets Activate.
// A call made while another change runs waits until that change's own steps
// are done; a call made while a transition plays first ends the transition.
//
// The views are shown in the optional skin part contentGroup, or in the
// navigator itself when its skin has none.
class ViewNavigator : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant firstView READ firstView WRITE setFirstView NOTIFY firstViewChanged)
    Q_PROPERTY(QVariant firstViewData READ firstViewData WRITE setFirstViewData NOTIFY
                   firstViewDataChanged)
    Q_PROPERTY(View *activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)
    Q_PROPERTY(bool transitionsEnabled READ transitionsEnabled WRITE setTransitionsEnabled NOTIFY
                   transitionsEnabledChanged)
    Q_PROPERTY(bool transitionRunning READ transitionRunning NOTIFY transitionRunningChanged)
    Q_PROPERTY(ViewTransition *defaultPushTransition READ defaultPushTransition WRITE
                   setDefaultPushTransition NOTIFY defaultPushTransitionChanged)
    Q_PROPERTY(ViewTransition *defaultPopTransition READ defaultPopTransition WRITE
                   setDefaultPopTransition NOTIFY defaultPopTransitionChanged)
    Q_PROPERTY(
        QQuickItem *contentGroup READ contentGroup WRITE setContentGroup NOTIFY contentGroupChanged)

public:
    explicit ViewNavigator(QQuickItem *parent = nullptr);
    ~ViewNavigator() override;

    QList<SkinPart> skinParts() const override;

    // The first view's class and data. Setting firstView on a complete,
    // empty navigator makes the first view at once, so set the data first.
    QVariant firstView() const { return m_firstView; }
    void setFirstView(const QVariant &viewClass);
    QVariant firstViewData() const { return m_firstViewData; }
    void setFirstViewData(const QVariant &data);

    View *activeView() const;
    int length() const { return int(m_stack.size()); }
    // The live view at index (0 is the bottom), or nullptr when it is not
    // alive (covered with the policy "auto").
    Q_INVOKABLE View *viewAt(int index) const;
    Q_INVOKABLE QVariant dataAt(int index) const;
    Q_INVOKABLE QVariant viewClassAt(int index) const;

    bool transitionsEnabled() const { return m_transitionsEnabled; }
    void setTransitionsEnabled(bool enabled);
    bool transitionRunning() const;
    ViewTransition *defaultPushTransition() const { return m_pushTransition; }
    void setDefaultPushTransition(ViewTransition *transition);
    ViewTransition *defaultPopTransition() const { return m_popTransition; }
    void setDefaultPopTransition(ViewTransition *transition);

    QQuickItem *contentGroup() const { return m_contentGroup; }
    void setContentGroup(QQuickItem *group);

    // transition nullptr: the default one for the kind of change.
    Q_INVOKABLE void pushView(const QVariant &viewClass, const QVariant &data = QVariant(),
                              ViewTransition *transition = nullptr);
    Q_INVOKABLE void popView(ViewTransition *transition = nullptr);
    Q_INVOKABLE void popAll(ViewTransition *transition = nullptr);
    Q_INVOKABLE void replaceView(const QVariant &viewClass, const QVariant &data = QVariant(),
                                 ViewTransition *transition = nullptr);
    // Ends a running transition at once, with all that follows it.
    Q_INVOKABLE void endTransition();

signals:
    void firstViewChanged();
    void firstViewDataChanged();
    void activeViewChanged();
    void lengthChanged();
    void transitionsEnabledChanged();
    void transitionRunningChanged();
    void defaultPushTransitionChanged();
    void defaultPopTransitionChanged();
    void contentGroupChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void partAdded(const QString &name, QObject *instance) override;
    void partRemoved(const QString &name, QObject *instance) override;

    // Runs when a view has been placed, before its Add: the place for a
    // subclass to subscribe its own handlers, which then run after the
    // handlers the view subscribed before (Add) and before the handlers the
    // view subscribes in its Add (Removing, Remove, Activate, Deactivate).
    virtual void attachViewHooks(View *view);

private:
    struct Entry
    {
        QVariant viewClass;
        QVariant data;
        QPointer<View> view;
    };
    enum class Direction { Forward, Back };

    void run(std::function<void()> change);
    void doPush(const QVariant &viewClass, const QVariant &data, ViewTransition *transition);
    void doPop(ViewTransition *transition);
    void doPopAll(ViewTransition *transition);
    void doReplace(const QVariant &viewClass, const QVariant &data, ViewTransition *transition);
    bool canMake(const QVariant &viewClass);
    // Gives the top view its Removing, before anything new is made.
    QPointer<View> announceLeaving();
    View *makeView(const Entry &entry);
    void place(View *view, bool justMade);
    void startChange(View *leaving, bool destroyLeaving, View *entering, ViewTransition *transition,
                     Direction direction);
    void finishChange();
    void discard(View *view);
    void layoutViews();
    QQuickItem *container();

    QVariant m_firstView;
    QVariant m_firstViewData;
    QList<Entry> m_stack;
    bool m_transitionsEnabled = true;
    QPointer<ViewTransition> m_pushTransition;
    QPointer<ViewTransition> m_popTransition;
    QPointer<QQuickItem> m_contentGroup;
    QList<QMetaObject::Connection> m_groupConnections;
    bool m_complete = false;

    bool m_changing = false;
    QList<std::function<void()>> m_waiting;

    // The change whose transition has not ended yet.
    bool m_pending = false;
    QPointer<View> m_leaving;
    bool m_destroyLeaving = false;
    QPointer<View> m_entering;
    QVariantAnimation *m_animation = nullptr;
};
