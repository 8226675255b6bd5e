#include "components/HTMLTextField.h"

#include "events/LinkEvent.h"
#include "platform/QmlModule.h"
#include "platform/StyleManager.h"
#include "platform/UrlOpener.h"
#include "utils/Logging.h"
#include "utils/TextUtil.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

const QString EVENT_SCHEME = QStringLiteral("event:");
const QString TYPE_SELECTOR = QStringLiteral("HTMLTextField");

const QStringList WRAPPER_STYLES = {
    QStringLiteral("display"),    QStringLiteral("fontFamily"),    QStringLiteral("fontSize"),
    QStringLiteral("fontStyle"),  QStringLiteral("fontWeight"),    QStringLiteral("kerning"),
    QStringLiteral("leading"),    QStringLiteral("letterSpacing"), QStringLiteral("textDecoration"),
    QStringLiteral("textIndent"),
};
const QStringList LINK_STYLES = {
    QStringLiteral("fontFamily"), QStringLiteral("fontSize"),       QStringLiteral("fontStyle"),
    QStringLiteral("fontWeight"), QStringLiteral("textDecoration"),
};

bool isSet(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

QString cssLength(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::number(number) + QStringLiteral("px") : value.toString();
}

// Qt's rich text has no letter spacing or kerning in its style sheets; those
// two go to the text field's font instead.
QString cssDeclaration(const QString &name, const QVariant &value)
{
    enum Kind { Plain, Quoted, Length };
    struct Property
    {
        const char *style;
        const char *css;
        Kind kind;
    };
    static const Property properties[] = {
        {"color", "color", Plain},
        {"display", "display", Plain},
        {"fontFamily", "font-family", Quoted},
        {"fontSize", "font-size", Length},
        {"fontStyle", "font-style", Plain},
        {"fontWeight", "font-weight", Plain},
        {"textDecoration", "text-decoration", Plain},
        {"textIndent", "text-indent", Length},
        {"leading", "line-height", Length}, // extra room between lines, below
    };
    for (const Property &p : properties) {
        if (name != QLatin1String(p.style))
            continue;
        const QString text = p.kind == Length ? cssLength(value)
                             : p.kind == Quoted
                                 ? QLatin1Char('\'') + value.toString() + QLatin1Char('\'')
                                 : value.toString();
        QString css = QStringLiteral("%1: %2;").arg(QLatin1String(p.css), text);
        if (name == QLatin1String("leading"))
            css += QStringLiteral(" -qt-line-height-type: line-distance;");
        return css;
    }
    return QString();
}

struct Attribute
{
    QString value;
    bool singleQuoted = false;
};

Attribute attribute(const QString &tag, const QString &name)
{
    const QRegularExpression re(
        QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    if (!m.hasMatch())
        return {};
    for (int i = 1; i <= 3; ++i) {
        if (m.capturedStart(i) >= 0)
            return {m.captured(i), i == 2};
    }
    return {};
}

QString decodeBasicEntities(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// One component per engine for every block's text field.
QQmlComponent *textFieldComponent(QQmlEngine *engine)
{
    static const QString name = QStringLiteral("HTMLTextField.textField");
    if (auto *made = engine->findChild<QQmlComponent *>(name, Qt::FindDirectChildrenOnly))
        return made;
    auto *component = new QQmlComponent(
        engine, QmlModule::fileUrl(QStringLiteral("components/HTMLTextFieldEdit.qml")),
        QQmlComponent::PreferSynchronous, engine);
    component->setObjectName(name);
    return component;
}

} // namespace

HTMLTextField::HTMLTextField(QQuickItem *parent) : QQuickItem(parent) { }

QString HTMLTextField::text() const
{
    if (m_text.isNull())
        return QString();
    return QLatin1Char('<') + WRAPPER + QLatin1Char('>') + m_text + QStringLiteral("</") + WRAPPER
           + QLatin1Char('>');
}

void HTMLTextField::setText(const QString &text)
{
    if (text == m_text && text.isNull() == m_text.isNull())
        return;
    QString cleaned;
    if (!text.isEmpty())
        cleaned = TextUtil::processContent(text);
    if (cleaned == m_text && cleaned.isNull() == m_text.isNull())
        return;
    m_text = cleaned;
    noteAnchorTargets();
    if (m_textField)
        m_textField->setProperty("text", fieldHtml());
    measure();
    update();
    emit textChanged();
}

void HTMLTextField::setLinkStyle(const QString &name)
{
    if (m_linkStyle == name)
        return;
    m_linkStyle = name;
    emit linkStyleChanged();
}

void HTMLTextField::setStyles(const QVariantMap &styles)
{
    if (m_styles == styles)
        return;
    m_styles = styles;
    emit stylesChanged();
}

QVariant HTMLTextField::getStyle(const QString &name) const
{
    const auto own = m_styles.constFind(name);
    if (own != m_styles.cend())
        return *own;
    return StyleManager::instance()->style(TYPE_SELECTOR, name);
}

void HTMLTextField::setContentGroup(QQuickItem *group)
{
    if (m_contentGroup == group)
        return;
    m_contentGroup = group;
    emit contentGroupChanged();
}

QString HTMLTextField::fieldHtml() const
{
    if (m_text.isNull())
        return QString();
    return QStringLiteral("<div class=\"%1\">%2</div>").arg(WRAPPER, m_text);
}

void HTMLTextField::linkTapped(const QString &link)
{
    // Qt's rich text leaves entities undecoded in single-quoted addresses.
    const QString address = m_singleQuoted.contains(link) ? decodeBasicEntities(link) : link;
    if (address.startsWith(EVENT_SCHEME)) {
        LinkEvent e(address.mid(EVENT_SCHEME.size()));
        e.dispatch(m_textField ? m_textField.data() : this);
        return;
    }
    if (m_targets.value(address).compare(QLatin1String("_blank"), Qt::CaseInsensitive) == 0)
        UrlOpener::open(QUrl(address, QUrl::TolerantMode));
}

QString HTMLTextField::colorText(const QVariant &value)
{
    const quint32 rgb = StyleManager::toRgb(value);
    if (rgb == 0)
        return QString();
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

QVariantMap HTMLTextField::buildStyleSheet(const std::function<QVariant(const QString &)> &style,
                                           const QVariantMap &link, bool hasLink)
{
    QVariantMap wrapper;
    const QString color = colorText(style(QStringLiteral("color")));
    if (!color.isNull())
        wrapper.insert(QStringLiteral("color"), color);
    for (const QString &name : WRAPPER_STYLES) {
        const QVariant value = style(name);
        if (isSet(value))
            wrapper.insert(name, value);
    }
    QVariantMap sheet{{WRAPPER, wrapper}};
    if (hasLink) {
        QVariantMap anchor;
        const QString linkColor = colorText(link.value(QStringLiteral("color")));
        if (!linkColor.isNull())
            anchor.insert(QStringLiteral("color"), linkColor);
        for (const QString &name : LINK_STYLES) {
            const QVariant value = link.value(name);
            if (isSet(value))
                anchor.insert(name, value);
        }
        sheet.insert(QStringLiteral("a"), anchor);
    }
    return sheet;
}

QString HTMLTextField::toCss(const QVariantMap &styleSheet)
{
    QStringList rules;
    for (auto it = styleSheet.cbegin(); it != styleSheet.cend(); ++it) {
        QStringList declarations;
        const QVariantMap values = it.value().toMap();
        for (auto v = values.cbegin(); v != values.cend(); ++v) {
            const QString css = cssDeclaration(v.key(), v.value());
            if (!css.isEmpty())
                declarations << css;
        }
        const QString selector = it.key() == WRAPPER ? QLatin1Char('.') + WRAPPER : it.key();
        rules << QStringLiteral("%1 { %2 }").arg(selector, declarations.join(QLatin1Char(' ')));
    }
    return rules.join(QLatin1Char('\n'));
}

void HTMLTextField::componentComplete()
{
    m_followsContainer = !widthValid();
    QQuickItem::componentComplete();
    createChildren();
    if (m_followsContainer)
        m_containerWidth.follow(this);
}

void HTMLTextField::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged && m_followsContainer)
        m_containerWidth.follow(this);
}

void HTMLTextField::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        layoutField();
}

void HTMLTextField::createChildren()
{
    m_paddingHorizontal = StyleManager::toNumber(getStyle(QStringLiteral("paddingHorizontal")));
    m_paddingVertical = StyleManager::toNumber(getStyle(QStringLiteral("paddingVertical")));
    if (const QVariant spacing = getStyle(QStringLiteral("letterSpacing")); isSet(spacing))
        m_letterSpacing = StyleManager::toNumber(spacing);
    if (const QVariant kerning = getStyle(QStringLiteral("kerning")); isSet(kerning))
        m_kerning = kerning.toString() != QLatin1String("off") && kerning.toBool();

    QString linkClass = getStyle(QStringLiteral("linkStyle")).toString();
    if (linkClass.isEmpty())
        linkClass = m_linkStyle;
    const QString selector = QLatin1Char('.') + linkClass;
    StyleManager *styles = StyleManager::instance();
    m_styleSheet = buildStyleSheet([this](const QString &name) { return getStyle(name); },
                                   styles->declaration(selector), styles->hasSelector(selector));
    m_css = toCss(m_styleSheet);
    emit stylesApplied();

    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        qCWarning(lcScreens, "HTMLTextField: made outside a QML engine, so it has no text field");
        return;
    }
    QQmlComponent *component = textFieldComponent(engine);
    auto *field = qobject_cast<QQuickItem *>(component->createWithInitialProperties(
        {{QStringLiteral("block"), QVariant::fromValue(this)}}, qmlContext(this)));
    if (!field) {
        qCWarning(lcScreens).noquote()
            << "HTMLTextField: the text field cannot be made:" << component->errorString();
        return;
    }
    QQuickItem *holder = m_contentGroup ? m_contentGroup.data() : this;
    field->setParent(holder);
    field->setParentItem(holder);
    if (auto *document = field->property("textDocument").value<QQuickTextDocument *>())
        document->textDocument()->setDefaultStyleSheet(m_css);
    connect(field, &QQuickItem::heightChanged, this, &HTMLTextField::measure);
    connect(field, &QQuickItem::widthChanged, this, &HTMLTextField::measure);
    m_textField = field;
    if (!m_text.isNull())
        field->setProperty("text", fieldHtml());
    emit textFieldChanged();
    layoutField();
}

void HTMLTextField::layoutField()
{
    if (!m_textField || width() == 0)
        return;
    const qreal fieldWidth = width() - 2 * m_paddingHorizontal - TEXT_WIDTH_ALLOWANCE;
    m_textField->setWidth(qMax<qreal>(0, fieldWidth));
    measure();
}

void HTMLTextField::measure()
{
    if (!m_textField)
        return;
    setImplicitSize(m_textField->width() + 2 * m_paddingHorizontal,
                    m_textField->height() + 2 * m_paddingVertical);
}

void HTMLTextField::noteAnchorTargets()
{
    m_targets.clear();
    m_singleQuoted.clear();
    static const QRegularExpression anchor(QStringLiteral("<a\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto it = anchor.globalMatch(m_text); it.hasNext();) {
        const QString tag = it.next().captured();
        const Attribute href = attribute(tag, QStringLiteral("href"));
        if (href.value.isEmpty())
            continue;
        if (href.singleQuoted)
            m_singleQuoted.insert(href.value);
        m_targets.insert(decodeBasicEntities(href.value),
                         attribute(tag, QStringLiteral("target")).value);
    }
}
