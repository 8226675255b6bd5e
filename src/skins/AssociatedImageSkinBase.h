#pragma once

#include "platform/Skin.h"

#include <QColor>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What AssociatedImageSkin draws by: the placeholder for the density, the
// background and border colours from the "AssociatedImageSkin" styles, the
// white border of a selected picture, and the border kind the host's mode
// picks when the styles are applied.
class AssociatedImageSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl placeHolderClass160 READ placeHolderClass160 CONSTANT)
    Q_PROPERTY(QUrl placeHolderClass240 READ placeHolderClass240 CONSTANT)
    Q_PROPERTY(QUrl placeHolderClass320 READ placeHolderClass320 CONSTANT)
    Q_PROPERTY(QUrl placeHolderSource READ placeHolderSource NOTIFY placeHolderSourceChanged)
    Q_PROPERTY(QColor backgroundRectColor READ backgroundRectColor NOTIFY lookChanged)
    Q_PROPERTY(QColor borderRectColor READ borderRectColor NOTIFY lookChanged)
    Q_PROPERTY(qreal borderWeight READ borderWeight NOTIFY lookChanged)
    Q_PROPERTY(bool detailBorder READ detailBorder NOTIFY lookChanged)

public:
    static inline const QString PLACEHOLDER_ART = QStringLiteral("associated_image_placeholder");
    static inline const QString STYLE_SELECTOR = QStringLiteral("AssociatedImageSkin");

    explicit AssociatedImageSkinBase(QQuickItem *parent = nullptr);

    QUrl placeHolderClass160() const;
    QUrl placeHolderClass240() const;
    QUrl placeHolderClass320() const;
    QUrl placeHolderSource() const { return m_placeHolderSource; }

    // Background fill and border stroke, alpha included.
    QColor backgroundRectColor() const { return m_backgroundRectColor; }
    QColor borderRectColor() const { return m_borderRectColor; }
    qreal borderWeight() const { return m_borderWeight; }
    bool detailBorder() const { return m_detailBorder; }

    // 320 at 320 dpi or on a high-resolution screen, 240 at 240, else 160.
    static int placeHolderDpi();

signals:
    void placeHolderSourceChanged();
    void lookChanged();

protected:
    void componentComplete() override;

private:
    void applyStyles();
    void applySelection();

    QUrl m_placeHolderSource;
    QColor m_backgroundRectColor;
    QColor m_borderRectColor;
    qreal m_borderWeight = 0;
    bool m_detailBorder = false;
    QMetaObject::Connection m_selection;
};
