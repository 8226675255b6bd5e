#include "renderers/PostSliderRendererBase.h"

#include "components/PostSlider.h"

PostSliderRendererBase::PostSliderRendererBase(QQuickItem *parent) : ItemRendererBase(parent) { }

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

void PostSliderRendererBase::ownerSet()
{
    disconnect(m_selection);
    if (PostSlider *carousel = slider())
        m_selection = connect(carousel, &PostSlider::selectedIndexChanged, this,
                              &PostSliderRendererBase::followSelection);
    followSelection();
}

void PostSliderRendererBase::itemIndexSet()
{
    emit pictureChanged();
    followSelection();
}

void PostSliderRendererBase::recordSet(const QVariant &previous)
{
    // A reused page may get a record that equals the last one; nothing to redo.
    if (record() != previous)
        emit pictureChanged();
}

QString PostSliderRendererBase::title() const
{
    return record().toMap().value(QStringLiteral("title")).toString();
}

QString PostSliderRendererBase::pictureAddress() const
{
    const QVariant value = record().toMap().value(QStringLiteral("image_normal_url"));
    return value.isNull() ? QString() : value.toString();
}

QUrl PostSliderRendererBase::imageSource() const
{
    const QString address = pictureAddress();
    if (!address.isEmpty())
        return QUrl(address);
    return placeholderArt(placeholderFor(itemIndex()));
}

int PostSliderRendererBase::placeholderNumber() const
{
    return pictureAddress().isEmpty() ? placeholderFor(itemIndex()) : 0;
}

void PostSliderRendererBase::componentComplete()
{
    ItemRendererBase::componentComplete();
    selectionSet();
}

void PostSliderRendererBase::selectionSet()
{
    if (isComponentComplete())
        setState(selected() ? QStringLiteral("selected") : QStringLiteral("normal"));
}

// The carousel's selection decides the page's.
void PostSliderRendererBase::followSelection()
{
    const PostSlider *carousel = slider();
    setSelected(carousel && itemIndex() >= 0 && carousel->selectedIndex() == itemIndex());
}
