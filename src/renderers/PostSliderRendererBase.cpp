#include "renderers/PostSliderRendererBase.h"

#include "components/PostSlider.h"

PostSliderRendererBase::PostSliderRendererBase(QQuickItem *parent) : QQuickItem(parent) { }

int PostSliderRendererBase::placeholderFor(int index)
{
    switch (index) {
    case 1:
    case 4:
        return 2;
    case 2:
    case 5:
        return 3;
    default:
        return 1;
    }
}

void PostSliderRendererBase::setSlider(PostSlider *slider)
{
    if (m_slider == slider)
        return;
    disconnect(m_selection);
    m_slider = slider;
    if (slider)
        m_selection = connect(slider, &PostSlider::selectedIndexChanged, this,
                              &PostSliderRendererBase::followSelection);
    emit sliderChanged();
    followSelection();
}

void PostSliderRendererBase::setItemIndex(int index)
{
    if (m_itemIndex == index)
        return;
    m_itemIndex = index;
    emit itemIndexChanged();
    emit pictureChanged();
    followSelection();
}

void PostSliderRendererBase::setRecord(const QVariant &record)
{
    // A reused page may get a record that equals the last one; nothing to redo.
    if (m_record == record)
        return;
    m_record = record;
    emit recordChanged();
    emit pictureChanged();
}

QString PostSliderRendererBase::title() const
{
    return m_record.toMap().value(QStringLiteral("title")).toString();
}

QString PostSliderRendererBase::pictureAddress() const
{
    const QVariant value = m_record.toMap().value(QStringLiteral("image_normal_url"));
    return value.isNull() ? QString() : value.toString();
}

QUrl PostSliderRendererBase::imageSource() const
{
    const QString address = pictureAddress();
    if (!address.isEmpty())
        return QUrl(address);
    return placeholderArt(placeholderFor(m_itemIndex));
}

int PostSliderRendererBase::placeholderNumber() const
{
    return pictureAddress().isEmpty() ? placeholderFor(m_itemIndex) : 0;
}

void PostSliderRendererBase::componentComplete()
{
    QQuickItem::componentComplete();
    setState(m_selected ? QStringLiteral("selected") : QStringLiteral("normal"));
}

void PostSliderRendererBase::followSelection()
{
    const bool selected = m_slider && m_itemIndex >= 0 && m_slider->selectedIndex() == m_itemIndex;
    if (isComponentComplete())
        setState(selected ? QStringLiteral("selected") : QStringLiteral("normal"));
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}
