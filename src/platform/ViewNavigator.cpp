#include "platform/ViewNavigator.h"

#include "platform/ComponentFactory.h"
#include "platform/View.h"
#include "platform/ViewTransition.h"
#include "utils/Logging.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariantAnimation>

ViewNavigator::ViewNavigator(QQuickItem *parent) : SkinnableComponent(parent)
{
    setClip(true);
}

ViewNavigator::~ViewNavigator()
{
    if (m_animation)
        m_animation->stop();
    for (const auto &connection : std::as_const(m_groupConnections))
        disconnect(connection);
}

QList<SkinnableComponent::SkinPart> ViewNavigator::skinParts() const
{
    return SkinnableComponent::skinParts() << SkinPart{QStringLiteral("contentGroup"), false};
}

void ViewNavigator::setFirstView(const QVariant &viewClass)
{
    if (m_firstView == viewClass)
        return;
    m_firstView = viewClass;
    emit firstViewChanged();
    if (m_complete && m_stack.isEmpty())
        pushView(m_firstView, m_firstViewData, nullptr);
}

void ViewNavigator::setFirstViewData(const QVariant &data)
{
    if (m_firstViewData == data)
        return;
    m_firstViewData = data;
    emit firstViewDataChanged();
}

View *ViewNavigator::activeView() const
{
    if (m_pending)
        return m_entering;
    return m_stack.isEmpty() ? nullptr : m_stack.last().view.data();
}

View *ViewNavigator::viewAt(int index) const
{
    return index >= 0 && index < m_stack.size() ? m_stack.at(index).view.data() : nullptr;
}

QVariant ViewNavigator::dataAt(int index) const
{
    return index >= 0 && index < m_stack.size() ? m_stack.at(index).data : QVariant();
}

QVariant ViewNavigator::viewClassAt(int index) const
{
    return index >= 0 && index < m_stack.size() ? m_stack.at(index).viewClass : QVariant();
}

void ViewNavigator::setTransitionsEnabled(bool enabled)
{
    if (m_transitionsEnabled == enabled)
        return;
    m_transitionsEnabled = enabled;
    emit transitionsEnabledChanged();
}

bool ViewNavigator::transitionRunning() const
{
    return m_animation != nullptr;
}

void ViewNavigator::setDefaultPushTransition(ViewTransition *transition)
{
    if (m_pushTransition == transition)
        return;
    m_pushTransition = transition;
    emit defaultPushTransitionChanged();
}

void ViewNavigator::setDefaultPopTransition(ViewTransition *transition)
{
    if (m_popTransition == transition)
        return;
    m_popTransition = transition;
    emit defaultPopTransitionChanged();
}

void ViewNavigator::setContentGroup(QQuickItem *group)
{
    if (m_contentGroup == group)
        return;
    for (const auto &connection : std::as_const(m_groupConnections))
        disconnect(connection);
    m_groupConnections.clear();
    m_contentGroup = group;
    if (group) {
        m_groupConnections << connect(group, &QQuickItem::widthChanged, this,
                                      &ViewNavigator::layoutViews)
                           << connect(group, &QQuickItem::heightChanged, this,
                                      &ViewNavigator::layoutViews);
    }
    QQuickItem *into = container();
    for (const Entry &entry : std::as_const(m_stack)) {
        if (entry.view && entry.view->parentItem())
            entry.view->setParentItem(into);
    }
    if (m_leaving && m_leaving->parentItem())
        m_leaving->setParentItem(into);
    layoutViews();
    emit contentGroupChanged();
}

void ViewNavigator::componentComplete()
{
    SkinnableComponent::componentComplete();
    m_complete = true;
    if (m_stack.isEmpty() && !ComponentFactory::isEmptyKey(m_firstView))
        pushView(m_firstView, m_firstViewData, nullptr);
}

void ViewNavigator::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    SkinnableComponent::geometryChange(newGeometry, oldGeometry);
    if (!m_contentGroup)
        layoutViews();
}

void ViewNavigator::partAdded(const QString &name, QObject *instance)
{
    SkinnableComponent::partAdded(name, instance);
    if (name == QLatin1String("contentGroup"))
        setContentGroup(qobject_cast<QQuickItem *>(instance));
}

void ViewNavigator::partRemoved(const QString &name, QObject *instance)
{
    SkinnableComponent::partRemoved(name, instance);
    if (name == QLatin1String("contentGroup") && m_contentGroup == instance)
        setContentGroup(nullptr);
}

void ViewNavigator::attachViewHooks(View *) { }

void ViewNavigator::pushView(const QVariant &viewClass, const QVariant &data,
                             ViewTransition *transition)
{
    QPointer<ViewTransition> t(transition);
    run([=, this] { doPush(viewClass, data, t ? t.data() : m_pushTransition.data()); });
}

void ViewNavigator::popView(ViewTransition *transition)
{
    QPointer<ViewTransition> t(transition);
    run([=, this] { doPop(t ? t.data() : m_popTransition.data()); });
}

void ViewNavigator::popAll(ViewTransition *transition)
{
    QPointer<ViewTransition> t(transition);
    run([=, this] { doPopAll(t ? t.data() : m_popTransition.data()); });
}

void ViewNavigator::replaceView(const QVariant &viewClass, const QVariant &data,
                                ViewTransition *transition)
{
    QPointer<ViewTransition> t(transition);
    run([=, this] { doReplace(viewClass, data, t ? t.data() : m_pushTransition.data()); });
}

void ViewNavigator::endTransition()
{
    run([this] { finishChange(); });
}

void ViewNavigator::run(std::function<void()> change)
{
    if (m_changing) {
        m_waiting.append(std::move(change));
        return;
    }
    QPointer<ViewNavigator> self(this);
    m_changing = true;
    finishChange();
    const qsizetype formerLength = m_stack.size();
    QPointer<View> former = activeView();
    if (self)
        change();
    if (!self)
        return;
    m_changing = false;
    if (m_stack.size() != formerLength)
        emit lengthChanged();
    if (activeView() != former)
        emit activeViewChanged();
    if (!m_waiting.isEmpty())
        run(m_waiting.takeFirst());
}

bool ViewNavigator::canMake(const QVariant &viewClass)
{
    QString error;
    if (ComponentFactory::component(qmlEngine(this), viewClass, &error, qmlContext(this)))
        return true;
    qCWarning(lcPlatform).noquote() << QStringLiteral("%1: cannot make view %2: %3")
                                           .arg(QString::fromLatin1(metaObject()->className()),
                                                ComponentFactory::describe(viewClass), error);
    return false;
}

View *ViewNavigator::makeView(const Entry &entry)
{
    QString error;
    QQmlComponent *component = nullptr;
    QObject *made = ComponentFactory::begin(qmlEngine(this), entry.viewClass, qmlContext(this),
                                            &component, &error);
    auto *view = qobject_cast<View *>(made);
    if (!view) {
        if (made) {
            ComponentFactory::complete(component);
            delete made;
            error = QStringLiteral("it is not a View");
        }
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("%1: cannot make view %2: %3")
                   .arg(QString::fromLatin1(metaObject()->className()),
                        ComponentFactory::describe(entry.viewClass), error);
        return nullptr;
    }
    view->setParent(this);
    view->setVisible(false);
    view->setData(entry.data);
    view->setNavigator(this);
    ComponentFactory::complete(component);
    view->deliver(View::Initialize);
    return view;
}

void ViewNavigator::place(View *view, bool justMade)
{
    QQuickItem *into = container();
    view->setParentItem(into);
    view->setPosition(QPointF(0, 0));
    view->setSize(into->size());
    view->setOpacity(1);
    view->setVisible(true);
    QPointer<View> alive(view);
    attachViewHooks(view);
    if (alive)
        view->deliver(View::Add);
    if (alive && justMade)
        view->deliver(View::CreationComplete);
}

QPointer<View> ViewNavigator::announceLeaving()
{
    QPointer<View> leaving(activeView());
    if (leaving)
        leaving->deliver(View::Removing);
    return leaving;
}

void ViewNavigator::doPush(const QVariant &viewClass, const QVariant &data,
                           ViewTransition *transition)
{
    if (!canMake(viewClass))
        return;
    QPointer<View> leaving = announceLeaving();
    Entry entry{viewClass, data, nullptr};
    View *view = makeView(entry);
    if (!view)
        return;
    entry.view = view;
    m_stack.append(entry);
    const bool destroyLeaving = leaving && leaving->destructionPolicy() != View::POLICY_NEVER;
    if (leaving && destroyLeaving && m_stack.size() > 1)
        m_stack[m_stack.size() - 2].view = nullptr;
    place(view, true);
    startChange(leaving, destroyLeaving, view, transition, Direction::Forward);
}

void ViewNavigator::doPop(ViewTransition *transition)
{
    if (m_stack.isEmpty())
        return;
    QPointer<View> leaving = announceLeaving();
    m_stack.removeLast();
    View *uncovered = nullptr;
    if (!m_stack.isEmpty()) {
        Entry &below = m_stack.last();
        if (below.view) {
            uncovered = below.view;
            place(uncovered, false);
        } else if ((uncovered = makeView(below))) {
            below.view = uncovered;
            place(uncovered, true);
        }
    }
    startChange(leaving, true, uncovered, transition, Direction::Back);
}

void ViewNavigator::doPopAll(ViewTransition *transition)
{
    if (m_stack.isEmpty())
        return;
    QPointer<View> leaving = announceLeaving();
    // Kept views below the top go without any event.
    const QList<Entry> dropped = m_stack;
    m_stack.clear();
    for (const Entry &entry : dropped) {
        if (entry.view && entry.view != leaving)
            discard(entry.view);
    }
    startChange(leaving, true, nullptr, transition, Direction::Back);
}

void ViewNavigator::doReplace(const QVariant &viewClass, const QVariant &data,
                              ViewTransition *transition)
{
    if (m_stack.isEmpty()) {
        doPush(viewClass, data, transition);
        return;
    }
    if (!canMake(viewClass))
        return;
    QPointer<View> leaving = announceLeaving();
    Entry entry{viewClass, data, nullptr};
    View *view = makeView(entry);
    if (!view)
        return;
    entry.view = view;
    m_stack.last() = entry;
    place(view, true);
    startChange(leaving, true, view, transition, Direction::Forward);
}

void ViewNavigator::startChange(View *leaving, bool destroyLeaving, View *entering,
                                ViewTransition *transition, Direction direction)
{
    m_pending = true;
    m_leaving = leaving;
    m_destroyLeaving = destroyLeaving;
    m_entering = entering;
    const bool animate = m_transitionsEnabled && transition && transition->duration() > 0 && leaving
                         && entering && isVisible();
    if (!animate) {
        finishChange();
        return;
    }
    const bool fade = transition->kind() == ViewTransition::FADE;
    const qreal sign = direction == Direction::Forward ? 1 : -1;
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(transition->duration());
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    QPointer<View> in(entering);
    QPointer<View> out(leaving);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant &value) {
        const qreal t = value.toReal();
        const qreal w = container()->width();
        if (fade) {
            if (in)
                in->setOpacity(t);
            if (out)
                out->setOpacity(1 - t);
        } else {
            if (in)
                in->setX(sign * w * (1 - t));
            if (out)
                out->setX(-sign * w * t);
        }
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { endTransition(); });
    emit transitionRunningChanged();
    m_animation->start();
}

void ViewNavigator::finishChange()
{
    if (!m_pending)
        return;
    m_pending = false;
    if (m_animation) {
        QVariantAnimation *animation = m_animation;
        m_animation = nullptr;
        animation->disconnect(this);
        animation->stop();
        animation->deleteLater();
        emit transitionRunningChanged();
    }
    QPointer<View> leaving = m_leaving;
    QPointer<View> entering = m_entering;
    const bool destroyLeaving = m_destroyLeaving;
    m_leaving.clear();
    m_entering.clear();
    if (entering) {
        entering->setPosition(QPointF(0, 0));
        entering->setOpacity(1);
    }
    if (leaving) {
        leaving->setActive(false);
        leaving->deliver(View::Deactivate);
    }
    if (leaving)
        leaving->deliver(View::Remove);
    if (leaving) {
        if (destroyLeaving) {
            discard(leaving);
        } else {
            leaving->setVisible(false);
            leaving->setParentItem(nullptr);
            leaving->setPosition(QPointF(0, 0));
            leaving->setOpacity(1);
        }
    }
    if (entering) {
        entering->setActive(true);
        emit activeViewChanged();
        entering->deliver(View::Activate);
    }
}

void ViewNavigator::discard(View *view)
{
    view->setActive(false);
    view->setVisible(false);
    view->setParentItem(nullptr);
    view->setNavigator(nullptr);
    view->deleteLater();
}

void ViewNavigator::layoutViews()
{
    QQuickItem *into = container();
    auto fit = [into](View *view) {
        if (view && view->parentItem() == into)
            view->setSize(into->size());
    };
    for (const Entry &entry : std::as_const(m_stack))
        fit(entry.view);
    fit(m_leaving);
}

QQuickItem *ViewNavigator::container()
{
    return m_contentGroup ? m_contentGroup.data() : this;
}
