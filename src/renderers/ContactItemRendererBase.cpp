#include "renderers/ContactItemRendererBase.h"
#include "core/AppContext.h"

#include "models/Node.h"
#include "platform/StyleManager.h"
#include "platform/UrlOpener.h"
#include "renderers/SheetCache.h"
#include "skins/SkinDensity.h"
#include "utils/DeviceUtil.h"
#include "utils/LinkUtil.h"
#include "utils/ValueUtil.h"

#include <cmath>

namespace {

// A text value of the record; anything but a non-empty text counts as none.
QString textOf(const QVariantMap &record, const char *key)
{
    return ValueUtil::presentText(record.value(QLatin1String(key)));
}

QString orElse(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace

ContactItemRendererBase::ContactItemRendererBase(QQuickItem *parent) : ItemRendererBase(parent) { }

void ContactItemRendererBase::componentComplete()
{
    ItemRendererBase::componentComplete();
    applyState();
    applyRecord();
}

ContactItemRendererBase::ButtonShares ContactItemRendererBase::buttonSharesFor(bool map, bool phone)
{
    if (map && phone)
        return {0.36, 0.64};
    return {map ? 1.0 : 0.0, phone ? 1.0 : 0.0};
}

QVariantMap ContactItemRendererBase::defaultStyles()
{
    const qreal scale = SkinDensity::scale();
    auto px = [scale](qreal small) { return std::round(small * scale); };
    return {{QStringLiteral("gap"), px(6)},
            {QStringLiteral("paddingHorizontal"), px(12)},
            {QStringLiteral("paddingVertical"), px(12)},
            {QStringLiteral("paddingTopFix"), px(1)}};
}

QString ContactItemRendererBase::labelled(const QVariantMap &record, const char *wordKey,
                                          const QString &fallback, const QString &value)
{
    if (value.isEmpty())
        return {};
    return orElse(textOf(record, wordKey), fallback) + QStringLiteral(": ") + value;
}

void ContactItemRendererBase::recordSet(const QVariant &)
{
    if (isComponentComplete())
        applyRecord();
}

void ContactItemRendererBase::selectionSet()
{
    if (isComponentComplete())
        applyState();
}

void ContactItemRendererBase::applyState()
{
    setState(selected() ? QStringLiteral("selected") : QStringLiteral("normal"));
}

namespace {

struct Measures
{
    qreal gap = 0;
    qreal paddingHorizontal = 0;
    qreal paddingVertical = 0;
    qreal paddingTopFix = 0;
};

Measures readMeasures()
{
    StyleManager *sheet = StyleManager::instance();
    const QString selector = ContactItemRendererBase::SELECTOR;
    const QVariantMap styles = sheet->hasSelector(selector)
                                   ? sheet->declaration(selector)
                                   : ContactItemRendererBase::defaultStyles();
    const auto number = [&styles](const char *name) {
        return StyleManager::toNumber(styles.value(QLatin1String(name)));
    };
    return {number("gap"), number("paddingHorizontal"), number("paddingVertical"),
            number("paddingTopFix")};
}

} // namespace

void ContactItemRendererBase::readStyles()
{
    static SheetCache<Measures> cache(readMeasures);
    const Measures &measures = cache.values();
    m_gap = measures.gap;
    m_paddingHorizontal = measures.paddingHorizontal;
    m_paddingVertical = measures.paddingVertical;
    m_paddingTopFix = measures.paddingTopFix;
    emit measuresChanged();
}

void ContactItemRendererBase::applyRecord()
{
    readStyles();
    m_tablet = DeviceUtil::isTablet();
    const QVariant given = this->record();
    const Node *node = Node::fromVariant(given);
    const QVariantMap record = node ? node->toRecord() : given.toMap();
    m_addressDisplay = textOf(record, "address");
    m_emailDisplay = textOf(record, "email");
    m_emailButtonDisplay = m_emailDisplay;
    m_faxDisplay = textOf(record, "fax");
    m_mapButtonDisplay = orElse(textOf(record, "map"), m_addressDisplay);
    m_phoneButtonDisplay = textOf(record, "phone");
    m_phoneDisplay = m_phoneButtonDisplay;
    m_titleDisplay = orElse(textOf(record, "title"), textOf(record, "pageTitle"));
    m_tollFreeDisplay = textOf(record, "tollFree");

    m_phoneText = labelled(record, "phoneLabel", QStringLiteral("Phone"), m_phoneDisplay);
    m_tollFreeText =
        labelled(record, "tollFreeLabel", QStringLiteral("Toll-free"), m_tollFreeDisplay);
    m_faxText = labelled(record, "faxLabel", QStringLiteral("Fax"), m_faxDisplay);
    m_emailText = labelled(record, "emailLabel", QStringLiteral("Email"), m_emailDisplay);
    m_emailButtonText =
        labelled(record, "emailButtonLabel", QStringLiteral("Email"), m_emailButtonDisplay);
    m_mapButtonText = m_mapButtonDisplay.isEmpty()
                          ? QString()
                          : orElse(textOf(record, "mapButtonLabel"), QStringLiteral("Locate"));
    m_phoneButtonText =
        labelled(record, "phoneButtonLabel", QStringLiteral("Call"), m_phoneButtonDisplay);
    emit displayChanged();
}

void ContactItemRendererBase::buttonClick(const QString &id)
{
    if (id == EMAIL_BUTTON)
        sendToEmail(m_emailButtonDisplay);
    else if (id == MAP_BUTTON)
        sendToMap(m_mapButtonDisplay);
    else if (id == PHONE_BUTTON)
        sendToPhone(m_phoneButtonDisplay);
}

void ContactItemRendererBase::sendToMap(const QString &text)
{
    UrlOpener::open(LinkUtil::mapSearchUrl(
        AppContext::instance()->setting(QStringLiteral("mapSearchHost")), text));
}

void ContactItemRendererBase::sendToEmail(const QString &address)
{
    UrlOpener::openComposed(LinkUtil::mailtoUrl(address));
}

void ContactItemRendererBase::sendToPhone(const QString &number)
{
    UrlOpener::openComposed(LinkUtil::telUrl(number));
}
