#include "components/SharingPanel.h"

#include "core/AppContext.h"
#include "platform/NextFrame.h"
#include "platform/UrlOpener.h"

namespace {

// Keys and values are percent-encoded whole, so "&", "=", "#", "+" or a
// space inside the address stay inside its one value.
QUrl withQuery(QUrl link, const QList<std::pair<QString, QString>> &items)
{
    QStringList pairs;
    for (const auto &[key, value] : items)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '='
                                     + QUrl::toPercentEncoding(value));
    link.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    return link;
}

QUrl sharePage(const QString &hostSetting, const QString &path)
{
    QUrl page;
    page.setScheme(QStringLiteral("http"));
    page.setHost(AppContext::instance()->setting(hostSetting));
    page.setPath(path);
    return page;
}

} // namespace

SharingPanel::SharingPanel(QQuickItem *parent) : SkinnableComponent(parent)
{
    setEnabled(false);
}

void SharingPanel::componentComplete()
{
    // The sheet is closed at start: in a window, its own skin is made once
    // the window has drawn, so the first frame comes sooner. A skin the use
    // named is made at once.
    if (!skinClass().isValid() && !window())
        setSkinClass(SKIN);
    SkinnableComponent::componentComplete();
    if (!skinClass().isValid()) {
        NextFrame::after(this, this, [this] {
            if (!skinClass().isValid())
                setSkinClass(SKIN);
        });
    }
}

void SharingPanel::setUrl(const QString &url)
{
    if (m_url == url && m_url.isNull() == url.isNull())
        return;
    m_url = url;
    emit urlChanged();
}

void SharingPanel::setBrowserButton(QQuickItem *button)
{
    if (m_browserButton == button)
        return;
    m_browserButton = button;
    emit browserButtonChanged();
}

void SharingPanel::reset()
{
    setEnabled(false);
    setUrl(QString());
}

void SharingPanel::tapped(const QString &elementId)
{
    if (!isEnabled())
        return;
    if (!isHandled(elementId))
        return; // a tap beside the buttons leaves the sheet open
    // The e-mail link is the panel's own; the browser gets the record's
    // address as it came, which must be on the web.
    const QUrl link = shareLink(elementId, m_url);
    if (elementId == EMAIL_BUTTON)
        UrlOpener::openComposed(link);
    else if (!link.isEmpty())
        UrlOpener::open(link);
    setEnabled(false);
}

bool SharingPanel::isHandled(const QString &elementId)
{
    return elementId == BROWSER_BUTTON || elementId == EMAIL_BUTTON || elementId == FACEBOOK_BUTTON
           || elementId == TWITTER_BUTTON || elementId == CANCEL_BUTTON;
}

QUrl SharingPanel::shareLink(const QString &elementId, const QString &address)
{
    if (elementId == BROWSER_BUTTON)
        return QUrl(address, QUrl::TolerantMode);
    if (elementId == EMAIL_BUTTON)
        return withQuery(QUrl(QStringLiteral("mailto:")), {{QStringLiteral("body"), address}});
    if (elementId == FACEBOOK_BUTTON)
        return withQuery(
            sharePage(QStringLiteral("facebookShareHost"), QStringLiteral("/sharer.php")),
            {{QStringLiteral("u"), address}});
    if (elementId == TWITTER_BUTTON)
        return withQuery(
            sharePage(QStringLiteral("twitterShareHost"), QStringLiteral("/intent/tweet")),
            {{QStringLiteral("text"), QString()}, {QStringLiteral("url"), address}});
    return QUrl();
}

QList<SkinnableComponent::SkinPart> SharingPanel::skinParts() const
{
    return SkinnableComponent::skinParts() << SkinPart{BROWSER_BUTTON, false};
}

QString SharingPanel::getCurrentSkinState() const
{
    if (m_browserButton)
        m_browserButton->setVisible(true);
    return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}
