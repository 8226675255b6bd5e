#pragma once

#include "renderers/PostSliderRendererBase.h"

#include <QRect>

// The tablet page's rules: its fixed frame, picture, overlay and title
// column, chosen by the application's width when the page is made.
class PostSliderTabletItemRendererBase : public PostSliderRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSize contentSize READ contentSize CONSTANT)
    Q_PROPERTY(QSize imageSize READ imageSize CONSTANT)
    Q_PROPERTY(int imageRight READ imageRight CONSTANT)
    Q_PROPERTY(QUrl overlaySource READ overlaySource CONSTANT)
    Q_PROPERTY(int labelWidth READ labelWidth CONSTANT)
    Q_PROPERTY(int labelLeft READ labelLeft CONSTANT)
    Q_PROPERTY(int labelTop READ labelTop CONSTANT)
    Q_PROPERTY(int labelBottom READ labelBottom CONSTANT)
    Q_PROPERTY(int maxTitleLines READ maxTitleLines CONSTANT)

public:
    struct Measures
    {
        QSize content;
        QSize image;
        int imageRight;
        bool hiResOverlay;
        int labelWidth;
        int labelLeft;
        int labelTop;
        int labelBottom;
    };

    static constexpr int WIDE_WIDTH = 1536;
    static constexpr int MAX_TITLE_LINES = 4;
    static inline const QString PLACEHOLDER_ART =
        QStringLiteral("post_slider_tablet_placeholder_%1");
    static inline const QString OVERLAY_ART = QStringLiteral("post_slider_tablet_overlay");

    explicit PostSliderTabletItemRendererBase(QQuickItem *parent = nullptr);

    static Measures measuresFor(qreal width);
    // The 1536 × 420 overlay or the 768 × 210 one.
    static QUrl overlayHiResImage();
    static QUrl overlayNormalImage();
    // The one cache of every tablet page.
    static ImageCache *sharedCache();

    QSize contentSize() const { return m_measures.content; }
    QSize imageSize() const { return m_measures.image; }
    int imageRight() const { return m_measures.imageRight; }
    QUrl overlaySource() const;
    int labelWidth() const { return m_measures.labelWidth; }
    int labelLeft() const { return m_measures.labelLeft; }
    int labelTop() const { return m_measures.labelTop; }
    int labelBottom() const { return m_measures.labelBottom; }
    int maxTitleLines() const { return MAX_TITLE_LINES; }

    ImageCache *imageCache() const override { return sharedCache(); }

protected:
    QUrl placeholderArt(int n) const override;

private:
    Measures m_measures;
};
