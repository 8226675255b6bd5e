#include "views/DetailPage.h"

#include "core/RowCollection.h"
#include "models/Node.h"
#include "platform/StyleManager.h"
#include "utils/LayoutUtil.h"

#include <QMetaObject>

const QStringList DetailPage::MEMBERS{
    QStringLiteral("scroller"),      QStringLiteral("scrollerContentGroup"),
    QStringLiteral("headGroup"),     QStringLiteral("titleHGroup"),
    QStringLiteral("titleField"),    QStringLiteral("subtitleField"),
    QStringLiteral("dateField"),     QStringLiteral("imageGroup"),
    QStringLiteral("imageField"),    QStringLiteral("imageBorder"),
    QStringLiteral("bodyGroup"),     QStringLiteral("bylineField"),
    QStringLiteral("contentField"),  QStringLiteral("list"),
    QStringLiteral("spacer"),        QStringLiteral("footActionBar"),
    QStringLiteral("interfaceGroup")};

DetailPage::DetailPage(QQuickItem *parent) : Page(parent)
{
    setSkinClass(LAYOUT);
}

QList<SkinnableComponent::SkinPart> DetailPage::skinParts() const
{
    QList<SkinPart> parts = Page::skinParts();
    for (const QString &name : MEMBERS)
        parts << SkinPart{name, false};
    return parts << SkinPart{QStringLiteral("listCollection"), false};
}

void DetailPage::setDisplay(QString &stored, const QString &value, const QString &field,
                            void (DetailPage::*changed)())
{
    // An absent value counts as empty.
    if (stored == value)
        return;
    stored = value;
    showField(field, value);
    showGroups();
    emit(this->*changed)();
}

void DetailPage::setTitleDisplay(const QString &value)
{
    setDisplay(m_titleDisplay, value, QStringLiteral("titleField"),
               &DetailPage::titleDisplayChanged);
}

void DetailPage::setSubtitleDisplay(const QString &value)
{
    setDisplay(m_subtitleDisplay, value, QStringLiteral("subtitleField"),
               &DetailPage::subtitleDisplayChanged);
}

void DetailPage::setDateDisplay(const QString &value)
{
    setDisplay(m_dateDisplay, value, QStringLiteral("dateField"), &DetailPage::dateDisplayChanged);
}

void DetailPage::setBylineDisplay(const QString &value)
{
    setDisplay(m_bylineDisplay, value, QStringLiteral("bylineField"),
               &DetailPage::bylineDisplayChanged);
}

void DetailPage::setContentDisplay(const QString &value)
{
    setDisplay(m_contentDisplay, value, QStringLiteral("contentField"),
               &DetailPage::contentDisplayChanged);
}

void DetailPage::setImageDisplay(const QString &value)
{
    // An empty or absent address is stored as the empty text.
    const QString kept = value.isEmpty() ? QStringLiteral("") : value;
    if (kept == m_imageDisplay)
        return;
    m_imageDisplay = kept;
    if (QQuickItem *field = member(QStringLiteral("imageField")))
        field->setProperty("source", kept);
    if (QQuickItem *group = member(QStringLiteral("imageGroup")))
        group->setVisible(!kept.isEmpty());
    emit imageDisplayChanged();
}

void DetailPage::setGroupGap(qreal gap)
{
    if (qFuzzyCompare(gap + 1, m_groupGap + 1))
        return;
    m_groupGap = gap;
    emit groupGapChanged();
}

void DetailPage::setGroupPadding(qreal padding)
{
    if (qFuzzyCompare(padding + 1, m_groupPadding + 1))
        return;
    m_groupPadding = padding;
    emit groupPaddingChanged();
}

void DetailPage::setListCollection(RowCollection *collection)
{
    if (m_listCollection == collection)
        return;
    m_listCollection = collection;
    emit listCollectionChanged();
}

QQuickItem *DetailPage::member(const QString &name) const
{
    return m_members.value(name);
}

bool DetailPage::isShown(const QString &name) const
{
    const QQuickItem *item = member(name);
    return item && item->isVisible();
}

void DetailPage::showField(const QString &field, const QString &value)
{
    QQuickItem *item = member(field);
    if (!item)
        return;
    item->setProperty("text", value);
    item->setVisible(!value.isEmpty());
}

void DetailPage::showGroups()
{
    const bool head =
        !m_titleDisplay.isEmpty() || !m_subtitleDisplay.isEmpty() || !m_dateDisplay.isEmpty();
    const bool body = !m_bylineDisplay.isEmpty() || !m_contentDisplay.isEmpty();
    if (QQuickItem *group = member(QStringLiteral("headGroup")))
        group->setVisible(head);
    if (QQuickItem *group = member(QStringLiteral("bodyGroup")))
        group->setVisible(body);
}

void DetailPage::displaysApply()
{
    showField(QStringLiteral("titleField"), m_titleDisplay);
    showField(QStringLiteral("subtitleField"), m_subtitleDisplay);
    showField(QStringLiteral("dateField"), m_dateDisplay);
    showField(QStringLiteral("bylineField"), m_bylineDisplay);
    showField(QStringLiteral("contentField"), m_contentDisplay);
    showGroups();
    if (QQuickItem *field = member(QStringLiteral("imageField")))
        field->setProperty("source", m_imageDisplay);
    if (QQuickItem *group = member(QStringLiteral("imageGroup")))
        group->setVisible(!m_imageDisplay.isEmpty());
    if (QQuickItem *list = member(QStringLiteral("list")))
        list->setVisible(m_listCollection && m_listCollection->count() > 0);
}

void DetailPage::partAdded(const QString &name, QObject *instance)
{
    Page::partAdded(name, instance);
    if (auto *item = qobject_cast<QQuickItem *>(instance); item && MEMBERS.contains(name))
        m_members.insert(name, item);
}

void DetailPage::partRemoved(const QString &name, QObject *instance)
{
    Page::partRemoved(name, instance);
    m_members.remove(name);
}

void DetailPage::skinAttached()
{
    Page::skinAttached();
    displaysApply();
    interfaceGroupLayout();
}

void DetailPage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    Page::geometryChange(newGeometry, oldGeometry);
    interfaceGroupLayout();
}

void DetailPage::interfaceGroupLayout()
{
    QQuickItem *group = member(QStringLiteral("interfaceGroup"));
    if (group && group->size() != size())
        group->setSize(size());
}

qreal DetailPage::styleOf(const QString &name) const
{
    const StyleManager *styles = StyleManager::instance();
    for (const QMetaObject *meta = metaObject(); meta; meta = meta->superClass()) {
        const QVariant value = styles->style(QString::fromLatin1(meta->className()), name);
        if (value.isValid())
            return StyleManager::toNumber(value);
        if (meta == &DetailPage::staticMetaObject)
            break;
    }
    return 0;
}

void DetailPage::init()
{
    Page::init();
    setGroupGap(styleOf(QStringLiteral("gap")));
    setGroupPadding(styleOf(QStringLiteral("padding")));
    m_imageBorderSize = styleOf(QStringLiteral("imageBorderSize"));
    m_imageHeight = styleOf(QStringLiteral("imageHeight"));
    m_imageWidth = styleOf(QStringLiteral("imageWidth"));
    m_radiusSize = LayoutUtil::radiusSize();
    emit stylesRead();
}

void DetailPage::fill()
{
    const QVariantList rows = find();
    if (rows.isEmpty())
        return;
    m_daoRecord = rows.first().toMap();
    contentLoad();
}

void DetailPage::contentLoad() { }

void DetailPage::listAddItem(const QVariant &item)
{
    if (QQuickItem *list = member(QStringLiteral("list")))
        list->setVisible(true);
    if (m_listCollection)
        m_listCollection->append(item);
}

void DetailPage::listReset()
{
    // Emptied in place: the list keeps its model, so no row renderer is
    // torn down while the model is swapped under it.
    if (m_listCollection)
        m_listCollection->reset();
    else
        setListCollection(new RowCollection(this));
}

void DetailPage::navNodePrep(Node *next)
{
    Page::navNodePrep(next);
    const QQuickItem *title = member(QStringLiteral("titleField"));
    if (!next || !title || !title->isVisible())
        return;
    const QString text = title->property("text").toString();
    if (!text.isEmpty())
        next->setPageTitle(text);
}

void DetailPage::viewActivate()
{
    Page::viewActivate();
    syncTimerCreate();
}

void DetailPage::viewRemoving()
{
    Page::viewRemoving();
}
