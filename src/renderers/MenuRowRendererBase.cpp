#include "renderers/MenuRowRendererBase.h"

#include "core/ColorBrightness.h"
#include "models/Node.h"
#include "platform/StyleManager.h"
#include "renderers/SheetCache.h"
#include "skins/SkinDensity.h"

#include <QHash>

#include <cmath>

namespace {

const QString ENTRY_SELECTOR = QStringLiteral("MenuListItemRenderer");
const QString SECTION_SELECTOR = QStringLiteral("MenuListSectionItemRenderer");

} // namespace

MenuRowRendererBase::MenuRowRendererBase(QQuickItem *parent) : ItemRendererBase(parent)
{
    connect(&m_ownerCount, &PropertyWatch::changed, this, &MenuRowRendererBase::updateBottomBorder);
}

QVariantMap MenuRowRendererBase::stylesFor(const QString &selector)
{
    QVariantMap sheet = StyleManager::instance()->declaration(selector);
    if (!sheet.isEmpty())
        return sheet;
    const qreal scale = SkinDensity::scale();
    auto px = [scale](int small) { return int(std::lround(small * scale)); };
    if (selector == ENTRY_SELECTOR) {
        return {{QStringLiteral("gap"), px(8)},
                {QStringLiteral("paddingTop"), px(13)},
                {QStringLiteral("paddingBottom"), px(13)},
                {QStringLiteral("paddingLeft"), px(20)},
                {QStringLiteral("paddingRight"), px(12)},
                {QStringLiteral("backgroundColor"), 0x223246}};
    }
    if (selector == SECTION_SELECTOR) {
        return {{QStringLiteral("gap"), px(8)},
                {QStringLiteral("paddingTop"), px(12)},
                {QStringLiteral("paddingBottom"), px(12)},
                {QStringLiteral("paddingLeft"), px(12)},
                {QStringLiteral("paddingRight"), px(12)},
                {QStringLiteral("iconGap"), px(8)},
                {QStringLiteral("iconWidth"), px(24)},
                {QStringLiteral("iconHeight"), px(24)},
                {QStringLiteral("backgroundColor"), 0x131b25}};
    }
    return {};
}

QVariant MenuRowRendererBase::field(const QVariant &row, const char *name)
{
    if (const Node *node = Node::fromVariant(row))
        return node->property(name);
    return row.toMap().value(QString::fromLatin1(name));
}

void MenuRowRendererBase::recordSet(const QVariant &)
{
    takeRecord();
}

void MenuRowRendererBase::itemIndexSet()
{
    updateBottomBorder();
}

void MenuRowRendererBase::ownerSet()
{
    // The last row changes as rows come and go.
    m_ownerCount.watch(owner(), "count");
    updateBottomBorder();
}

bool MenuRowRendererBase::isLastRow() const
{
    if (!owner() || itemIndex() < 0)
        return false;
    return itemIndex() == owner()->property("count").toInt() - 1;
}

void MenuRowRendererBase::updateBottomBorder()
{
    const bool shown = !(dropsLastBorder() && isLastRow());
    if (m_borderBottomShown == shown)
        return;
    m_borderBottomShown = shown;
    emit lookChanged();
}

void MenuRowRendererBase::setTitleOffset(int offset)
{
    m_contentPaddingLeft = m_paddingLeft + offset;
    m_shadowX = m_paddingLeft - 1 + offset;
}

namespace {

// A selector's row styles, read once for each state of the sheet.
const QVariantMap &sheetStyles(const QString &selector)
{
    static SheetCache<QHash<QString, QVariantMap>> cache(
        [] { return QHash<QString, QVariantMap>(); });
    QHash<QString, QVariantMap> &read = cache.values();
    auto found = read.find(selector);
    if (found == read.end())
        found = read.insert(selector, MenuRowRendererBase::stylesFor(selector));
    return *found;
}

} // namespace

void MenuRowRendererBase::takeRecord()
{
    const QVariantMap styles = sheetStyles(styleSelector());
    auto styleInt = [&styles](const char *name) {
        return StyleManager::toInt(styles.value(QString::fromLatin1(name)));
    };
    m_gap = styleInt("gap");
    m_paddingTop = styleInt("paddingTop");
    m_paddingBottom = styleInt("paddingBottom");
    m_paddingLeft = styleInt("paddingLeft");
    m_paddingRight = styleInt("paddingRight");

    const quint32 base = StyleManager::toRgb(styles.value(QStringLiteral("backgroundColor")));
    m_bgFillColor = QColor(QRgb(base));
    m_borderTopColor = QColor(QRgb(ColorBrightness::adjustRgb(base, 20)));
    m_borderBottomColor = QColor(QRgb(ColorBrightness::adjustRgb(base, -20)));
    m_borderBottomShown = !(dropsLastBorder() && isLastRow());

    setTitleOffset(0);
    m_shadowY = m_paddingTop - 2;

    const QVariant row = record();
    QString display = field(row, "title").toString();
    if (display.isEmpty())
        display = field(row, "pageTitle").toString();
    if (display != m_titleDisplay) {
        m_titleDisplay = display;
        m_titleText = titleTextFor(display);
        emit titleChanged();
    }

    applyRecord(styles);
    emit lookChanged();
}
