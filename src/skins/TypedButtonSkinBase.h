#pragma once

#include "platform/Skin.h"

#include <QColor>
#include <QMetaObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What TypedButtonSkin draws by. From its initialisation on it follows its
// button: the colour set on every scheme change (schemeDisplayUpdate), the
// icons and the flat or bevelled look on every type change
// (typeDisplayUpdate), the scheme in force then choosing light or dark art.
class TypedButtonSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor baseColor READ baseColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor baseColorDark READ baseColorDark NOTIFY colorsChanged)
    Q_PROPERTY(QColor baseColorLight READ baseColorLight NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedColorDark READ selectedColorDark NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedColorLight READ selectedColorLight NOTIFY colorsChanged)
    Q_PROPERTY(QColor bevelBottomColor READ bevelBottomColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY colorsChanged)
    Q_PROPERTY(QUrl iconImageSource READ iconImageSource NOTIFY lookChanged)
    Q_PROPERTY(QUrl iconImageSourceDown READ iconImageSourceDown NOTIFY lookChanged)
    Q_PROPERTY(bool flat READ flat NOTIFY lookChanged)
    Q_PROPERTY(int radiusSize READ radiusSize NOTIFY measuresChanged)
    Q_PROPERTY(int paddingHorizontal READ paddingHorizontal NOTIFY measuresChanged)
    Q_PROPERTY(int paddingVertical READ paddingVertical NOTIFY measuresChanged)
    Q_PROPERTY(int busyWidth READ busyWidth NOTIFY measuresChanged)
    Q_PROPERTY(int busyHeight READ busyHeight NOTIFY measuresChanged)

public:
    // 24-bit colours 0xRRGGBB.
    struct ColorSet
    {
        quint32 baseColor;
        quint32 baseColorDark;
        quint32 baseColorLight;
        quint32 selectedColor;
        quint32 selectedColorDark;
        quint32 selectedColorLight;
        quint32 bevelBottomColor;
        quint32 borderColor;
    };
    struct Look
    {
        QUrl iconImageSource;
        QUrl iconImageSourceDown;
        bool flat;
    };

    explicit TypedButtonSkinBase(QQuickItem *parent = nullptr);

    // The colours of a scheme: "white" has its own, anything else the chrome's.
    static ColorSet colorSetFor(const QString &scheme);
    // The icons and look of a type under a scheme; none for no type or a
    // text outside the five types (the skin then keeps what it shows).
    static std::optional<Look> lookFor(const QString &type, const QString &scheme);

    QColor baseColor() const { return rgb(m_colors.baseColor); }
    QColor baseColorDark() const { return rgb(m_colors.baseColorDark); }
    QColor baseColorLight() const { return rgb(m_colors.baseColorLight); }
    QColor selectedColor() const { return rgb(m_colors.selectedColor); }
    QColor selectedColorDark() const { return rgb(m_colors.selectedColorDark); }
    QColor selectedColorLight() const { return rgb(m_colors.selectedColorLight); }
    QColor bevelBottomColor() const { return rgb(m_colors.bevelBottomColor); }
    QColor borderColor() const { return rgb(m_colors.borderColor); }
    ColorSet colors() const { return m_colors; }

    QUrl iconImageSource() const { return m_look.iconImageSource; }
    QUrl iconImageSourceDown() const { return m_look.iconImageSourceDown; }
    bool flat() const { return m_look.flat; }

    int radiusSize() const { return m_radiusSize; }
    // The core group's insets from the button's edges.
    int paddingHorizontal() const { return m_paddingHorizontal; }
    int paddingVertical() const { return m_paddingVertical; }
    int busyWidth() const { return m_busyWidth; }
    int busyHeight() const { return m_busyHeight; }

    Q_INVOKABLE void schemeDisplayUpdate();
    Q_INVOKABLE void typeDisplayUpdate();

signals:
    void colorsChanged();
    void lookChanged();
    void measuresChanged();

protected:
    void componentComplete() override;

private:
    static QColor rgb(quint32 value) { return QColor::fromRgb(QRgb(value)); }

    ColorSet m_colors{};
    Look m_look{QUrl(), QUrl(), true};
    int m_radiusSize = 0;
    int m_paddingHorizontal = 0;
    int m_paddingVertical = 0;
    int m_busyWidth = 0;
    int m_busyHeight = 0;
    QMetaObject::Connection m_scheme;
    QMetaObject::Connection m_type;
};
