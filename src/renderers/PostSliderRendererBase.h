#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ImageCache;
#include "components/PostSlider.h"
Q_MOC_INCLUDE("platform/ImageCache.h")

// What both carousel pages show by: the record's title, its picture address,
// or, for a record without one, the placeholder that the item's index picks.
// The state is "selected" while the carousel selects this page's item.
class PostSliderRendererBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The carousel pages derive from it")
    Q_PROPERTY(PostSlider *slider READ slider WRITE setSlider NOTIFY sliderChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(QVariant record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY pictureChanged)
    Q_PROPERTY(int placeholderNumber READ placeholderNumber NOTIFY pictureChanged)
    Q_PROPERTY(ImageCache *imageCache READ imageCache CONSTANT)

public:
    explicit PostSliderRendererBase(QQuickItem *parent = nullptr);

    // 1, 2 or 3: the placeholder of the item at index.
    static int placeholderFor(int index);

    PostSlider *slider() const { return m_slider; }
    void setSlider(PostSlider *slider);
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    QVariant record() const { return m_record; }
    void setRecord(const QVariant &record);
    bool selected() const { return m_selected; }

    QString title() const;
    // The record's picture, or the placeholder art when it has none.
    QUrl imageSource() const;
    // The placeholder shown, or 0 while the record has a picture address.
    int placeholderNumber() const;

    virtual ImageCache *imageCache() const = 0;

signals:
    void sliderChanged();
    void itemIndexChanged();
    void recordChanged();
    void selectedChanged();
    void pictureChanged();

protected:
    void componentComplete() override;
    // The packaged art of placeholder n (1 to 3) for the current density.
    virtual QUrl placeholderArt(int n) const = 0;

private:
    QString pictureAddress() const;
    void followSelection();

    QPointer<PostSlider> m_slider;
    QMetaObject::Connection m_selection;
    int m_itemIndex = -1;
    QVariant m_record;
    bool m_selected = false;
};
