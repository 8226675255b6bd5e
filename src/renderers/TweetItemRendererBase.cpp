#include "renderers/TweetItemRendererBase.h"

#include "core/RowCollection.h"
#include "database/Database.h"
#include "platform/Fonts.h"
#include "platform/ImageCache.h"
#include "platform/StyleManager.h"
#include "platform/UrlOpener.h"
#include "renderers/SheetCache.h"
#include "skins/SkinDensity.h"
#include "utils/DateUtil.h"
#include "utils/DeviceUtil.h"
#include "utils/LinkUtil.h"
#include "utils/ValueUtil.h"

#include <QFont>
#include <QRegularExpression>

namespace {

int px(qreal small)
{
    return qRound(small * SkinDensity::scale());
}

QString text(const QVariant &record, const char *column)
{
    return ValueUtil::text(RowCollection::field(record, QLatin1String(column)));
}

bool isSet(const QVariant &value)
{
    return value.isValid() && !value.isNull()
           && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// The five text styles of one rule; the fallback fills what the rule lacks.
QVariantMap textStyles(const QVariantMap &rule, const QVariantMap &fallback)
{
    QVariantMap out;
    for (const char *name : {"color", "fontFamily", "fontSize", "fontStyle", "fontWeight"}) {
        const QString key = QLatin1String(name);
        const QVariant value = isSet(rule.value(key)) ? rule.value(key) : fallback.value(key);
        if (isSet(value))
            out.insert(key, value);
    }
    return out;
}

QFont fontOf(const QVariantMap &styles)
{
    QFont font;
    if (styles.contains(QStringLiteral("fontFamily")))
        font.setFamily(styles.value(QStringLiteral("fontFamily")).toString());
    if (const int size = StyleManager::toInt(styles.value(QStringLiteral("fontSize"))); size > 0)
        font.setPixelSize(size);
    const QString weight = styles.value(QStringLiteral("fontWeight")).toString();
    font.setWeight(weight == QLatin1String("bold") ? QFont::Bold : QFont::Medium);
    font.setItalic(styles.value(QStringLiteral("fontStyle")).toString() == QLatin1String("italic"));
    return font;
}

} // namespace

TweetItemRendererBase::TweetItemRendererBase(QQuickItem *parent) : ItemRendererBase(parent)
{
    readStyles();
}

QVariantMap TweetItemRendererBase::defaultStyles()
{
    return {
        {QStringLiteral("paddingTop"), px(10)},
        {QStringLiteral("paddingBottom"), px(8)},
        {QStringLiteral("paddingLeft"), px(10)},
        {QStringLiteral("paddingRight"), px(10)},
        {QStringLiteral("gapHorizontal"), px(10)},
        {QStringLiteral("gapVertical"), px(3)},
        {QStringLiteral("iconWidth"), px(48)},
        {QStringLiteral("iconHeight"), px(48)},
        {QStringLiteral("wordSpacing"), px(5)},
        {QStringLiteral("iconBgColor"), 0xdde3ea},
        {QStringLiteral("color"), 0x33383d},
        {QStringLiteral("fontFamily"), Fonts::enriquetaMedium()},
        {QStringLiteral("fontSize"), px(14)},
        {QStringLiteral("downColor"), 0xc9dcef},
        {QStringLiteral("selectionColor"), 0xdceaf7},
        {QStringLiteral("rollOverColor"), 0xf0f4f8},
        {QStringLiteral("alternatingItemColors"), QVariantList{0xffffff}},
        {QStringLiteral("userNameStyle"), QStringLiteral("tweetUserName")},
        {QStringLiteral("screenNameStyle"), QStringLiteral("tweetScreenName")},
        {QStringLiteral("dateCreatedStyle"), QStringLiteral("tweetDateCreated")},
        {QStringLiteral("retweetedStyle"), QStringLiteral("tweetRetweeted")},
        {QStringLiteral("tweetStyle"), QStringLiteral("tweetText")},
        {QStringLiteral("tweetLinkStyle"), QStringLiteral("tweetLink")},
    };
}

QVariantMap TweetItemRendererBase::defaultClass(const QString &name)
{
    const QVariant grey = 0x7a8794;
    if (name == QLatin1String("tweetUserName"))
        return {{QStringLiteral("color"), 0x1f2a36},
                {QStringLiteral("fontFamily"), Fonts::signika()},
                {QStringLiteral("fontSize"), px(14)},
                {QStringLiteral("fontWeight"), QStringLiteral("bold")}};
    if (name == QLatin1String("tweetScreenName") || name == QLatin1String("tweetDateCreated"))
        return {{QStringLiteral("color"), grey},
                {QStringLiteral("fontFamily"), Fonts::signikaMedium()},
                {QStringLiteral("fontSize"), px(12)}};
    if (name == QLatin1String("tweetRetweeted"))
        return {{QStringLiteral("color"), grey},
                {QStringLiteral("fontFamily"), Fonts::signikaMedium()},
                {QStringLiteral("fontSize"), px(11)},
                {QStringLiteral("fontStyle"), QStringLiteral("italic")}};
    if (name == QLatin1String("tweetText"))
        return {{QStringLiteral("color"), 0x33383d},
                {QStringLiteral("fontFamily"), Fonts::enriquetaMedium()},
                {QStringLiteral("fontSize"), px(14)}};
    if (name == QLatin1String("tweetLink"))
        return {{QStringLiteral("color"), 0x2f7fc1},
                {QStringLiteral("fontWeight"), QStringLiteral("bold")}};
    return {};
}

namespace {

QVariantMap rowStyles()
{
    StyleManager *sheet = StyleManager::instance();
    const QString selector = TweetItemRendererBase::SELECTOR;
    return sheet->hasSelector(selector) ? sheet->declaration(selector)
                                        : TweetItemRendererBase::defaultStyles();
}

// A style class by the name a row style holds.
QVariantMap styleClass(const QVariant &name)
{
    const QString className = name.toString();
    if (className.isEmpty())
        return {};
    StyleManager *sheet = StyleManager::instance();
    const QString selector = QLatin1Char('.') + className;
    return sheet->hasSelector(selector) ? sheet->declaration(selector)
                                        : TweetItemRendererBase::defaultClass(className);
}

struct FieldLook
{
    QFont font;
    QColor color;
};

// What every row reads from the sheet.
struct SheetValues
{
    QVariantMap row;
    QString css;
    FieldLook userName, screenName, dateCreated, retweeted, tweet;
    // The link style: its colour (invalid when unset) and weight and slant.
    QColor linkColor;
    bool linkBold = false;
    bool linkItalic = false;
};

SheetValues readSheet()
{
    SheetValues values;
    values.row = rowStyles();
    const auto look = [&values](const char *styleName) {
        const QVariantMap styles =
            textStyles(styleClass(values.row.value(QLatin1String(styleName))), values.row);
        return FieldLook{fontOf(styles), QColor::fromRgb(StyleManager::toRgb(
                                             styles.value(QStringLiteral("color"))))};
    };
    values.userName = look("userNameStyle");
    values.screenName = look("screenNameStyle");
    values.dateCreated = look("dateCreatedStyle");
    values.retweeted = look("retweetedStyle");
    const QVariantMap tweet =
        textStyles(styleClass(values.row.value(QStringLiteral("tweetStyle"))), values.row);
    values.tweet = FieldLook{
        fontOf(tweet), QColor::fromRgb(StyleManager::toRgb(tweet.value(QStringLiteral("color"))))};
    const QVariantMap link =
        textStyles(styleClass(values.row.value(QStringLiteral("tweetLinkStyle"))), {});
    values.linkColor =
        link.contains(QStringLiteral("color"))
            ? QColor::fromRgb(StyleManager::toRgb(link.value(QStringLiteral("color"))))
            : QColor();
    values.linkBold = link.value(QStringLiteral("fontWeight")).toString() == QLatin1String("bold");
    values.linkItalic =
        link.value(QStringLiteral("fontStyle")).toString() == QLatin1String("italic");
    return values;
}

const SheetValues &sheetValues()
{
    static SheetCache<SheetValues> cache(readSheet);
    return cache.values();
}

// The link style's weight and slant, which styled text takes as markup.
QString linkLook(const QString &html)
{
    const SheetValues &sheet = sheetValues();
    if (!sheet.linkBold && !sheet.linkItalic)
        return html;
    static const QRegularExpression anchor(QStringLiteral("(<a [^>]*>)(.*?)(</a>)"));
    const QString open =
        QLatin1String(sheet.linkBold ? "<b>" : "") + QLatin1String(sheet.linkItalic ? "<i>" : "");
    const QString close =
        QLatin1String(sheet.linkItalic ? "</i>" : "") + QLatin1String(sheet.linkBold ? "</b>" : "");
    QString out = html;
    return out.replace(anchor, QStringLiteral("\\1") + open + QStringLiteral("\\2") + close
                                   + QStringLiteral("\\3"));
}

} // namespace

void TweetItemRendererBase::readStyles()
{
    const SheetValues &sheet = sheetValues();
    m_rowStyles = sheet.row;
    const auto integer = [this](const char *name) {
        return StyleManager::toInt(m_rowStyles.value(QLatin1String(name)));
    };
    m_gapHorizontal = integer("gapHorizontal");
    m_gapVertical = integer("gapVertical");
    m_iconHeight = integer("iconHeight");
    m_iconWidth = integer("iconWidth");
    m_paddingBottom = integer("paddingBottom");
    m_paddingLeft = integer("paddingLeft");
    m_paddingTop = integer("paddingTop");
    m_paddingRight = integer("paddingRight");
    m_wordSpacing = integer("wordSpacing");
    m_iconBgColor =
        QColor::fromRgb(StyleManager::toRgb(m_rowStyles.value(QStringLiteral("iconBgColor"))));
}

QString TweetItemRendererBase::avatarFor(const QVariant &record, int dpi)
{
    const QString address =
        text(record, dpi == 320 ? "profile_image_url_bigger" : "profile_image_url_normal");
    const QUrl url(address, QUrl::StrictMode);
    return LinkUtil::isWebAddress(url) ? url.toString(QUrl::FullyEncoded) : QString();
}

QString TweetItemRendererBase::safeHtml(const QString &source, bool anchors)
{
    static const QRegularExpression anchorOpen(
        QStringLiteral("\\G<a href=\"([^\"<>]*)\" rel=\"nofollow\" target=\"_blank\">"));
    // Styled text knows these four by name; any other entity becomes its character.
    static const QRegularExpression named(QStringLiteral("\\G&(?:amp|lt|gt|quot);"));
    static const QRegularExpression other(
        QStringLiteral("\\G&(apos|#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6});"));
    QString out;
    out.reserve(source.size() + 16);
    const auto append = [&out](QChar c) {
        if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("<br>");
        else
            out += c;
    };
    for (qsizetype i = 0; i < source.size();) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('<') && anchors) {
            const QRegularExpressionMatch open = anchorOpen.match(source, i);
            if (open.hasMatch()) {
                out += open.captured();
                i += open.capturedLength();
                continue;
            }
            if (source.mid(i, 4) == QLatin1String("</a>")) {
                out += QLatin1String("</a>");
                i += 4;
                continue;
            }
        }
        if (c == QLatin1Char('&')) {
            if (const QRegularExpressionMatch kept = named.match(source, i); kept.hasMatch()) {
                out += kept.captured();
                i += kept.capturedLength();
                continue;
            }
            if (const QRegularExpressionMatch decoded = other.match(source, i);
                decoded.hasMatch()) {
                const QString name = decoded.captured(1);
                char32_t code = U'\'';
                if (name != QLatin1String("apos")) {
                    const bool hex =
                        name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X');
                    code = char32_t(name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10));
                }
                if (code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                    for (QChar unit : QString::fromUcs4(&code, 1))
                        append(unit);
                    i += decoded.capturedLength();
                    continue;
                }
            }
        }
        append(c);
        ++i;
    }
    return out;
}

ImageCache *TweetItemRendererBase::iconCache() const
{
    return ImageCache::avatars();
}

void TweetItemRendererBase::recordSet(const QVariant &)
{
    if (m_childrenCreated)
        applyRecord();
}

void TweetItemRendererBase::applyRecord()
{
    const QVariant row = record();
    const QVariant created = RowCollection::field(row, QStringLiteral("date_created"));
    const QDateTime date = Database::fromStoredDate(created);
    // A tweet without a readable date shows no age rather than "now".
    setDateCreated(date.isValid() ? DateUtil::dateTimeRelative(DateUtil::utcToLocal(date))
                                  : QString());
    setRetweeted(text(row, "is_retweet").toInt() == 1);
    setRetweetedBy(text(row, "retweet_user_name"));
    setScreenName(text(row, "user_screen_name"));
    m_title = safeHtml(text(row, "title"), false);
    m_titleAsHtml = linkLook(safeHtml(text(row, "title_as_html"), true));
    setTweet(shownTweet());
    setUserName(text(row, "user_name"));
    setIcon(avatarFor(row, DeviceUtil::dpi()));
    measure();
    layoutContents(width(), height());
}

void TweetItemRendererBase::itemIndexSet()
{
    emit lookChanged();
}

void TweetItemRendererBase::selectionSet()
{
    emit lookChanged();
    // The linked form may wrap otherwise than the plain one.
    if (m_childrenCreated) {
        setTweet(shownTweet());
        measure();
    }
    requestLayout();
}

void TweetItemRendererBase::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit lookChanged();
}

void TweetItemRendererBase::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    emit lookChanged();
}

void TweetItemRendererBase::setShowsCaret(bool caret)
{
    if (m_showsCaret == caret)
        return;
    m_showsCaret = caret;
    emit lookChanged();
}

void TweetItemRendererBase::write(QQuickItem *part, const QString &value)
{
    if (part)
        part->setProperty("text", value);
}

void TweetItemRendererBase::setUserName(const QString &name)
{
    if (m_userName == name)
        return;
    m_userName = name;
    write(m_userNameDisplay, name);
    emit valuesChanged();
}

void TweetItemRendererBase::setScreenName(const QString &name)
{
    if (m_screenName == name)
        return;
    m_screenName = name;
    write(m_screenNameDisplay, screenName());
    emit valuesChanged();
}

void TweetItemRendererBase::setTweet(const QString &value)
{
    if (m_tweet == value)
        return;
    m_tweet = value;
    write(m_tweetDisplay, m_tweet);
    emit valuesChanged();
    requestLayout();
}

void TweetItemRendererBase::setDateCreated(const QString &age)
{
    if (m_dateCreated == age)
        return;
    m_dateCreated = age;
    write(m_dateCreatedDisplay, age);
    emit valuesChanged();
}

void TweetItemRendererBase::setRetweeted(bool retweeted)
{
    m_retweeted = retweeted;
    emit valuesChanged();
}

void TweetItemRendererBase::setRetweetedBy(const QString &name)
{
    if (m_retweetedBy == name)
        return;
    m_retweetedBy = name;
    write(m_retweetedDisplay, retweetedBy());
    emit valuesChanged();
}

void TweetItemRendererBase::setIcon(const QString &address)
{
    // A tweet without a usable avatar shows the packaged one; a row's first
    // record sets the picture even when it has no address either.
    const QUrl source = address.isEmpty() ? iconPlaceholder() : QUrl(address);
    if (m_iconDisplay && m_iconDisplay->property("source").toUrl() != source)
        m_iconDisplay->setProperty("source", source);
    if (m_icon == address)
        return;
    m_icon = address;
    emit valuesChanged();
}

QColor TweetItemRendererBase::backgroundColor() const
{
    const auto color = [this](const char *name) {
        const QVariant value = m_rowStyles.value(QLatin1String(name));
        return isSet(value) ? QColor::fromRgb(StyleManager::toRgb(value)) : QColor();
    };
    QColor chosen;
    if (m_pressed && color("downColor").isValid())
        chosen = color("downColor");
    else if (m_hovered && !selected())
        chosen = color("rollOverColor");
    else if (selected() || m_showsCaret)
        chosen = color("selectionColor");
    else {
        const QVariant alternating = m_rowStyles.value(QStringLiteral("alternatingItemColors"));
        const QVariantList colors =
            alternating.typeId() == QMetaType::QVariantList
                ? alternating.toList()
                : (isSet(alternating) ? QVariantList{alternating} : QVariantList());
        if (!colors.isEmpty())
            chosen = QColor::fromRgb(
                StyleManager::toRgb(colors.at(qMax(0, itemIndex()) % colors.size())));
    }
    if (!chosen.isValid())
        return QColor(0, 0, 0, 0);
    return chosen;
}

void TweetItemRendererBase::componentComplete()
{
    ItemRendererBase::componentComplete();
    createChildren();
}

void TweetItemRendererBase::createChildren()
{
    m_childrenCreated = true;
    const SheetValues &sheet = sheetValues();
    const auto apply = [](QQuickItem *part, const FieldLook &look) {
        if (!part)
            return;
        part->setProperty("font", look.font);
        part->setProperty("color", look.color);
    };
    apply(m_userNameDisplay, sheet.userName);
    apply(m_screenNameDisplay, sheet.screenName);
    apply(m_dateCreatedDisplay, sheet.dateCreated);
    apply(m_retweetedDisplay, sheet.retweeted);
    apply(m_tweetDisplay, sheet.tweet);
    if (m_tweetDisplay && sheet.linkColor.isValid())
        m_tweetDisplay->setProperty("linkColor", sheet.linkColor);
    if (record().isValid()) {
        applyRecord();
        return;
    }
    if (m_iconDisplay)
        m_iconDisplay->setProperty("source", iconPlaceholder());
    write(m_screenNameDisplay, screenName());
    write(m_retweetedDisplay, retweetedBy());
    write(m_tweetDisplay, m_tweet);
    measure();
    requestLayout();
}

void TweetItemRendererBase::measure()
{
    if (!m_childrenCreated)
        return;
    const qreal measuredWidth = DeviceUtil::width();
    if (m_tweetDisplay)
        m_tweetDisplay->setWidth(textWidthFor(measuredWidth));
    const auto preferredHeight = [](QQuickItem *part) { return part ? part->implicitHeight() : 0; };
    qreal height = m_paddingTop + m_paddingBottom + preferredHeight(m_userNameDisplay)
                   + preferredHeight(m_tweetDisplay) + m_gapVertical;
    if (m_retweeted)
        height += preferredHeight(m_retweetedDisplay) + m_gapVertical;
    setImplicitSize(measuredWidth, height + MEASURE_EXTRA);
}

void TweetItemRendererBase::layoutContents(qreal w, qreal h)
{
    Q_UNUSED(h)
    if (w == 0 || !m_childrenCreated)
        return;
    const qreal textLeft = m_paddingLeft + m_iconWidth + m_gapHorizontal;
    const qreal textWidth = textWidthFor(w);

    for (QQuickItem *box : {m_iconBox.data(), m_iconDisplayGraphic.data()}) {
        if (!box)
            continue;
        box->setPosition(QPointF(m_paddingLeft, m_paddingTop));
        box->setSize(QSizeF(m_iconWidth, m_iconHeight));
    }
    if (m_iconDisplay)
        m_iconDisplay->setSize(QSizeF(m_iconWidth, m_iconHeight));

    qreal y = m_paddingTop;
    if (m_userNameDisplay && m_screenNameDisplay && m_dateCreatedDisplay) {
        const qreal dw = m_dateCreatedDisplay->implicitWidth();
        const qreal dh = m_dateCreatedDisplay->implicitHeight();
        qreal room = qMax<qreal>(textWidth - dw - m_wordSpacing, 0);
        const qreal userWidth = qMin(m_userNameDisplay->implicitWidth(), room);
        const qreal userHeight = m_userNameDisplay->implicitHeight();
        room = qMax<qreal>(room - userWidth - m_wordSpacing, 0);
        const qreal screenWidth = qMin(m_screenNameDisplay->implicitWidth(), room);
        const qreal screenHeight = m_screenNameDisplay->implicitHeight();
        const qreal line = qMax(dh, qMax(userHeight, screenHeight));
        m_userNameDisplay->setSize(QSizeF(userWidth, userHeight));
        m_userNameDisplay->setPosition(
            QPointF(textLeft, m_paddingTop + qMax<qreal>(line - userHeight, 0)));
        m_screenNameDisplay->setSize(QSizeF(screenWidth, screenHeight));
        m_screenNameDisplay->setPosition(
            QPointF(textLeft + userWidth + m_wordSpacing,
                    m_paddingTop + qMax<qreal>(line - screenHeight, 0)));
        m_dateCreatedDisplay->setSize(QSizeF(dw, dh));
        m_dateCreatedDisplay->setPosition(
            QPointF(w - m_paddingRight - dw, m_paddingTop + qMax<qreal>(line - dh, 0)));
        y += line;
    }

    // The text is set where it changes; here it only takes its place.
    if (m_tweetDisplay) {
        m_tweetDisplay->setWidth(textWidth);
        const qreal th = m_tweetDisplay->implicitHeight();
        m_tweetDisplay->setHeight(th);
        m_tweetDisplay->setPosition(QPointF(textLeft, y + m_gapVertical));
        y += m_gapVertical + th;
    }

    if (m_retweetedDisplay) {
        if (m_retweeted) {
            m_retweetedDisplay->setVisible(true);
            m_retweetedDisplay->setSize(QSizeF(textWidth, m_retweetedDisplay->implicitHeight()));
            m_retweetedDisplay->setPosition(QPointF(textLeft, y + m_gapVertical));
        } else {
            m_retweetedDisplay->setVisible(false);
            m_retweetedDisplay->setSize(QSizeF(0, 0));
        }
    }
}

qreal TweetItemRendererBase::textWidthFor(qreal rowWidth) const
{
    return qMax<qreal>(0,
                       rowWidth - m_paddingLeft - m_paddingRight - m_iconWidth - m_gapHorizontal);
}

void TweetItemRendererBase::linkTapped(const QString &link)
{
    const QUrl url(link, QUrl::TolerantMode);
    if (LinkUtil::isWebAddress(url))
        UrlOpener::open(url);
}

void TweetItemRendererBase::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    ItemRendererBase::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        requestLayout();
}

void TweetItemRendererBase::requestLayout()
{
    if (m_childrenCreated)
        polish();
}

void TweetItemRendererBase::updatePolish()
{
    layoutContents(width(), height());
}
