#include "navigators/PageNavigator.h"

#include "Wendrel.h"
#include "components/PageActionBar.h"
#include "components/PageBackdrop.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "daos/BookmarkDAO.h"
#include "events/TypedButtonEvent.h"
#include "models/Node.h"
#include "utils/Logging.h"

#include <QTimer>

PageNavigator::PageNavigator(QQuickItem *parent)
    : ViewNavigator(parent), m_bookmarkDAO(new BookmarkDAO(this))
{
    setSkinClass(QStringLiteral("PageNavigatorSkin"));
    connect(this, &ViewNavigator::lengthChanged, this, &PageNavigator::releaseNodes);
    connect(this, &ViewNavigator::transitionRunningChanged, this, &PageNavigator::releaseNodes);
}

PageNavigator::~PageNavigator() = default;

QList<SkinnableComponent::SkinPart> PageNavigator::skinParts() const
{
    return ViewNavigator::skinParts() << SkinPart{QStringLiteral("pageActionBar"), true}
                                      << SkinPart{QStringLiteral("backdrop"), false}
                                      << SkinPart{QStringLiteral("sharingPanel"), false};
}

void PageNavigator::setPageActionBar(PageActionBar *bar)
{
    if (m_pageActionBar == bar)
        return;
    m_pageActionBar = bar;
    emit partsChanged();
}

void PageNavigator::setBackdrop(PageBackdrop *backdrop)
{
    if (m_backdrop == backdrop)
        return;
    m_backdrop = backdrop;
    emit partsChanged();
}

void PageNavigator::setSharingPanel(SharingPanel *panel)
{
    if (m_sharingPanel == panel)
        return;
    m_sharingPanel = panel;
    emit partsChanged();
}

void PageNavigator::nav(const QVariant &node, const QString &mode)
{
    nav(Node::fromVariant(node), mode);
}

void PageNavigator::nav(Node *node, const QString &mode)
{
    if (!node || node->pageClass().isNull())
        return;
    keep(node);
    if (m_backdrop)
        m_backdrop->reset();
    const QString viewClass = node->pageClass().name();
    qCDebug(lcShell).noquote() << "open" << viewClass << "by" << mode;
    const QVariant data = QVariant::fromValue(node);
    if (mode == MODE_RESET)
        resetViewSection(viewClass, node);
    else if (mode == MODE_REPLACE)
        replaceView(viewClass, data);
    else
        pushView(viewClass, data);
}

void PageNavigator::resetViewSection(const QString &viewClass, Node *data)
{
    QTimer *timer = makeTimer(RESET_TIMER, RESET_DELAY);
    if (m_backdrop) {
        m_backdrop->setIcon(data ? data->icon() : QString());
        m_backdrop->setLoading(true);
    }
    setContentShown(false);
    Wendrel::instance()->setMenuEnabled(false);
    QPointer<Node> node(data);
    connect(timer, &QTimer::timeout, this, [this, viewClass, node] {
        // A zero-length cross-fade: the new section appears at once.
        auto *transition = new ViewTransition(ViewTransition::FADE, 0, this);
        const QVariant record = node ? QVariant::fromValue(node.data()) : QVariant();
        popAll(transition);
        pushView(viewClass, record, transition);
        setFirstViewData(record);
        setFirstView(viewClass);
        transition->deleteLater();
    });
    timer->start();
}

void PageNavigator::back()
{
    if (length() > 1)
        popView();
    else
        Wendrel::instance()->menuToggle();
}

void PageNavigator::popView(ViewTransition *transition)
{
    if (length() <= 1)
        return;
    if (m_backdrop)
        m_backdrop->reset();
    ViewNavigator::popView(transition);
}

QList<QTimer *> PageNavigator::pendingTimers(const QString &name) const
{
    QList<QTimer *> pending;
    for (QTimer *timer : findChildren<QTimer *>(name, Qt::FindDirectChildrenOnly)) {
        if (timer->property("pending").toBool())
            pending << timer;
    }
    return pending;
}

bool PageNavigator::event(QEvent *e)
{
    const TypedButtonEvent *typed = TypedButtonEvent::from(e);
    if (typed && typed->typeName() == TypedButtonEvent::BACK) {
        e->accept();
        back();
        return true;
    }
    return ViewNavigator::event(e);
}

void PageNavigator::attachViewHooks(View *view)
{
    view->addHandler(View::Add, this, [this](View *v) { pageAdd(v); });
    view->addHandler(View::Removing, this, [this](View *v) { pageRemoving(v); });
    view->addHandler(View::Activate, this, [this](View *v) { pageActivate(v); });
    view->addHandler(View::Deactivate, this, [this](View *v) { pageDeactivate(v); });
    view->addHandler(View::Remove, this, [this](View *v) { pageRemove(v); });
}

void PageNavigator::pageAdd(View *view)
{
    Node *node = Node::fromVariant(view->data());
    if (!node || !m_pageActionBar)
        return;
    m_pageActionBar->setTitle(node->pageTitle());
    m_pageActionBar->setSubtitle(node->pageSubtitle());
    if (TypedButton *button = m_pageActionBar->actionButton()) {
        button->setType(Node::isPresent(node->id()) ? TypedButton::TYPE_SHARE
                                                    : TypedButton::TYPE_REFRESH);
    }
}

void PageNavigator::pageRemoving(View *)
{
    if (m_pageActionBar)
        m_pageActionBar->reset();
    if (m_sharingPanel)
        m_sharingPanel->reset();
}

void PageNavigator::pageActivate(View *)
{
    QTimer *timer = makeTimer(ACTIVATE_TIMER, ACTIVATE_DELAY);
    connect(timer, &QTimer::timeout, this, &PageNavigator::activateTimerComplete);
    timer->start();
}

void PageNavigator::pageDeactivate(View *) { }

void PageNavigator::pageRemove(View *view)
{
    for (View::ViewEvent event :
         {View::Add, View::Removing, View::Activate, View::Deactivate, View::Remove})
        view->removeHandlers(event, this);
}

void PageNavigator::activateTimerComplete()
{
    if (m_backdrop)
        m_backdrop->setLoading(false);
    if (m_pageActionBar && m_pageActionBar->actionButton())
        m_pageActionBar->actionButton()->setEnabled(true);
    setContentShown(true);
}

void PageNavigator::setContentShown(bool shown)
{
    if (QQuickItem *group = contentGroup())
        group->setVisible(shown);
}

QTimer *PageNavigator::makeTimer(const QString &name, int ms)
{
    auto *timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    // A coarse timer may tick up to 5 % early.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(ms);
    timer->setProperty("pending", true);
    // Dropped at its tick, before its work runs; each timer is independent.
    connect(timer, &QTimer::timeout, timer, [timer] {
        timer->stop();
        timer->setProperty("pending", false);
        timer->deleteLater();
    });
    return timer;
}

void PageNavigator::keep(Node *node)
{
    if (node->parent())
        return;
    node->setParent(this);
    m_keptNodes.append(node);
}

void PageNavigator::releaseNodes()
{
    if (transitionRunning())
        return;
    auto used = [this](Node *node) {
        const QVariant data = QVariant::fromValue(node);
        if (firstViewData() == data)
            return true;
        for (int i = 0; i < length(); ++i) {
            if (dataAt(i) == data)
                return true;
        }
        for (View *view : findChildren<View *>(Qt::FindDirectChildrenOnly)) {
            if (view->data() == data)
                return true;
        }
        // A section reset still to come holds its node in its timer.
        return !pendingTimers(RESET_TIMER).isEmpty();
    };
    for (qsizetype i = m_keptNodes.size() - 1; i >= 0; --i) {
        Node *node = m_keptNodes.at(i);
        if (!node) {
            m_keptNodes.removeAt(i);
        } else if (!used(node)) {
            m_keptNodes.removeAt(i);
            node->deleteLater();
        }
    }
}
