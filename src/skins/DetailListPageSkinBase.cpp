#include "skins/DetailListPageSkinBase.h"

#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "events/TypedButtonEvent.h"
#include "models/Node.h"
#include "platform/QmlModule.h"
#include "utils/LayoutUtil.h"
#include "utils/ValueUtil.h"
#include "views/Page.h"

#include <QTimer>
#include <cmath>

namespace {

template<typename T>
T *orNamed(const QObject *root, T *given, const char *name)
{
    return given ? given : root->findChild<T *>(QLatin1String(name));
}

} // namespace

DetailListPageSkinBase::DetailListPageSkinBase(QQuickItem *parent) : Skin(parent)
{
    connect(&m_viewport, &PropertyWatch::changed, this, &DetailListPageSkinBase::viewportScrolled);
    connect(&m_selection, &PropertyWatch::changed, this,
            &DetailListPageSkinBase::scheduleValueCommit);
}

DetailListPageSkinBase::~DetailListPageSkinBase()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_hostConnections))
        disconnect(connection);
    disconnect(m_shareConnection);
    m_viewport.stop();
    m_selection.stop();
}

int DetailListPageSkinBase::indexInView(qreal position, qreal viewportWidth, int count)
{
    if (!(viewportWidth > 0) || !std::isfinite(position))
        return 0;
    const qreal index = std::ceil(position / viewportWidth);
    const int last = count - 1;
    if (index > last)
        return qMax(0, last);
    return index < 0 ? 0 : int(index);
}

qreal DetailListPageSkinBase::overscrollFor(qreal position, qreal contentWidth, qreal viewportWidth)
{
    if (position < 0)
        return -position;
    // Content narrower than the viewport (no page yet) ends where it starts.
    const qreal remaining = qMax<qreal>(contentWidth - viewportWidth, 0) - position;
    return remaining < 0 ? remaining : 0;
}

QString DetailListPageSkinBase::shareAddressOf(const QVariant &record)
{
    for (const QString &column : {QStringLiteral("url_share"), QStringLiteral("url")}) {
        const QVariant value = RowCollection::field(record, column);
        if (ValueUtil::isPresent(value))
            return value.toString();
    }
    return {};
}

void DetailListPageSkinBase::setList(QQuickItem *list)
{
    if (m_list == list)
        return;
    m_list = list;
    // Every change of the selection settles one turn later, as one commit.
    m_selection.watch(m_list, "currentIndex");
    emit partsChanged();
}

void DetailListPageSkinBase::setListCollection(RowCollection *collection)
{
    if (m_listCollection == collection)
        return;
    m_listCollection = collection;
    emit partsChanged();
}

void DetailListPageSkinBase::setListPreview(QQuickItem *list)
{
    if (m_listPreview == list)
        return;
    m_listPreview = list;
    emit partsChanged();
}

void DetailListPageSkinBase::setListCollectionPreview(RowCollection *collection)
{
    if (m_listCollectionPreview == collection)
        return;
    m_listCollectionPreview = collection;
    emit partsChanged();
}

void DetailListPageSkinBase::setContentMask(QQuickItem *mask)
{
    if (m_contentMask == mask)
        return;
    m_contentMask = mask;
    displayUpdate();
    emit partsChanged();
}

void DetailListPageSkinBase::setInterfaceGroup(QQuickItem *group)
{
    if (m_interfaceGroup == group)
        return;
    m_interfaceGroup = group;
    displayUpdate();
    emit partsChanged();
}

void DetailListPageSkinBase::setLastSelectedIndex(int index)
{
    if (m_lastSelectedIndex == index)
        return;
    m_lastSelectedIndex = index;
    emit lastSelectedIndexChanged();
}

qreal DetailListPageSkinBase::horizontalScrollPosition() const
{
    if (!m_list)
        return 0;
    return m_list->property("contentX").toReal() - m_list->property("originX").toReal();
}

void DetailListPageSkinBase::setHorizontalScrollPosition(qreal position)
{
    if (m_list)
        m_list->setProperty("contentX", m_list->property("originX").toReal() + position);
}

int DetailListPageSkinBase::selectedIndex() const
{
    return m_list ? m_list->property("currentIndex").toInt() : -1;
}

void DetailListPageSkinBase::setSelectedIndex(int index)
{
    if (m_list)
        m_list->setProperty("currentIndex", index);
}

int DetailListPageSkinBase::firstIndexInView() const
{
    const int count = m_listCollection ? m_listCollection->count() : 0;
    return indexInView(horizontalScrollPosition(), m_list ? m_list->width() : 0, count);
}

QVariant DetailListPageSkinBase::firstItemInView() const
{
    if (m_listCollection && m_listCollection->count() > 0)
        return m_listCollection->get(firstIndexInView());
    if (m_listCollectionPreview && m_listCollectionPreview->count() > 0)
        return m_listCollectionPreview->get(0);
    return QVariantMap();
}

int DetailListPageSkinBase::itemIdIndex() const
{
    const Node *own = hostNode();
    if (!m_listCollection || !own)
        return -1;
    const QVariant id = own->id();
    for (int i = 0; i < m_listCollection->count(); ++i) {
        if (ValueUtil::sameValue(
                RowCollection::field(m_listCollection->get(i), QStringLiteral("id")), id))
            return i;
    }
    return -1;
}

void DetailListPageSkinBase::listTap(QQuickItem *owner, int index)
{
    if (!owner || owner != m_list)
        return;
    setSelectedIndex(index);
    if (m_listClickFollowed)
        listClick();
}

QUrl DetailListPageSkinBase::rendererSelect() const
{
    return QmlModule::fileUrl(QStringLiteral("renderers/DetailListItemRenderer.qml"));
}

void DetailListPageSkinBase::selectedTimerCreate(int ms)
{
    selectedTimerDestroy();
    m_selectedTimer = new QTimer(this);
    m_selectedTimer->setObjectName(SELECTED_TIMER);
    m_selectedTimer->setSingleShot(true);
    m_selectedTimer->setInterval(ms);
    connect(m_selectedTimer, &QTimer::timeout, this,
            &DetailListPageSkinBase::selectedTimerComplete);
    m_selectedTimer->start();
}

void DetailListPageSkinBase::selectedTimerDestroy()
{
    if (!m_selectedTimer)
        return;
    QTimer *timer = m_selectedTimer;
    m_selectedTimer = nullptr;
    timer->disconnect(this);
    timer->stop();
    timer->deleteLater();
}

void DetailListPageSkinBase::selectedTimerComplete()
{
    selectedTimerDestroy();
    setSelectedIndex(-1);
}

void DetailListPageSkinBase::componentComplete()
{
    Skin::componentComplete();
    findParts();
    initialise();
    creationComplete();
}

void DetailListPageSkinBase::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    Skin::geometryChange(newGeometry, oldGeometry);
    displayUpdate();
}

void DetailListPageSkinBase::findParts()
{
    // The layout's members by name, unless the skin was given others.
    setList(orNamed(this, m_list.data(), "list"));
    setListPreview(orNamed(this, m_listPreview.data(), "listPreview"));
    setContentMask(orNamed(this, m_contentMask.data(), "contentMask"));
    setInterfaceGroup(orNamed(this, m_interfaceGroup.data(), "interfaceGroup"));
    setListCollection(orNamed(this, m_listCollection.data(), "listCollection"));
    setListCollectionPreview(
        orNamed(this, m_listCollectionPreview.data(), "listCollectionPreview"));
}

Page *DetailListPageSkinBase::host() const
{
    return qobject_cast<Page *>(hostComponent());
}

Node *DetailListPageSkinBase::hostNode() const
{
    const Page *page = host();
    return page ? page->node() : nullptr;
}

void DetailListPageSkinBase::initialise()
{
    m_radius = LayoutUtil::radiusSize();
    if (Node *own = hostNode(); own && m_listCollectionPreview)
        m_listCollectionPreview->reset({QVariant::fromValue(own)});
    emit initialised();
}

void DetailListPageSkinBase::creationComplete()
{
    followHost();
    setViewportFollowed(true);
}

void DetailListPageSkinBase::followHost()
{
    Page *page = host();
    if (!page)
        return;
    // The host's own add handler has subscribed by the time the signal comes.
    m_hostConnections << connect(page, &View::added, this, [this] { answerShare(true); })
                      << connect(page, &View::removing, this, [this] { remove(); })
                      << connect(page, &View::activated, this, [this] { viewActivate(); });
}

void DetailListPageSkinBase::answerShare(bool answer)
{
    disconnect(m_shareConnection);
    m_shareConnection = {};
    Page *page = host();
    if (!answer || !page || !page->actionButton())
        return;
    m_shareConnection =
        connect(page->actionButton(), &TypedButton::typedEvent, this, [this](const QString &type) {
            if (type == TypedButtonEvent::SHARE)
                share();
        });
}

void DetailListPageSkinBase::viewActivate()
{
    checkForPreview();
}

void DetailListPageSkinBase::viewportPropertyChange(const QString &property, qreal value)
{
    if (property != HORIZONTAL_SCROLL_POSITION || !m_list)
        return;
    const qreal x =
        overscrollFor(value, m_list->property("contentWidth").toReal(), m_list->width());
    if (m_contentMask)
        m_contentMask->setX(x);
    if (m_interfaceGroup)
        m_interfaceGroup->setX(x);
    if (!qFuzzyCompare(x + 1, m_overscroll + 1)) {
        m_overscroll = x;
        emit overscrollChanged();
    }
}

void DetailListPageSkinBase::remove()
{
    answerShare(false);
    selectedTimerDestroy();
}

void DetailListPageSkinBase::share()
{
    Page *page = host();
    SharingPanel *panel = page ? page->sharingPanel() : nullptr;
    if (!panel)
        return;
    const QString address = shareAddressOf(firstItemInView());
    if (address.isEmpty())
        return;
    panel->setUrl(address);
    panel->setEnabled(true);
}

void DetailListPageSkinBase::setViewportFollowed(bool follow)
{
    if (follow == m_viewport.isWatching())
        return;
    m_viewport.stop();
    if (follow)
        m_viewport.watch(m_list, "contentX");
}

void DetailListPageSkinBase::viewportScrolled()
{
    viewportPropertyChange(HORIZONTAL_SCROLL_POSITION, horizontalScrollPosition());
}

void DetailListPageSkinBase::scheduleValueCommit()
{
    if (m_commitPending)
        return;
    m_commitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_commitPending = false;
            listValueCommit();
        },
        Qt::QueuedConnection);
}

void DetailListPageSkinBase::displayUpdate()
{
    const QSizeF size(width(), height());
    for (QQuickItem *item : {m_contentMask.data(), m_interfaceGroup.data()}) {
        if (item && item->size() != size)
            item->setSize(size);
    }
}
