#include "views/PostDetailPage.h"

#include "components/SharingPanel.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/PostDAO.h"
#include "models/Node.h"
#include "platform/UrlOpener.h"
#include "utils/DateUtil.h"
#include "utils/DeviceUtil.h"
#include "utils/LinkUtil.h"
#include "utils/ValueUtil.h"
#include "views/ScreenStore.h"
#include "views/SyncDue.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMetaObject>
#include <QUrl>

namespace {

// The elements of a JSON array text; nothing for any other text.
QVariantList jsonArray(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    return document.toVariant().toList();
}

// A stored date: "2025-04-06 18:30:00" or an ISO text.
QDateTime storedDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString();
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date;
}

QString textOf(const QVariantMap &record, const char *key)
{
    return ValueUtil::presentText(record.value(QLatin1String(key)));
}

} // namespace

PostDetailPage::PostDetailPage(QQuickItem *parent) : ListPage(parent)
{
    setSkinClass(QStringLiteral("PostDetailPageSkin"));
}

QList<SkinnableComponent::SkinPart> PostDetailPage::skinParts() const
{
    return ListPage::skinParts() << SkinPart{QStringLiteral("filesList"), true}
                                 << SkinPart{QStringLiteral("filesListCollection"), true}
                                 << SkinPart{QStringLiteral("youTubesList"), true}
                                 << SkinPart{QStringLiteral("youTubesListCollection"), true};
}

void PostDetailPage::setFilesList(QQuickItem *list)
{
    if (m_filesList == list)
        return;
    m_filesList = list;
    emit partsChanged();
}

void PostDetailPage::setFilesListCollection(RowCollection *collection)
{
    if (m_filesListCollection == collection)
        return;
    m_filesListCollection = collection;
    emit partsChanged();
}

void PostDetailPage::setYouTubesList(QQuickItem *list)
{
    if (m_youTubesList == list)
        return;
    m_youTubesList = list;
    emit partsChanged();
}

void PostDetailPage::setYouTubesListCollection(RowCollection *collection)
{
    if (m_youTubesListCollection == collection)
        return;
    m_youTubesListCollection = collection;
    emit partsChanged();
}

void PostDetailPage::setValue(QString &field, const QString &value,
                              void (PostDetailPage::*changed)())
{
    if (value.isEmpty() || field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void PostDetailPage::init()
{
    ListPage::init();
    Node *own = node();
    if (own && own->resource().isEmpty()) {
        if (!own->id().isEmpty())
            own->setResource(RESOURCE_PREFIX + own->id());
        else if (!own->name().isEmpty())
            own->setResource(RESOURCE_PREFIX + own->name());
    }
    m_dao = ScreenStore::openRecord<PostDAO>(this, own ? own->resource() : QString(), own);
}

void PostDetailPage::add()
{
    ListPage::add();
    disconnect(m_daoConnection);
    m_daoConnection = listenFor(m_dao, m_syncCompleteEvent,
                                [this](const DAOEvent &event) { syncComplete(event); });
}

QVariantList PostDetailPage::find()
{
    return m_dao ? m_dao->find() : QVariantList();
}

void PostDetailPage::fill()
{
    const QVariantList rows = find();
    if (rows.isEmpty())
        return;
    const QVariantMap record = rows.first().toMap();
    setValue(m_bylineValue, textOf(record, "byline"), &PostDetailPage::bylineValueChanged);
    setValue(m_contentValue, textOf(record, "content"), &PostDetailPage::contentValueChanged);
    const QVariant written = record.value(QStringLiteral("date_written"));
    if (Node::isPresent(written)) {
        const QDateTime date = storedDate(written);
        if (date.isValid())
            setValue(m_dateValue,
                     DateUtil::dateFormat(DateUtil::localToUTC(date), DateUtil::DATE_MASK),
                     &PostDetailPage::dateValueChanged);
    }
    setValue(m_imageValue, textOf(record, "image_normal_url"), &PostDetailPage::imageValueChanged);
    setValue(m_subtitleValue, textOf(record, "subtitle"), &PostDetailPage::subtitleValueChanged);
    setValue(m_titleValue, textOf(record, "title"), &PostDetailPage::titleValueChanged);
    if (const QString files = textOf(record, "files_json"); !files.isEmpty())
        fileFill(files);
    if (const QString videos = textOf(record, "youtubes_json"); !videos.isEmpty())
        youTubeFill(videos);
    const QString url = textOf(record, "url");
    if (!url.isEmpty() && sharingPanel())
        sharingPanel()->setUrl(url);
}

void PostDetailPage::fileFill(const QString &json)
{
    const QVariantList files = jsonArray(json);
    if (files.isEmpty() || !m_filesListCollection)
        return;
    const Node *own = node();
    QVariantList rows;
    for (const QVariant &element : files) {
        const QVariantMap file = element.toMap();
        rows << QVariantMap{{QStringLiteral("pageName"), QStringLiteral("WebPage")},
                            {QStringLiteral("pageTitle"), own ? own->title() : QString()},
                            {QStringLiteral("pageSubtitle"), own ? own->subtitle() : QString()},
                            {QStringLiteral("name"), file.value(QStringLiteral("name"))},
                            {QStringLiteral("title"), file.value(QStringLiteral("title"))},
                            {QStringLiteral("subtitle"), file.value(QStringLiteral("type"))},
                            {QStringLiteral("resource"), QStringLiteral("file")},
                            {QStringLiteral("url"), file.value(QStringLiteral("url"))}};
    }
    m_filesListCollection->reset(rows);
}

void PostDetailPage::youTubeFill(const QString &json)
{
    const QVariantList videos = jsonArray(json);
    if (videos.isEmpty())
        return;
    if (m_youTubesListCollection)
        m_youTubesListCollection->clear();
    const QVariantMap video = videos.first().toMap();
    const QString id = ValueUtil::text(video.value(QStringLiteral("id")));
    const AppContext *context = AppContext::instance();
    const QString play =
        DeviceUtil::isIOS()
            ? LinkUtil::videoWatchUrl(context->setting(QStringLiteral("videoMobileHost")), id)
            : LinkUtil::videoPlayerUrl(context->setting(QStringLiteral("videoWebHost")), id);
    QString image = video.value(QStringLiteral("image_normal_url")).toString();
    if (image.isEmpty())
        image = QStringLiteral("http://%1/vi/%2/0.jpg")
                    .arg(context->setting(QStringLiteral("videoThumbnailHost")),
                         LinkUtil::component(id));
    setValue(m_imageValue, image, &PostDetailPage::imageValueChanged);
    setValue(m_youTubeValue, play, &PostDetailPage::youTubeValueChanged);
}

void PostDetailPage::listChange(const QVariant &selectedRow)
{
    if (!selectedRow.isValid() || selectedRow.isNull())
        return;
    Node *next = nodeFromRow(selectedRow);
    if (DeviceUtil::isAndroid() && next->pageName() == QLatin1String("WebPage")
        && next->resource() == QLatin1String("file")) {
        UrlOpener::open(QUrl(next->url()));
        next->deleteLater();
        return;
    }
    nav(next);
}

void PostDetailPage::sync()
{
    ListPage::sync();
    if (m_dao)
        m_dao->sync();
}

void PostDetailPage::viewActivate()
{
    ListPage::viewActivate();
    if (m_filesList && m_filesList->property("currentIndex").toInt() >= 0) {
        QPointer<QQuickItem> files(m_filesList);
        QMetaObject::invokeMethod(
            this,
            [files] {
                if (files)
                    files->setProperty("currentIndex", -1);
            },
            Qt::QueuedConnection);
    }
    if (SyncDue::check(m_dao, m_syncRefreshTime))
        syncTimerCreate();
}

void PostDetailPage::viewRemoving()
{
    ListPage::viewRemoving();
    disconnect(m_daoConnection);
    m_daoConnection = {};
}
