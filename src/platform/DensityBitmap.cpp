#include "platform/DensityBitmap.h"

#include "core/AppSize.h"
#include "core/DeviceFacts.h"

DensityBitmap::DensityBitmap(QObject *parent)
    : QObject(parent), m_dpi(DeviceFacts::densityClass()),
      m_highRes(AppSize::instance()->isHighRes())
{
}

DensityBitmap::DensityBitmap(const QString &name, QObject *parent) : DensityBitmap(parent)
{
    setName(name);
}

QUrl DensityBitmap::artUrl(const QString &name, int dpi)
{
    return QUrl(QStringLiteral("qrc:/assets/bitmaps/%1/%2.png").arg(dpi).arg(name));
}

int DensityBitmap::slotFor(int densityClass)
{
    if (densityClass <= 160)
        return 160;
    if (densityClass <= 240)
        return 240;
    return 320;
}

void DensityBitmap::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    if (name.isEmpty()) {
        m_source160 = m_source240 = m_source320 = QUrl();
    } else {
        m_source320 = artUrl(name, 320);
        m_source240 = m_highRes ? m_source320 : artUrl(name, 240);
        m_source160 = m_highRes ? m_source320 : artUrl(name, 160);
    }
    emit slotsChanged();
}

void DensityBitmap::setSource160(const QUrl &url)
{
    if (m_source160 == url)
        return;
    m_source160 = url;
    emit slotsChanged();
}

void DensityBitmap::setSource240(const QUrl &url)
{
    if (m_source240 == url)
        return;
    m_source240 = url;
    emit slotsChanged();
}

void DensityBitmap::setSource320(const QUrl &url)
{
    if (m_source320 == url)
        return;
    m_source320 = url;
    emit slotsChanged();
}

QUrl DensityBitmap::source() const
{
    return sourceFor(m_dpi);
}

QUrl DensityBitmap::sourceFor(int densityClass) const
{
    const QUrl art[] = {m_source160, m_source240, m_source320};
    const int at = slotFor(densityClass) == 160 ? 0 : slotFor(densityClass) == 240 ? 1 : 2;
    for (int i = at; i < 3; ++i) {
        if (!art[i].isEmpty())
            return art[i];
    }
    for (int i = at - 1; i >= 0; --i) {
        if (!art[i].isEmpty())
            return art[i];
    }
    return QUrl();
}
