#include "PostDAO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "core/AppContext.h"
#include "platform/Clock.h"

namespace {

const QString kAllContent = QStringLiteral("abstract,byline,content");
const QString kAbstract = QStringLiteral("abstract");
const QString kTypeId = QStringLiteral("type_id");

// The value as Qt's compact JSON writer puts it: written inside an array,
// then unwrapped, so a lone value works too.
QString qtJsonText(const QVariant &value)
{
    const QByteArray wrapped =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

void appendJsonString(QString &out, const QString &text)
{
    static const char kHex[] = "0123456789abcdef";
    out += QLatin1Char('"');
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = data[i].unicode();
        if (u >= 0x20 && u != u'"' && u != u'\\' && !QChar::isSurrogate(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < size
            && QChar::isLowSurrogate(data[i + 1].unicode())) {
            ++i;
            continue;
        }
        out.append(data + copied, i - copied);
        copied = i + 1;
        out += QLatin1Char('\\');
        switch (u) {
        case u'"':
        case u'\\':
            out += QChar(u);
            break;
        case 0x08:
            out += QLatin1Char('b');
            break;
        case 0x0c:
            out += QLatin1Char('f');
            break;
        case 0x0a:
            out += QLatin1Char('n');
            break;
        case 0x0d:
            out += QLatin1Char('r');
            break;
        case 0x09:
            out += QLatin1Char('t');
            break;
        default:
            // Other control characters and unpaired surrogates.
            out += QLatin1Char('u');
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(kHex[(u >> shift) & 0xf]);
        }
    }
    out.append(data + copied, size - copied);
    out += QLatin1Char('"');
}

// Appends the value as compact JSON text, exactly as Qt's writer gives it
// (keys in order, its escapes), without building a JSON document first; kinds
// the content API does not send go through Qt's writer.
void appendJson(QString &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out += QLatin1String("null");
        return;
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        out += QString::number(value.toLongLong());
        return;
    case QMetaType::QString:
        appendJsonString(out, value.toString());
        return;
    case QMetaType::QVariantList: {
        out += QLatin1Char('[');
        bool first = true;
        for (const QVariant &element : value.toList()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            appendJson(out, element);
        }
        out += QLatin1Char(']');
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap record = value.toMap();
        // Qt orders keys by code point; the map orders them by UTF-16 unit,
        // which differs only for keys beyond the surrogates.
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            if (std::any_of(it.key().cbegin(), it.key().cend(),
                            [](QChar c) { return c.unicode() >= 0xd800; })) {
                out += qtJsonText(value);
                return;
            }
        }
        out += QLatin1Char('{');
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            if (it != record.cbegin())
                out += QLatin1Char(',');
            appendJsonString(out, it.key());
            out += QLatin1Char(':');
            appendJson(out, it.value());
        }
        out += QLatin1Char('}');
        return;
    }
    default:
        out += qtJsonText(value);
    }
}

// The value written back as JSON text, whatever its kind.
QString jsonText(const QVariant &value)
{
    QString text;
    appendJson(text, value);
    return text;
}

bool isNonEmptyText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty();
}

// One query per selector value, the arm with %1 where the value's parameter
// goes, merged under one order and limited.
QString mergedByValue(const QString &arm, const QString &name, qsizetype count,
                      const QString &order)
{
    QStringList arms;
    for (qsizetype i = 0; i < count; ++i)
        arms.append(arm.arg(QLatin1Char(':') + name + QString::number(i)));
    return arms.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") + order
           + QStringLiteral(" LIMIT :limit");
}

// An IN list ignores a repeated value; one query per value must too.
QStringList distinct(const QStringList &values)
{
    QStringList kept;
    for (const QString &value : values) {
        if (!kept.contains(value))
            kept.append(value);
    }
    return kept;
}

} // namespace

PostDAO::PostDAO(const QString &resource, QObject *parent) : BaseDAO(parent)
{
    tableName = QStringLiteral("posts");
    columns = QStringLiteral(
        "id, type_id, type_name, type_title, url, date_featured, date_updated, date_written, "
        "date_display_from, date_display_to, date_written_to, date_written_is_all_day, name, "
        "title, subtitle, byline, content, abstract, files_json, youtubes_json, image_id, "
        "image_abstract, image_content, image_normal_id, image_normal_height, image_normal_url, "
        "image_normal_width, image_thumb_id, image_thumb_height, image_thumb_url, "
        "image_thumb_width");
    columnsList = QStringLiteral("id, type_title, date_written, name, title, subtitle, byline, "
                                 "content, abstract, url, image_normal_url");
    orderBy = QStringLiteral("date_written DESC");
    columnMapping = &PostDAO::columnValues;

    createEvent = DAOEvent::POST_CREATE;
    updateEvent = DAOEvent::POST_UPDATE;
    deleteEvent = DAOEvent::POSTS_DELETE;
    processCompleteEvent = DAOEvent::POSTS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::POSTS_SYNC_COMPLETE;

    m_service = new CorvaneService(this);
    serviceEventResult = CorvaneResultEvent::POSTS_RESULT;
    pageSizeKey = QStringLiteral("rpp");
    listenTo(m_service);

    construct(resource);
}

// --- mapping -----------------------------------------------------------------

QVariantList PostDAO::columnValues(const QVariantMap &item)
{
    const QVariantMap type = recordAt(item, QStringLiteral("type"));
    const QVariantMap image = recordAt(item, QStringLiteral("image"));
    const QVariantMap sizes = recordAt(image, QStringLiteral("sizes"));
    const QVariantMap normal = recordAt(sizes, QStringLiteral("normal"));
    const QVariantMap thumb = recordAt(sizes, QStringLiteral("thumb"));

    QVariant allDay = orNull(item.value(QStringLiteral("date_written_is_all_day")));
    if (allDay.isNull())
        allDay = false;

    QVariant normalUrl = orNull(normal.value(QStringLiteral("url")));
    const auto youtubes = item.constFind(QStringLiteral("youtubes"));
    if (normalUrl.isNull() && youtubes != item.constEnd()
        && youtubes->typeId() == QMetaType::QVariantList) {
        // A post without a picture of its own shows its first video's.
        const QVariantList videos = youtubes->toList();
        if (!videos.isEmpty() && videos.first().typeId() == QMetaType::QVariantMap) {
            const QVariantMap video = videos.first().toMap();
            const QVariant videoImage = video.value(QStringLiteral("image_normal_url"));
            const QVariant videoId = video.value(QStringLiteral("id"));
            if (isNonEmptyText(videoImage)) {
                normalUrl = videoImage;
            } else if (isNonEmptyText(videoId)) {
                normalUrl =
                    QStringLiteral("http://%1/vi/%2/0.jpg")
                        .arg(AppContext::instance()->setting(QStringLiteral("videoThumbnailHost")),
                             videoId.toString());
            }
        }
    }
    const auto files = item.constFind(QStringLiteral("files"));

    return {
        asIs(item.value(QStringLiteral("id"))),
        asIs(type.value(QStringLiteral("id"))),
        orNull(type.value(QStringLiteral("name"))),
        orNull(type.value(QStringLiteral("title"))),
        orNull(item.value(QStringLiteral("url"))),
        orNull(item.value(QStringLiteral("date_is_featured"))),
        orNull(item.value(QStringLiteral("date_updated"))),
        orNull(item.value(QStringLiteral("date_written"))),
        orNull(item.value(QStringLiteral("date_display_from"))),
        orNull(item.value(QStringLiteral("date_display_to"))),
        orNull(item.value(QStringLiteral("date_written_to"))),
        allDay,
        orNull(item.value(QStringLiteral("name"))),
        orNull(item.value(QStringLiteral("title"))),
        orNull(item.value(QStringLiteral("subtitle"))),
        orNull(item.value(QStringLiteral("byline"))),
        orNull(item.value(QStringLiteral("content"))),
        orNull(item.value(QStringLiteral("abstract"))),
        files != item.constEnd() ? QVariant(jsonText(*files)) : QVariant(),
        youtubes != item.constEnd() ? QVariant(jsonText(*youtubes)) : QVariant(),
        orNull(image.value(QStringLiteral("id"))),
        orNull(image.value(QStringLiteral("abstract"))),
        orNull(image.value(QStringLiteral("content"))),
        orNull(normal.value(QStringLiteral("id"))),
        orNull(normal.value(QStringLiteral("height"))),
        normalUrl,
        orNull(normal.value(QStringLiteral("width"))),
        orNull(thumb.value(QStringLiteral("id"))),
        orNull(thumb.value(QStringLiteral("height"))),
        orNull(thumb.value(QStringLiteral("url"))),
        orNull(thumb.value(QStringLiteral("width"))),
    };
}

bool PostDAO::compare(const QVariantMap &item, const QVariantMap &row)
{
    // Only a non-empty text that differs is a change; a missing value never is.
    for (const char *key : {"title", "subtitle", "byline", "content"}) {
        const QVariant value = item.value(QLatin1String(key));
        if (isNonEmptyText(value) && value.toString() != row.value(QLatin1String(key)).toString())
            return false;
    }
    return true;
}

DAOResult PostDAO::processItem(const QVariantMap &item)
{
    // No affiliation for a post that is not stored.
    if (!hasKey(item))
        return DAOResult();
    DAOResult result = BaseDAO::processItem(item);
    if (mode() == LIST_BY_FEATURE_MODE) {
        result.merge(featureAffiliationWrite(item));
    } else if (mode() == LIST_BY_LABEL_MODE) {
        result.merge(affiliationCreate(
            QStringLiteral("posts_and_labels"), QStringLiteral("post_id"),
            asIs(item.value(QStringLiteral("id"))), QStringLiteral("label_id"), m_labelId));
    }
    return result;
}

DAOResult PostDAO::featureAffiliationWrite(const QVariantMap &item)
{
    const QVariant postId = asIs(item.value(QStringLiteral("id")));
    const QVariant feature = asIs(item.value(QStringLiteral("feature_name")));

    // One row per post and feature: the latest dates replace the earlier ones.
    prepare(QStringLiteral(
        "DELETE FROM main.posts_and_features WHERE post_id = :post_id AND feature = :feature"));
    bind(QStringLiteral("post_id"), postId);
    bind(QStringLiteral("feature"), feature);
    run();

    const QVariant to = item.value(QStringLiteral("date_is_featured_to"));
    const bool hasEnd = isPresent(asIs(to));
    prepare(hasEnd ? QStringLiteral("INSERT INTO main.posts_and_features (post_id, feature, "
                                    "date_featured, date_featured_to) VALUES "
                                    "(:post_id,:feature,:date_featured,:date_featured_to)")
                   : QStringLiteral("INSERT INTO main.posts_and_features (post_id, feature, "
                                    "date_featured) VALUES (:post_id,:feature,:date_featured)"));
    bind(QStringLiteral("post_id"), postId);
    bind(QStringLiteral("feature"), feature);
    bind(QStringLiteral("date_featured"), asIs(item.value(QStringLiteral("date_is_featured"))));
    if (hasEnd)
        bind(QStringLiteral("date_featured_to"), asIs(to));
    return DAOResult(DAOResult::CREATE, run());
}

// --- finders -----------------------------------------------------------------

QVariantList PostDAO::find()
{
    const QString current = mode();
    if (current == LIST_BY_FEATURE_MODE)
        return findByFeature();
    if (current == LIST_BY_LABEL_MODE)
        return findByLabelId();
    if (current == LIST_BY_TYPE_MODE)
        return findByTypeId();
    if (current == LIST_FEATURED_MODE)
        return findFeatured();
    if (current == LIST_FEATURED_BY_TYPE_MODE)
        return findFeaturedByTypeId();
    if (current == RECORD_MODE)
        return findById();
    return findAll();
}

// The list queries put their limit in the SQL and take their order from an
// index, so they cost the same at any table size: a selector of several
// values becomes one index-ordered query per value, merged in order
// (UNION ALL under one ORDER BY merges without sorting). Ties go to the
// newer row.

QVariantList PostDAO::findIn(const QString &condition, const QString &name, const QString &selector,
                             const QString &order)
{
    if (selector.isEmpty())
        return {};
    const QStringList values = distinct(quoteList(selector));
    // The merge runs over keys alone; only the rows within the limit are read.
    const QString key = order.section(QLatin1Char(' '), 0, 0);
    const QString direction = order.section(QLatin1Char(' '), 1, 1);
    QStringList select;
    for (const QString &column : columnsList.split(QStringLiteral(", ")))
        select.append(QStringLiteral("p.") + column);
    const QString keys =
        mergedByValue(QStringLiteral("SELECT rowid AS r, %1 AS k FROM main.posts WHERE %2 = %3")
                          .arg(key, condition, QStringLiteral("%1")),
                      name, values.size(), QStringLiteral("k %1, r %1").arg(direction));
    prepare(QStringLiteral("SELECT p.rowid AS rowid, %1 FROM (%2) AS s "
                           "CROSS JOIN main.posts AS p ON p.rowid = s.r")
                .arg(select.join(QStringLiteral(", ")), keys));
    bindList(name, values);
    bind(QStringLiteral("limit"), limit());
    run();
    return rows(limit());
}

QVariantList PostDAO::findByTypeId()
{
    return findIn(kTypeId, kTypeId, m_typeId, orderBy);
}

QVariantList PostDAO::findFeaturedByTypeId()
{
    return findIn(QStringLiteral("date_featured IS NOT NULL AND type_id"), kTypeId, m_typeId,
                  QStringLiteral("date_featured DESC"));
}

QVariantList PostDAO::findFeatured()
{
    prepare(QStringLiteral("SELECT rowid, %1 FROM main.posts WHERE date_featured IS NOT NULL "
                           "ORDER BY date_featured DESC, rowid DESC LIMIT :limit")
                .arg(columnsList));
    bind(QStringLiteral("limit"), limit());
    run();
    return rows(limit());
}

QVariantList PostDAO::findByLabelId()
{
    if (m_labelId.isEmpty())
        return {};
    const QStringList values = quoteList(m_labelId);
    // The posts are walked newest first and each is looked up among the
    // label's: the order comes from the posts' date index, and the walk stops
    // at the limit. A post under two of the labels comes twice, as it would
    // from any join.
    prepare(QStringLiteral(
                "SELECT p.rowid AS rowid, p.id, p.type_title, p.date_written, p.name, p.title, "
                "p.subtitle, p.byline, p.content, p.abstract, p.url, p.image_normal_url "
                "FROM main.posts AS p CROSS JOIN main.posts_and_labels AS pl "
                "ON pl.post_id = p.id AND pl.label_id IN (%1) "
                "ORDER BY p.date_written DESC, p.rowid DESC LIMIT :limit")
                .arg(inList(QStringLiteral("label_id"), values.size())));
    bindList(QStringLiteral("label_id"), values);
    bind(QStringLiteral("limit"), limit());
    run();
    return rows(limit());
}

QVariantList PostDAO::findByFeature()
{
    if (m_feature.isEmpty())
        return {};
    const QStringList values = distinct(quoteList(m_feature));
    // The window is tested against the application clock's now.
    prepare(mergedByValue(
        QStringLiteral(
            "SELECT p.rowid AS rowid, p.id, p.type_title, pf.date_featured AS date_featured, "
            "pf.date_featured_to, p.date_written, pf.feature, p.name, p.title, p.subtitle, "
            "p.byline, p.content, p.abstract, p.url, p.image_normal_url "
            "FROM main.posts_and_features AS pf CROSS JOIN main.posts AS p "
            "ON p.id = pf.post_id WHERE pf.feature = %1 "
            "AND datetime(pf.date_featured) <= datetime(:now, 'utc') "
            "AND (pf.date_featured_to IS NULL "
            "OR datetime(pf.date_featured_to) >= datetime(:now, 'utc'))"),
        QStringLiteral("feature"), values.size(), QStringLiteral("date_featured DESC")));
    bindList(QStringLiteral("feature"), values);
    bind(QStringLiteral("now"),
         Clock::now().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    bind(QStringLiteral("limit"), limit());
    run();
    return rows(limit());
}

// --- requests ----------------------------------------------------------------

QString PostDAO::incByContent() const
{
    return syncContent() ? kAllContent : kAbstract;
}

void PostDAO::sync()
{
    BaseDAO::sync();
    const QString current = mode();
    if (current == LIST_BY_FEATURE_MODE)
        serviceRequestByFeature();
    else if (current == LIST_BY_LABEL_MODE)
        serviceRequestByLabelId();
    else if (current == LIST_BY_TYPE_MODE)
        serviceRequestByTypeId();
    else if (current == LIST_FEATURED_MODE)
        serviceRequestFeatured();
    else if (current == LIST_FEATURED_BY_TYPE_MODE)
        serviceRequestFeaturedByTypeId();
    else if (current == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void PostDAO::serviceRequestAll()
{
    m_service->getPosts({}, {}, {}, {}, incByContent(), syncPage(), syncCount());
    syncPageStepDown();
}

void PostDAO::serviceRequestById()
{
    if (!isPresent(id()))
        return;
    m_service->getPosts({}, {}, id().toString(), {}, kAllContent, 1, CorvaneService::MAX_PER_PAGE);
}

void PostDAO::serviceRequestByFeature()
{
    if (m_feature.isEmpty())
        return;
    m_service->getPosts({}, {}, {}, {}, incByContent(), syncPage(), syncCount(), false, m_feature);
    syncPageStepDown();
}

void PostDAO::serviceRequestByLabelId()
{
    if (m_labelId.isEmpty())
        return;
    m_service->getPosts({}, m_labelId, {}, {}, incByContent(), syncPage(), syncCount());
    syncPageStepDown();
}

void PostDAO::serviceRequestByTypeId()
{
    if (m_typeId.isEmpty())
        return;
    m_service->getPosts(m_typeId, {}, {}, {}, incByContent(), syncPage(), syncCount());
    syncPageStepDown();
}

void PostDAO::serviceRequestFeatured()
{
    m_service->getPosts({}, {}, {}, {}, kAllContent, syncPage(), syncCount(), true);
    syncPageStepDown();
}

void PostDAO::serviceRequestFeaturedByTypeId()
{
    if (m_typeId.isEmpty())
        return;
    m_service->getPosts(m_typeId, {}, {}, {}, kAllContent, syncPage(), syncCount(), true);
    syncPageStepDown();
}
