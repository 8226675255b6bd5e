#include "renderers/DetailListItemRendererBase.h"

#include "components/BookmarkButton.h"
#include "components/PageFootBar.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "models/Node.h"
#include "platform/StyleManager.h"
#include "skins/PostDetailPageSkinBase.h"
#include "utils/DateUtil.h"
#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/ValueUtil.h"
#include "views/Page.h"

#include <QJSValue>

namespace {

QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

} // namespace

DetailListItemRendererBase::DetailListItemRendererBase(QQuickItem *parent)
    : PagerItemRendererBase(parent),
      m_gap(StyleManager::instance()->styleInt(STYLE_SELECTOR, QStringLiteral("gap"))),
      m_imagePaddingTop(
          StyleManager::instance()->styleNumber(STYLE_SELECTOR, QStringLiteral("imagePaddingTop"))),
      m_tablet(DeviceUtil::isTablet())
{
    if (m_tablet) {
        const PostDetailPageSkinBase::TabletFrame frame =
            PostDetailPageSkinBase::tabletFrameFor(DeviceUtil::width());
        m_groupHeight = frame.groupHeight;
        m_pictureWidth = frame.pictureWidth;
        m_pictureHeight = frame.pictureHeight;
        m_overlayWidth = frame.overlayWidth;
        m_overlayHeight = frame.overlayHeight;
        m_overlaySource = frame.hiRes ? PostDetailPageSkinBase::overlayHiResImage()
                                      : PostDetailPageSkinBase::overlayNormalImage();
    }
}

QString DetailListItemRendererBase::dateText(const QVariant &dateWritten)
{
    const QDateTime date = Database::fromStoredDate(plain(dateWritten));
    if (!date.isValid())
        return {};
    return DateUtil::dateTimeRelative(DateUtil::utcToLocal(date), true);
}

Node *DetailListItemRendererBase::bookmarkNodeFor(const QVariant &row, const Node *host,
                                                  QObject *owner)
{
    Node *node = Page::nodeFromRow(plain(row));
    node->setParent(owner);
    if (!host)
        return node;
    node->setPageName(host->pageName());
    if (node->icon().isEmpty())
        node->setIcon(host->icon());
    if (node->resource().isEmpty())
        node->setResource(host->resource());
    // The screen's own selectors, so the record opens the same list.
    const QVariantMap params = host->params();
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!ValueUtil::isPresent(node->param(it.key())))
            node->setParam(it.key(), it.value());
    }
    return node;
}

void DetailListItemRendererBase::setFootActionBar(PageFootBar *bar)
{
    if (m_footActionBar == bar)
        return;
    disconnect(m_footParts);
    m_footActionBar = bar;
    // Its parts come when its skin is made, which may be after the record.
    if (bar)
        m_footParts = connect(bar, &PageFootBar::partsChanged, this,
                              &DetailListItemRendererBase::handBookmark);
    emit footActionBarChanged();
    handBookmark();
}

void DetailListItemRendererBase::setTitleDisplay(const QString &value)
{
    if (storeDisplay(m_titleDisplay, value))
        emit titleDisplayChanged();
}

void DetailListItemRendererBase::setSubtitleDisplay(const QString &value)
{
    if (storeDisplay(m_subtitleDisplay, value))
        emit subtitleDisplayChanged();
}

void DetailListItemRendererBase::setDateDisplay(const QString &value)
{
    if (storeDisplay(m_dateDisplay, value))
        emit dateDisplayChanged();
}

void DetailListItemRendererBase::setBylineDisplay(const QString &value)
{
    if (storeDisplay(m_bylineDisplay, value))
        emit bylineDisplayChanged();
}

void DetailListItemRendererBase::setContentDisplay(const QString &value)
{
    if (storeDisplay(m_contentDisplay, value))
        emit contentDisplayChanged();
}

void DetailListItemRendererBase::setImageDisplay(const QString &value)
{
    if (storeDisplay(m_imageDisplay, value))
        emit imageDisplayChanged();
}

int DetailListItemRendererBase::contentPaddingBottom() const
{
    return LayoutUtil::footContentHeight();
}

qreal DetailListItemRendererBase::phonePictureHeight(qreal width, qreal sourceWidth,
                                                     qreal sourceHeight) const
{
    return PostDetailPageSkinBase::phonePictureHeight(width, sourceWidth, sourceHeight);
}

void DetailListItemRendererBase::recordSet(const QVariant &)
{
    setContentDisplay(textOf(record(), QStringLiteral("content")));
    QString title = textOf(record(), QStringLiteral("title"));
    if (title.isEmpty())
        title = textOf(record(), QStringLiteral("pageTitle"));
    setTitleDisplay(title);
    setDateDisplay(dateText(RowCollection::field(record(), QStringLiteral("date_written"))));
    setImageDisplay(textOf(record(), QStringLiteral("image_normal_url")));
    setBylineDisplay(textOf(record(), QStringLiteral("byline")));
    setSubtitleDisplay(textOf(record(), QStringLiteral("subtitle")));
    makeBookmark();
}

void DetailListItemRendererBase::makeBookmark()
{
    const QVariant row = record();
    QVariant given;
    Node *own = nullptr;
    if (Node::fromVariant(row)) {
        // The preview's record is the screen's own navigation record.
        given = row;
    } else if (row.isValid() && !row.isNull()) {
        own = bookmarkNodeFor(row, hostPage() ? hostPage()->node() : nullptr, this);
        given = QVariant::fromValue(own);
    }
    QPointer<Node> previous = m_ownBookmark;
    m_ownBookmark = own;
    m_bookmarkRecord = given;
    handBookmark();
    if (previous)
        previous->deleteLater();
    emit bookmarkRecordChanged();
}

void DetailListItemRendererBase::handBookmark()
{
    if (m_footActionBar && m_footActionBar->bookmarkButton())
        m_footActionBar->bookmarkButton()->setData(m_bookmarkRecord);
}
