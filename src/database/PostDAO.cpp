#include "PostDAO.h"

#include <algorithm>

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "core/AppContext.h"
#include "core/Clock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kAllContent = QStringLiteral("abstract,byline,content");
const QString kAbstract = QStringLiteral("abstract");
const QString kTypeId = QStringLiteral("type_id");

// A video's picture, for a post without one of its own.
QString videoPicture(const QString &videoId)
{
    return QStringLiteral("http://%1/vi/%2/0.jpg")
        .arg(AppContext::instance()->setting(QStringLiteral("videoThumbnailHost")), videoId);
}

const ColumnTable &postColumns()
{
    using Rule = ColumnTable::Rule;
    using Cut = ColumnTable::Cut;
    static const ColumnTable table(ColumnTable::joined({
        {
            {u"id"_s, {{u"id"_s}}},
            {u"type_id"_s, {{u"type.id"_s}}},
            {u"type_name"_s, {{u"type.name"_s, Rule::Present}}},
            {u"type_title"_s, {{u"type.title"_s, Rule::Present}}},
            {u"url"_s, {{u"url"_s, Rule::Present}}},
            {u"date_featured"_s, {{u"date_is_featured"_s, Rule::Present}}},
            {u"date_updated"_s, {{u"date_updated"_s, Rule::Present}}},
            {u"date_written"_s, {{u"date_written"_s, Rule::Present}}},
            {u"date_display_from"_s, {{u"date_display_from"_s, Rule::Present}}},
            {u"date_display_to"_s, {{u"date_display_to"_s, Rule::Present}}},
            {u"date_written_to"_s, {{u"date_written_to"_s, Rule::Present}}},
            {u"date_written_is_all_day"_s, {{u"date_written_is_all_day"_s, Rule::PresentOrFalse}}},
            {u"name"_s, {{u"name"_s, Rule::Present}}},
            {u"title"_s, {{u"title"_s, Rule::Present}}, Cut::Line},
            {u"subtitle"_s, {{u"subtitle"_s, Rule::Present}}, Cut::Line},
            {u"byline"_s, {{u"byline"_s, Rule::Present}}, Cut::Line},
            {u"content"_s, {{u"content"_s, Rule::Present}}, Cut::Body},
            {u"abstract"_s, {{u"abstract"_s, Rule::Present}}, Cut::Summary},
            {u"files_json"_s, {{u"files"_s, Rule::Json}}},
            {u"youtubes_json"_s, {{u"youtubes"_s, Rule::Json}}},
        },
        // A post without a picture of its own shows its first video's.
        PostDAO::imageColumns({{u"youtubes.[0].image_normal_url"_s, Rule::NonEmptyText},
                               {u"youtubes.[0].id"_s, Rule::NonEmptyText, videoPicture}}),
    }));
    return table;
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
    columnTable = &postColumns();
    columns = columnTable->columnList();
    columnsList = QStringLiteral("id, type_title, date_written, name, title, subtitle, byline, "
                                 "content, abstract, url, image_normal_url");
    orderBy = QStringLiteral("date_written DESC");

    createEvent = DAOEvent::POST_CREATE;
    updateEvent = DAOEvent::POST_UPDATE;
    deleteEvent = DAOEvent::POSTS_DELETE;
    processCompleteEvent = DAOEvent::POSTS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::POSTS_SYNC_COMPLETE;

    m_service = new CorvaneService(this);
    serviceEventResult = CorvaneResultEvent::POSTS_RESULT;
    pageSizeKey = QStringLiteral("rpp");
    incFields = CorvaneService::INC_FIELDS;
    listenTo(m_service);

    construct(resource);
}

// --- mapping -----------------------------------------------------------------

std::vector<ColumnTable::Column> PostDAO::imageColumns(
    const QList<ColumnTable::Source> &normalUrlFallbacks)
{
    using Rule = ColumnTable::Rule;
    const auto at = [](const QString &name, const QString &path,
                       ColumnTable::Cut cut = ColumnTable::Cut::None) {
        return ColumnTable::Column{name, {{path, Rule::Present}}, cut};
    };
    ColumnTable::Column normalUrl = at(u"image_normal_url"_s, u"image.sizes.normal.url"_s);
    normalUrl.sources.append(normalUrlFallbacks);
    return {
        at(u"image_id"_s, u"image.id"_s),
        at(u"image_abstract"_s, u"image.abstract"_s, ColumnTable::Cut::Summary),
        at(u"image_content"_s, u"image.content"_s, ColumnTable::Cut::Summary),
        at(u"image_normal_id"_s, u"image.sizes.normal.id"_s),
        at(u"image_normal_height"_s, u"image.sizes.normal.height"_s),
        normalUrl,
        at(u"image_normal_width"_s, u"image.sizes.normal.width"_s),
        at(u"image_thumb_id"_s, u"image.sizes.thumb.id"_s),
        at(u"image_thumb_height"_s, u"image.sizes.thumb.height"_s),
        at(u"image_thumb_url"_s, u"image.sizes.thumb.url"_s),
        at(u"image_thumb_width"_s, u"image.sizes.thumb.width"_s),
    };
}

QVariantList PostDAO::columnValues(const QVariantMap &item)
{
    return postColumns().values(item);
}

bool PostDAO::storesPlainRows() const
{
    // Those two modes also write each post's affiliation.
    return BaseDAO::storesPlainRows() && mode() != LIST_BY_FEATURE_MODE
           && mode() != LIST_BY_LABEL_MODE;
}

bool PostDAO::compare(const QVariantMap &item, const QVariantMap &row)
{
    // Only a non-empty text that differs is a change; a missing value never
    // is. The item's texts are compared as they would be stored (cut).
    static const QStringList names = postColumns().columnList().split(QStringLiteral(", "));
    const QVariantList values = mappedValues(item);
    for (const char *key : {"title", "subtitle", "byline", "content"}) {
        const QVariant value = values.value(names.indexOf(QLatin1String(key)));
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
                             const QString &order, const QString &from)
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
    // The posts' own rows, or those of a table that keeps each post's rowid
    // and the order's key beside what it selects by.
    const QString rowid = from.isEmpty() ? QStringLiteral("rowid") : QStringLiteral("post_rowid");
    const QString keys = mergedByValue(
        QStringLiteral("SELECT %1 AS r, %2 AS k FROM main.%3 WHERE %4 = %5")
            .arg(rowid, key, from.isEmpty() ? tableName : from, condition, QStringLiteral("%1")),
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
    // The label links keep their posts' dates beside them (posts_by_label),
    // so the list walks the label's own links in date order. A post under
    // two of the labels comes twice, as it would from any join.
    return findIn(QStringLiteral("label_id"), QStringLiteral("label_id"), m_labelId, orderBy,
                  QStringLiteral("posts_by_label"));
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
