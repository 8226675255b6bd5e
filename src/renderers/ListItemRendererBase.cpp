#include "renderers/ListItemRendererBase.h"

#include "core/RowCollection.h"
#include "platform/StyleManager.h"
#include "renderers/SheetCache.h"
#include "skins/SkinDensity.h"
#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"

#include <QtMath>

namespace {

QString text(const QVariant &record, const QString &column)
{
    const QVariant value = RowCollection::field(record, column);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

int px(qreal small)
{
    return qRound(small * SkinDensity::scale());
}

} // namespace

ListItemRendererBase::ListItemRendererBase(QQuickItem *parent) : ItemRendererBase(parent)
{
    static SheetCache<Look> looks(readLook);
    m_look = looks.values();
    m_titleColor = m_look.title.own;
    m_abstractColor = m_look.abstract.own;
    getCurrentRendererState();
}

QString ListItemRendererBase::stateName(bool selected, bool first, bool last)
{
    QString name = selected ? QStringLiteral("selected") : QStringLiteral("normal");
    if (!first && !last)
        return name + QStringLiteral("Only");
    if (first)
        name += QStringLiteral("AndFirst");
    if (last)
        name += QStringLiteral("AndLast");
    return name;
}

QVariantMap ListItemRendererBase::defaultStyles()
{
    return {
        {QStringLiteral("paddingTop"), px(12)},  {QStringLiteral("paddingBottom"), px(12)},
        {QStringLiteral("paddingLeft"), px(12)}, {QStringLiteral("paddingRight"), px(12)},
        {QStringLiteral("imageWidth"), px(64)},  {QStringLiteral("imageHeight"), px(48)},
        {QStringLiteral("labelOffset"), px(2)},  {QStringLiteral("minHeight"), px(56)},
    };
}

QVariantMap ListItemRendererBase::defaultLabelStyles(bool title)
{
    if (title)
        return {{QStringLiteral("color"), 0x1f2a36}, {QStringLiteral("selectedColor"), 0xffffff}};
    return {{QStringLiteral("color"), 0x5d6b7a}, {QStringLiteral("selectedColor"), 0xe6f0fa}};
}

ListItemRendererBase::Look ListItemRendererBase::readLook()
{
    StyleManager *sheet = StyleManager::instance();
    const QVariantMap styles =
        sheet->hasSelector(SELECTOR) ? sheet->declaration(SELECTOR) : defaultStyles();
    const auto integer = [&styles](const char *name) {
        return StyleManager::toInt(styles.value(QLatin1String(name)));
    };
    Look look;
    look.title = labelColors(TITLE_SELECTOR, true);
    look.abstract = labelColors(ABSTRACT_SELECTOR, false);
    look.paddingTop = integer("paddingTop");
    look.paddingBottom = integer("paddingBottom");
    look.paddingLeft = integer("paddingLeft");
    look.paddingRight = integer("paddingRight");
    look.imageWidth = integer("imageWidth");
    look.imageHeight = integer("imageHeight");
    look.labelOffset = integer("labelOffset");
    look.minHeight = StyleManager::toNumber(styles.value(QStringLiteral("minHeight")));
    return look;
}

ListItemRendererBase::LabelColors ListItemRendererBase::labelColors(const QString &selector,
                                                                    bool title)
{
    StyleManager *sheet = StyleManager::instance();
    const QVariantMap styles =
        sheet->hasSelector(selector) ? sheet->declaration(selector) : defaultLabelStyles(title);
    LabelColors colors;
    // Black is a colour of its own here, not "unset".
    const QVariant own = styles.value(QStringLiteral("color"));
    colors.own = QColor::fromRgb(own.isValid() ? StyleManager::toRgb(own) : 0);
    const quint32 selected = StyleManager::toRgb(styles.value(QStringLiteral("selectedColor")));
    if (selected != 0)
        colors.selected = QColor::fromRgb(selected);
    return colors;
}

void ListItemRendererBase::recordSet(const QVariant &)
{
    applyDisplay();
    getCurrentRendererState();
}

void ListItemRendererBase::itemIndexSet()
{
    getCurrentRendererState();
}

void ListItemRendererBase::selectionSet()
{
    getCurrentRendererState();
}

void ListItemRendererBase::ownerSet()
{
    // The owner list is looked up once and kept.
    if (m_ownerKept || !owner())
        return;
    m_ownerKept = true;
    // A row added or removed elsewhere can make this one first or last.
    m_rows = owner()->property("model").value<RowCollection *>();
    if (m_rows)
        connect(m_rows, &RowCollection::countChanged, this,
                &ListItemRendererBase::getCurrentRendererState);
    getCurrentRendererState();
}

void ListItemRendererBase::setDisplayMode(const QString &mode)
{
    if (mode == m_displayMode)
        return;
    m_displayMode = mode;
    emit displayModeChanged();
    stateChange();
}

void ListItemRendererBase::applyDisplay()
{
    const QVariant row = record();
    if (!row.isValid() || row.isNull())
        return;
    QString title = text(row, QStringLiteral("title"));
    if (title.isEmpty())
        title = text(row, QStringLiteral("pageTitle"));
    const QString abstract =
        DeviceUtil::isTablet() ? text(row, QStringLiteral("abstract")) : QString();
    const QString image = text(row, QStringLiteral("image_normal_url"));
    if (title == m_titleDisplay && abstract == m_abstractDisplay && image == m_imageDisplay)
        return;
    m_titleDisplay = title;
    m_abstractDisplay = abstract;
    m_imageDisplay = image;
    emit displayChanged();
}

QString ListItemRendererBase::getCurrentRendererState()
{
    const int position = itemIndex() + 1;
    const int rows = m_rows ? m_rows->count() : (owner() ? owner()->property("count").toInt() : 0);
    m_isFirst = position == 1;
    m_isLast = position == rows;
    QString name = stateName(selected(), m_isFirst, m_isLast);
    if (name != m_state) {
        m_state = name;
        setState(name);
    }
    stateChange();
    return name;
}

void ListItemRendererBase::stateChange()
{
    const bool chosen = selected();
    m_titleColor =
        chosen && m_look.title.selected.isValid() ? m_look.title.selected : m_look.title.own;
    m_abstractColor = chosen && m_look.abstract.selected.isValid() ? m_look.abstract.selected
                                                                   : m_look.abstract.own;
    m_bottomRadius =
        m_displayMode == START_PAGE_MODE && m_isLast && !m_isFirst ? LayoutUtil::radiusSize() : 0;
    emit rendererStateChanged();
}
