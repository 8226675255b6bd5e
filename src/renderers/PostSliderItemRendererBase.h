#pragma once

#include "renderers/PostSliderRendererBase.h"

// The phone page's rules: its measures by density, fixed when it is made, and
// the letterbox decision for each picture it shows.
class PostSliderItemRendererBase : public PostSliderRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int contentSideMargin READ contentSideMargin CONSTANT)
    Q_PROPERTY(int contentBottom READ contentBottom CONSTANT)
    Q_PROPERTY(int labelPadding READ labelPadding CONSTANT)
    Q_PROPERTY(int pageControlSpacerHeight READ pageControlSpacerHeight CONSTANT)
    Q_PROPERTY(int radiusSize READ radiusSize CONSTANT)
    Q_PROPERTY(bool letterbox READ letterbox NOTIFY letterboxChanged)

public:
    struct Measures
    {
        int contentSideMargin;
        int contentBottom;
        int labelPadding;
        int pageControlSpacerHeight;
        int radiusSize;
    };

    static constexpr qreal LETTERBOX_TOLERANCE = 0.1;
    static inline const QString PLACEHOLDER_ART = QStringLiteral("post_slider_placeholder_%1");

    explicit PostSliderItemRendererBase(QQuickItem *parent = nullptr);

    // The measures of a density step (320, 240 or 160).
    static Measures measuresFor(int step);
    // Whether a picture of the natural size w × h shows whole inside a page
    // of the height-over-width ratio.
    static bool letterboxes(qreal ratio, qreal w, qreal h);
    // The one cache of every phone page.
    static ImageCache *sharedCache();

    int contentSideMargin() const { return m_measures.contentSideMargin; }
    int contentBottom() const { return m_measures.contentBottom; }
    int labelPadding() const { return m_measures.labelPadding; }
    int pageControlSpacerHeight() const { return m_measures.pageControlSpacerHeight; }
    int radiusSize() const { return m_measures.radiusSize; }
    bool letterbox() const { return m_letterbox; }

    ImageCache *imageCache() const override { return sharedCache(); }

    // The picture is ready at its natural size.
    Q_INVOKABLE void pictureReady(qreal naturalWidth, qreal naturalHeight);

signals:
    void letterboxChanged();

protected:
    QUrl placeholderArt(int n) const override;

private:
    Measures m_measures;
    bool m_letterbox = false;
};
