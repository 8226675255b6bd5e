#include "database/TweetDAO.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <string>

#include "com/services/twitter/TwitterResultEvent.h"
#include "com/services/twitter/TwitterService.h"
#include "core/AppContext.h"
#include "database/Database.h"
#include "utils/DateUtil.h"
#include "utils/ValueUtil.h"

namespace {

enum class Kind { Hashtag, Media, Url, Mention };

struct Entity
{
    qint64 end = 0;
    QVariantMap element;
};

// Positions far beyond any text; larger ones are not positions at all.
constexpr double kPositionLimit = 1e15;

bool toPosition(const QVariant &value, qint64 *position)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::fabs(number) > kPositionLimit)
            return false;
        *position = qint64(std::floor(number));
        return true;
    }
    default:
        return false;
    }
}

// The first entity of one category at each start position. A category takes
// part only as a non-empty array; an element without a readable [start, end]
// pair, or one that covers nothing, is left out.
QHash<qint64, Entity> entitiesByStart(const QVariant &entities, const char *category)
{
    QHash<qint64, Entity> index;
    if (entities.typeId() != QMetaType::QVariantMap)
        return index;
    const QVariant list = entities.toMap().value(QLatin1String(category));
    if (list.typeId() != QMetaType::QVariantList)
        return index;
    for (const QVariant &value : list.toList()) {
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap element = value.toMap();
        const QVariant indices = element.value(QStringLiteral("indices"));
        if (indices.typeId() != QMetaType::QVariantList)
            continue;
        const QVariantList pair = indices.toList();
        qint64 start = 0;
        qint64 end = 0;
        if (pair.size() < 2 || !toPosition(pair.at(0), &start) || !toPosition(pair.at(1), &end)
            || end <= start)
            continue;
        if (!index.contains(start))
            index.insert(start, Entity{end, element});
    }
    return index;
}

QString textOf(const QVariantMap &element, const char *key)
{
    return ValueUtil::text(element.value(QLatin1String(key)));
}

QString firstNonEmpty(std::initializer_list<QString> texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString link(const QString &target, const QString &label)
{
    // A quote would end the attribute early; it never belongs in an address.
    QString href = target;
    href.replace(QLatin1Char('"'), QStringLiteral("%22"));
    return QStringLiteral("<a href=\"") + href
           + QStringLiteral("\" rel=\"nofollow\" target=\"_blank\">") + label
           + QStringLiteral("</a>");
}

QString entityOutput(Kind kind, const Entity &entity, const QString &span, bool asHtml)
{
    const QString web = TweetDAO::webAddress();
    switch (kind) {
    case Kind::Hashtag:
        return asHtml ? link(
                   web + QStringLiteral("/#!/search?q=%23") + textOf(entity.element, "text"), span)
                      : span;
    case Kind::Mention:
        return asHtml ? link(web + QLatin1Char('/') + textOf(entity.element, "screen_name"), span)
                      : span;
    case Kind::Media:
    case Kind::Url: {
        // Old statuses carry links without display or expanded addresses;
        // they keep the text they cover rather than vanish.
        QString display = firstNonEmpty({textOf(entity.element, "display_url"), span});
        if (!asHtml)
            return display;
        const QString target = firstNonEmpty(
            {textOf(entity.element, "expanded_url"), textOf(entity.element, "url"), span});
        return link(target, display);
    }
    }
    return span;
}

QVariantMap recordOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QVariant avatar(const QVariant &address, const QString &suffix)
{
    if (address.typeId() != QMetaType::QString)
        return address;
    QString text = address.toString();
    return text.replace(QStringLiteral("_normal."), suffix);
}

} // namespace

TweetDAO::TweetDAO(const QString &resource, QObject *parent) : BaseDAO(parent)
{
    tableName = QStringLiteral("tweets");
    columns = QStringLiteral(
        "id, url, date_created, title, title_as_html, user_id, user_name, user_screen_name, "
        "in_reply_to_user_id, in_reply_to_screen_name, profile_image_url, "
        "profile_image_url_normal, profile_image_url_bigger, is_retweet, retweet_user_id, "
        "retweet_user_name, retweet_screen_name");
    columnsList = QStringLiteral(
        "id, date_created, title, title_as_html, user_name, user_screen_name, "
        "profile_image_url_normal, profile_image_url_bigger, is_retweet, retweet_user_name, "
        "retweet_screen_name");
    orderBy = QStringLiteral("date_created DESC");
    columnMapping = &TweetDAO::columnValues;

    createEvent = DAOEvent::TWEET_CREATE;
    updateEvent = DAOEvent::TWEET_UPDATE;
    deleteEvent = DAOEvent::TWEETS_DELETE;
    processCompleteEvent = DAOEvent::TWEETS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::TWEETS_SYNC_COMPLETE;

    m_service = new TwitterService(this);
    serviceEventResult = TwitterResultEvent::TWEETS_RESULT;
    pageSizeKey = QStringLiteral("count");
    listenTo(m_service);

    construct(resource);
}

QString TweetDAO::webAddress()
{
    return QStringLiteral("https://")
           + AppContext::instance()->setting(QStringLiteral("twitterWebHost"));
}

QString TweetDAO::applyEntities(const QString &text, const QVariant &entities, bool asHtml)
{
    const std::array<std::pair<Kind, QHash<qint64, Entity>>, 4> categories{{
        {Kind::Hashtag, entitiesByStart(entities, "hashtags")},
        {Kind::Media, entitiesByStart(entities, "media")},
        {Kind::Url, entitiesByStart(entities, "urls")},
        {Kind::Mention, entitiesByStart(entities, "user_mentions")},
    }};

    // Twitter counts positions in code points: a character outside the Basic
    // Multilingual Plane is one position, and no entity may split it. A lone
    // surrogate becomes the replacement character, never half a pair.
    const QList<uint> ucs4 = text.toUcs4();
    const std::u32string points(ucs4.cbegin(), ucs4.cend());
    const qint64 length = qint64(points.size());
    auto between = [&points](qint64 from, qint64 to) {
        return QString::fromUcs4(points.data() + from, to - from);
    };

    QString out;
    out.reserve(text.size());
    qint64 copied = 0;
    for (qint64 position = 0; position < length;) {
        const Entity *match = nullptr;
        Kind kind = Kind::Hashtag;
        for (const auto &[category, index] : categories) {
            const auto found = index.constFind(position);
            if (found != index.constEnd()) {
                match = &found.value();
                kind = category;
                break;
            }
        }
        if (!match) {
            ++position;
            continue;
        }
        out += between(copied, position);
        // An entity reaching past the text covers the rest of it and ends the walk.
        const qint64 end = qMin(match->end, length);
        out += entityOutput(kind, *match, between(position, end), asHtml);
        position = match->end;
        copied = end;
    }
    out += between(copied, length);
    return out;
}

QDateTime TweetDAO::createdAt(const QString &text)
{
    // weekday, month name, day, time, UTC offset, year
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 6)
        return QDateTime();
    static const QRegularExpression offsetForm(QStringLiteral("^([+-])(\\d\\d)(\\d\\d)$"));
    const QRegularExpressionMatch offset = offsetForm.match(fields.at(4));
    if (!offset.hasMatch())
        return QDateTime();
    const QDateTime wallTime = DateUtil::twitterConvert(text);
    if (!wallTime.isValid())
        return QDateTime();
    const int seconds = offset.captured(2).toInt() * 3600 + offset.captured(3).toInt() * 60;
    return wallTime.addSecs(offset.captured(1) == QLatin1String("-") ? seconds : -seconds);
}

QVariantList TweetDAO::columnValues(const QVariantMap &item)
{
    const QVariant retweeted = item.value(QStringLiteral("retweeted_status"));
    const bool isRetweet = retweeted.typeId() == QMetaType::QVariantMap;
    // The row shows the words of the retweeted status's author.
    const QVariantMap status = isRetweet ? retweeted.toMap() : item;
    const QVariantMap author = recordOf(status.value(QStringLiteral("user")));
    const QVariantMap own = recordOf(item.value(QStringLiteral("user")));
    auto of = [](const QVariantMap &record, const char *key) {
        return orNull(record.value(QLatin1String(key)));
    };

    const QVariant idStr = asIs(item.value(QStringLiteral("id_str")));
    const QString url = webAddress() + QStringLiteral("/#!/")
                        + asIs(own.value(QStringLiteral("screen_name"))).toString()
                        + QStringLiteral("/status/") + idStr.toString();

    const QDateTime created = createdAt(asIs(item.value(QStringLiteral("created_at"))).toString());
    const QVariant dateCreated =
        created.isValid() ? Database::toStoredDate(DateUtil::localToUTC(created)) : QVariant();

    // Cut before the entities are applied, whose walk goes through the text.
    const QString raw = ColumnTable::cut(asIs(status.value(QStringLiteral("text"))).toString(),
                                         ColumnTable::Cut::Line);
    const auto entities = status.constFind(QStringLiteral("entities"));
    const bool hasEntities = entities != status.constEnd();
    const QString plain = hasEntities ? applyEntities(raw, *entities, false) : raw;
    const QString linked = hasEntities ? applyEntities(raw, *entities, true) : raw;

    const QVariant avatarNormal = of(author, "profile_image_url");

    return {
        idStr,
        url,
        dateCreated,
        orNull(plain),
        orNull(linked),
        of(author, "id"),
        of(author, "name"),
        of(author, "screen_name"),
        of(status, "in_reply_to_user_id"),
        of(status, "in_reply_to_screen_name"),
        avatar(avatarNormal, QStringLiteral(".")),
        avatarNormal,
        avatar(avatarNormal, QStringLiteral("_bigger.")),
        isRetweet ? 1 : 0,
        isRetweet ? of(own, "id") : QVariant(),
        isRetweet ? of(own, "name") : QVariant(),
        isRetweet ? of(own, "screen_name") : QVariant(),
    };
}

QVariantList TweetDAO::find()
{
    return findAll();
}

void TweetDAO::sync()
{
    serviceRequestAll();
}

void TweetDAO::serviceRequestAll()
{
    if (m_screenName.isEmpty())
        return;
    m_service->getTweets(m_screenName, 1, 1, 0, syncCount(), syncPage());
    syncPageStepDown();
}
