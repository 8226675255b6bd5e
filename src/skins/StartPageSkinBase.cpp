#include "skins/StartPageSkinBase.h"

#include "core/RowCollection.h"
#include "models/Node.h"
#include "platform/SkinnableComponent.h"
#include "platform/View.h"

namespace {

void copyWhenSet(QVariantMap &row, const QString &field, const QVariant &value)
{
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty())
        row.insert(field, value);
}

} // namespace

StartPageSkinBase::StartPageSkinBase(QQuickItem *parent) : Skin(parent)
{
    connect(this, &Skin::hostComponentChanged, this, &StartPageSkinBase::attachHost);
}

QVariantMap StartPageSkinBase::rewriteRow(QVariantMap row, bool featured,
                                          const QVariantMap &hostParams, int limit,
                                          const QString &mode)
{
    row.insert(QStringLiteral("pageTitle"), featured ? FEATURED_TITLE : RECENT_TITLE);
    QVariantMap dao{{QStringLiteral("limit"), limit}};
    if (featured)
        dao.insert(QStringLiteral("mode"), mode);
    row.insert(QStringLiteral("dao"), dao);
    copyWhenSet(
        row, QStringLiteral("typeId"),
        hostParams.value(featured ? QStringLiteral("featuredTypeId") : QStringLiteral("typeId")));
    copyWhenSet(row, QStringLiteral("feature"), hostParams.value(QStringLiteral("feature")));
    copyWhenSet(row, QStringLiteral("labelId"), hostParams.value(QStringLiteral("labelId")));
    row.insert(QStringLiteral("pageName"), DETAIL_PAGE);
    return row;
}

void StartPageSkinBase::listChange(RowCollection *rows, int index, bool featured)
{
    SkinnableComponent *host = hostComponent();
    if (!rows || !host)
        return;
    const QVariant chosen = rows->get(index);
    if (!chosen.isValid())
        return;
    QVariantMap params;
    if (auto *node = host->property("node").value<Node *>())
        params = node->params();
    const int limit = host->property(featured ? "daoFeaturedLimit" : "daoLimit").toInt();
    const QString mode = host->property("daoFeaturedMode").toString();
    const QVariantMap row = rewriteRow(chosen.toMap(), featured, params, limit, mode);
    // The fields stay on the collection's record.
    rows->replace(index, row);
    QMetaObject::invokeMethod(host, "listChange", Q_ARG(QVariant, QVariant(row)));
}

void StartPageSkinBase::setListMinHeight(qreal height)
{
    if (qFuzzyCompare(height, m_listMinHeight))
        return;
    m_listMinHeight = height;
    if (m_listHeight < height && m_placeboShown)
        m_listHeight = height;
    emit listHeightChanged();
}

void StartPageSkinBase::listPropertyChange(const QString &property, qreal contentHeight)
{
    if (!m_heightFollows || property != QLatin1String("contentHeight"))
        return;
    const bool taller = contentHeight > m_listMinHeight;
    m_listHeight = taller ? contentHeight : m_listMinHeight;
    m_placeboShown = !taller;
    emit listHeightChanged();
}

void StartPageSkinBase::attachHost()
{
    disconnect(m_activated);
    disconnect(m_removing);
    SkinnableComponent *host = hostComponent();
    setHeightFollows(host != nullptr);
    if (!host)
        return;
    auto *view = qobject_cast<View *>(host);
    if (!view)
        return;
    // Dropped while a screen is over the home screen, armed at each return.
    m_activated = connect(view, &View::activated, this, [this] { setHeightFollows(true); });
    m_removing = connect(view, &View::removing, this, [this] { setHeightFollows(false); });
}

void StartPageSkinBase::setHeightFollows(bool on)
{
    if (on == m_heightFollows)
        return;
    m_heightFollows = on;
    emit heightFollowsChanged();
}
