#pragma once

#include <QColor>
#include <QQuickItem>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What ContactButtonSkin draws by: its measures for the density class (no
// high-resolution rule), the frame art for the state, and its background:
// the chrome colour plain while pressed, else a gradient from the colour
// raised by 70 per cent at the top to the plain colour at the middle, inset
// by the border size with corners of half the corner ellipse (the skin
// declares it).
class ContactButtonBackground : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool down READ down WRITE setDown NOTIFY downChanged)
    Q_PROPERTY(QUrl frameSource READ frameSource NOTIFY frameChanged)
    Q_PROPERTY(int gap READ gap CONSTANT)
    Q_PROPERTY(int layoutCornerEllipseSize READ layoutCornerEllipseSize CONSTANT)
    Q_PROPERTY(int insetLeft READ insetLeft CONSTANT)
    Q_PROPERTY(int insetRight READ insetRight CONSTANT)
    Q_PROPERTY(int insetTop READ insetTop CONSTANT)
    Q_PROPERTY(int insetBottom READ insetBottom CONSTANT)
    Q_PROPERTY(int borderSize READ borderSize CONSTANT)
    Q_PROPERTY(QSize defaultSize READ defaultSize CONSTANT)
    Q_PROPERTY(QColor textShadowColor READ textShadowColor CONSTANT)
    Q_PROPERTY(qreal textShadowAlpha READ textShadowAlpha CONSTANT)
    Q_PROPERTY(QColor fillColor READ fillColor CONSTANT)
    Q_PROPERTY(QColor topColor READ topColor CONSTANT)
    Q_PROPERTY(qreal middleStop READ middleStop CONSTANT)

public:
    struct Measures
    {
        int frameDpi;
        int gap;
        int cornerEllipse;
        int insetLeft, insetRight, insetTop, insetBottom;
        int borderSize;
        QSize defaultSize;
    };

    static inline const QString fillColorStyleName = QStringLiteral("chromeColor");
    static constexpr qreal CHROME_COLOR_RATIOS[2] = {0, 127.5};
    static constexpr qreal CHROME_COLOR_ALPHAS[2] = {1, 1};
    static constexpr qreal TOP_BRIGHTNESS = 70;

    explicit ContactButtonBackground(QQuickItem *parent = nullptr);

    // The measures for a density class: 320, 240 or any other.
    static Measures measuresFor(int densityClass);
    static QUrl frameArt(bool down, int dpi);

    bool down() const { return m_down; }
    void setDown(bool down);
    QUrl frameSource() const { return m_frameSource; }
    // How many times another frame was taken.
    int frameChanges() const { return m_frameChanges; }

    int gap() const { return m_measures.gap; }
    int layoutCornerEllipseSize() const { return m_measures.cornerEllipse; }
    int insetLeft() const { return m_measures.insetLeft; }
    int insetRight() const { return m_measures.insetRight; }
    int insetTop() const { return m_measures.insetTop; }
    int insetBottom() const { return m_measures.insetBottom; }
    int borderSize() const { return m_measures.borderSize; }
    QSize defaultSize() const { return m_measures.defaultSize; }
    QColor textShadowColor() const;
    qreal textShadowAlpha() const;

    QColor fillColor() const;
    // The gradient's top colour, and where it reaches the plain colour (0 to 1).
    QColor topColor() const;
    static qreal middleStop() { return CHROME_COLOR_RATIOS[1] / 255; }

signals:
    void downChanged();
    void frameChanged();

private:
    Measures m_measures;
    bool m_down = false;
    QUrl m_frameSource;
    int m_frameChanges = 0;
};
