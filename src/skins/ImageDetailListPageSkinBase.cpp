#include "skins/ImageDetailListPageSkinBase.h"

#include "components/PageActionBar.h"
#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "platform/QmlModule.h"
#include "views/Page.h"

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <limits>

ImageDetailListPageSkinBase::ImageDetailListPageSkinBase(QQuickItem *parent)
    : DetailListPageSkinBase(parent), m_indexInView(std::numeric_limits<qreal>::quiet_NaN())
{
}

QString ImageDetailListPageSkinBase::titleFor(int index, int count)
{
    return QStringLiteral("%1 of %2").arg(index + 1).arg(count);
}

void ImageDetailListPageSkinBase::setIndexInView(qreal index)
{
    if (index == m_indexInView || index < 0 || !(index < photoCount()))
        return;
    m_indexInView = index;
    emit indexInViewChanged();
}

QUrl ImageDetailListPageSkinBase::rendererSelect() const
{
    return QmlModule::fileUrl(QStringLiteral("renderers/ImageDetailListItemRenderer.qml"));
}

void ImageDetailListPageSkinBase::refreshIndexInView()
{
    const int index = firstIndexInView();
    if (index == m_indexInView || index < 0 || index >= photoCount())
        return;
    setIndexInView(index);
    Page *page = host();
    if (page && page->pageActionBar())
        page->pageActionBar()->setTitle(titleFor(index, photoCount()));
}

void ImageDetailListPageSkinBase::viewActivate()
{
    DetailListPageSkinBase::viewActivate();
    refreshIndexInView();
    setListClickFollowed(true);
    setViewportFollowed(true);
}

void ImageDetailListPageSkinBase::checkForPreview()
{
    const int index = itemIdIndex();
    if (index < 0)
        return;
    setHorizontalScrollPosition(std::trunc(index * width()));
    // After the screen's own deferred clearing of a selection it returns to.
    QPointer<ImageDetailListPageSkinBase> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, index] {
            if (self)
                self->setSelectedIndex(index);
        },
        Qt::QueuedConnection);
    if (m_previewTimer)
        m_previewTimer->deleteLater();
    m_previewTimer = new QTimer(this);
    m_previewTimer->setObjectName(PREVIEW_TIMER);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(PREVIEW_DELAY);
    connect(m_previewTimer, &QTimer::timeout, this,
            &ImageDetailListPageSkinBase::previewTimerComplete);
    m_previewTimer->start();
}

void ImageDetailListPageSkinBase::previewTimerComplete()
{
    if (m_previewTimer) {
        m_previewTimer->deleteLater();
        m_previewTimer = nullptr;
    }
    if (listPreview())
        listPreview()->setVisible(false);
}

void ImageDetailListPageSkinBase::listValueCommit()
{
    const int index = selectedIndex();
    if (index != -1)
        selectedTimerCreate();
    setLastSelectedIndex(index);
}

void ImageDetailListPageSkinBase::listClick()
{
    if (lastSelectedIndex() == selectedIndex())
        setSelectedIndex(-1);
}

void ImageDetailListPageSkinBase::viewportPropertyChange(const QString &property, qreal value)
{
    DetailListPageSkinBase::viewportPropertyChange(property, value);
    if (property == HORIZONTAL_SCROLL_POSITION)
        refreshIndexInView();
}

void ImageDetailListPageSkinBase::remove()
{
    DetailListPageSkinBase::remove();
    setListClickFollowed(false);
    setViewportFollowed(false);
}

int ImageDetailListPageSkinBase::photoCount() const
{
    return listCollection() ? listCollection()->count() : 0;
}
