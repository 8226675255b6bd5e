#pragma once

#include "platform/Skin.h"

#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What PostSliderSkin lays out by: the carousel's size and, on tablets, the
// horizontal place of the page dots, fixed from the application's width when
// the skin is made; and the page renderer for the device.
class PostSliderSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal sliderWidth READ sliderWidth CONSTANT)
    Q_PROPERTY(qreal sliderHeight READ sliderHeight CONSTANT)
    Q_PROPERTY(qreal dotsLeft READ dotsLeft CONSTANT)
    Q_PROPERTY(qreal dotsRight READ dotsRight CONSTANT)

public:
    struct Measures
    {
        qreal height;
        qreal dotsLeft;
        qreal dotsRight;
    };

    static constexpr int WIDE_WIDTH = 1536;
    static constexpr int NARROW_WIDTH = 768;

    explicit PostSliderSkinBase(QQuickItem *parent = nullptr);

    static Measures measuresFor(qreal width, bool tablet, qreal sliderDimensionRatio);

    qreal sliderWidth() const { return m_width; }
    qreal sliderHeight() const { return m_measures.height; }
    qreal dotsLeft() const { return m_measures.dotsLeft; }
    qreal dotsRight() const { return m_measures.dotsRight; }

    // The page renderer of every item: the tablet page on a tablet, else
    // the phone page. The item is not looked at.
    Q_INVOKABLE QUrl rendererSelect(const QVariant &item) const;

private:
    qreal m_width;
    Measures m_measures;
};
