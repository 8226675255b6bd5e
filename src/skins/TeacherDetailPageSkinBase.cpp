#include "skins/TeacherDetailPageSkinBase.h"

#include "platform/StyleManager.h"
#include "platform/UrlOpener.h"
#include "skins/SkinDensity.h"
#include "utils/DeviceUtil.h"
#include "utils/LinkUtil.h"
#include "views/ProfilePage.h"

#include <cmath>

namespace {

// The application's own sheet: the measures stepped with the density, so
// the portrait keeps its size on the screen.
QVariantMap densityStyles(const TeacherDetailPageSkinBase::Measures &small)
{
    const qreal scale = SkinDensity::scale();
    auto px = [scale](int value) { return int(std::lround(value * scale)); };
    return {{QStringLiteral("headerPadding"), px(small.headerPadding)},
            {QStringLiteral("imageHeight"), px(small.imageHeight)},
            {QStringLiteral("imageWidth"), px(small.imageWidth)}};
}

TeacherDetailPageSkinBase::Measures readMeasures(
    const QString &selector, const TeacherDetailPageSkinBase::Measures &defaults)
{
    StyleManager *sheet = StyleManager::instance();
    const QVariantMap styles =
        sheet->hasSelector(selector) ? sheet->declaration(selector) : densityStyles(defaults);
    return TeacherDetailPageSkinBase::measuresFrom(styles, defaults);
}

} // namespace

TeacherDetailPageSkinBase::TeacherDetailPageSkinBase(QQuickItem *parent)
    : TeacherDetailPageSkinBase(STYLE_SELECTOR, Measures{10, 180, 155}, true,
                                QStringLiteral("Profile"), parent)
{
}

TeacherDetailPageSkinBase::TeacherDetailPageSkinBase(const QString &selector,
                                                     const Measures &defaults, bool person,
                                                     const QString &titleLabel, QQuickItem *parent)
    : Skin(parent), m_measures(readMeasures(selector, defaults)),
      m_layout(headerLayoutFor(m_measures, DeviceUtil::width(), person)), m_person(person),
      m_titleLabel(titleLabel), m_bgImageHeight(m_layout.headerHeight)
{
    connect(this, &Skin::hostComponentChanged, this, &TeacherDetailPageSkinBase::followHost);
}

TeacherDetailPageSkinBase::Measures TeacherDetailPageSkinBase::measuresFrom(
    const QVariantMap &styles, const Measures &defaults)
{
    auto integer = [&styles](const char *name, int fallback) {
        const QVariant value = styles.value(QLatin1String(name));
        return value.isValid() && !value.isNull() ? StyleManager::toInt(value) : fallback;
    };
    return {integer("headerPadding", defaults.headerPadding),
            integer("imageHeight", defaults.imageHeight),
            integer("imageWidth", defaults.imageWidth)};
}

TeacherDetailPageSkinBase::HeaderLayout TeacherDetailPageSkinBase::headerLayoutFor(
    const Measures &m, qreal width, bool setsLabelColumn)
{
    const int p = m.headerPadding;
    HeaderLayout layout{p + m.imageHeight + p, p + m.imageWidth + p, -1, -1};
    if (setsLabelColumn) {
        layout.labelGroupWidth = width - (p + m.imageWidth + p + p);
        layout.emailButtonMaxWidth = layout.labelGroupWidth;
    }
    return layout;
}

qreal TeacherDetailPageSkinBase::bgImageHeightFor(qreal v, int headerHeight)
{
    // Pulled down (negative) it grows, scrolled up it shrinks to nothing.
    return v <= headerHeight ? headerHeight - v : 0;
}

QString TeacherDetailPageSkinBase::emailLabelFor(const QString &address, bool tablet)
{
    return tablet ? address : EMAIL_WORD;
}

void TeacherDetailPageSkinBase::followHost()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_hostConnections))
        disconnect(connection);
    m_hostConnections.clear();
    auto *host = qobject_cast<ProfilePage *>(hostComponent());
    if (!host)
        return;
    m_hostConnections << connect(host, &ProfilePage::titleValueChanged, this, [this, host] {
        hostPropertyChanged(QStringLiteral("titleValue"), host->titleValue());
    });
    m_hostConnections << connect(host, &ProfilePage::emailValueChanged, this, [this, host] {
        hostPropertyChanged(QStringLiteral("emailValue"), host->emailValue());
    });
    m_hostConnections << connect(host, &ProfilePage::imageValueChanged, this, [this, host] {
        hostPropertyChanged(QStringLiteral("imageValue"), host->imageValue());
    });
}

void TeacherDetailPageSkinBase::hostPropertyChanged(const QString &name, const QVariant &value)
{
    const QString text = value.toString();
    if (name == QLatin1String("emailValue")) {
        if (m_person && !text.isEmpty())
            m_emailLabel = emailLabelFor(text, DeviceUtil::isTablet());
        m_emailShown = !text.isEmpty();
    } else if (name == QLatin1String("imageValue")) {
        m_imageSource = text;
    } else if (name == QLatin1String("titleValue")) {
        m_titleText = text;
    } else {
        return;
    }
    emit headerChanged();
}

void TeacherDetailPageSkinBase::viewportPropertyChange(const QString &name, const QVariant &value)
{
    if (name != SCROLL_POSITION)
        return;
    const qreal height = bgImageHeightFor(value.toReal(), m_layout.headerHeight);
    if (qFuzzyCompare(height + 1, m_bgImageHeight + 1))
        return;
    m_bgImageHeight = height;
    emit bgImageHeightChanged();
}

void TeacherDetailPageSkinBase::buttonClick(const QString &id)
{
    if (id == EMAIL_BUTTON)
        sendToEmail();
}

void TeacherDetailPageSkinBase::sendToEmail()
{
    auto *host = qobject_cast<ProfilePage *>(hostComponent());
    if (!host || host->emailValue().isEmpty())
        return;
    UrlOpener::openComposed(LinkUtil::mailtoUrl(host->emailValue()));
}
