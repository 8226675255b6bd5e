#pragma once

#include "renderers/ItemRendererBase.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ImageCache;
#include "components/PostSlider.h"
Q_MOC_INCLUDE("platform/ImageCache.h")

// What both carousel pages show by: the record's title, its picture address,
// or, for a record without one, the placeholder that the item's index picks.
// The owner is the carousel (`slider`); a page is selected, and in the state
// "selected", while the carousel selects its item.
class PostSliderRendererBase : public ItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The carousel pages derive from it")
    Q_PROPERTY(PostSlider *slider READ slider NOTIFY ownerChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY pictureChanged)
    Q_PROPERTY(int placeholderNumber READ placeholderNumber NOTIFY pictureChanged)
    Q_PROPERTY(ImageCache *imageCache READ imageCache CONSTANT)

public:
    explicit PostSliderRendererBase(QQuickItem *parent = nullptr);

    // 1, 2 or 3: the placeholder of the item at index.
    static int placeholderFor(int index);

    PostSlider *slider() const { return qobject_cast<PostSlider *>(owner()); }

    QString title() const;
    // The record's picture, or the placeholder art when it has none.
    QUrl imageSource() const;
    // The placeholder shown, or 0 while the record has a picture address.
    int placeholderNumber() const;

    virtual ImageCache *imageCache() const = 0;

signals:
    void pictureChanged();

protected:
    void componentComplete() override;
    void recordSet(const QVariant &previous) override;
    void itemIndexSet() override;
    void selectionSet() override;
    void ownerSet() override;
    // The packaged art of placeholder n (1 to 3) for the current density.
    virtual QUrl placeholderArt(int n) const = 0;

private:
    QString pictureAddress() const;
    void followSelection();

    QMetaObject::Connection m_selection;
};
