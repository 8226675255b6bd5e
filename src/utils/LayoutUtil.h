#pragma once

#include <QString>

// The chrome's measures at the screen's density and the chrome colours, both
// fixed when the one instance is made at first use. The metric row follows the
// density class (160, 240, anything else) unless the screen is high resolution
// at that moment, which takes the large row.
class LayoutUtil
{
public:
    // The sixteen measures of one density row, in application pixels.
    struct Metrics
    {
        int borderSize;
        int busyHeight;
        int busyWidth;
        int buttonHeight;
        int buttonWidth;
        int footContentHeight;
        int footHeight;
        int gridContentHeight;
        int gridGapHorizontal;
        int gridGapVertical;
        int gridPaddingHorizontal;
        int gridPaddingVertical;
        int gutterWidth;
        int iconHeight;
        int iconWidth;
        int radiusSize;
    };

    // The row a density class selects; a high-resolution screen counts as 320.
    static const Metrics &metricsFor(int densityClass, bool highRes);

    static LayoutUtil *instance();
    // The application's density class, read at every call and never forced.
    static int dpi();

    static int borderSize() { return metrics().borderSize; }
    static int busyHeight() { return metrics().busyHeight; }
    static int busyWidth() { return metrics().busyWidth; }
    static int buttonHeight() { return metrics().buttonHeight; }
    static int buttonWidth() { return metrics().buttonWidth; }
    static int footContentHeight() { return metrics().footContentHeight; }
    static int footHeight() { return metrics().footHeight; }
    static int gridContentHeight() { return metrics().gridContentHeight; }
    static int gridGapHorizontal() { return metrics().gridGapHorizontal; }
    static int gridGapVertical() { return metrics().gridGapVertical; }
    static int gridPaddingHorizontal() { return metrics().gridPaddingHorizontal; }
    static int gridPaddingVertical() { return metrics().gridPaddingVertical; }
    static int gutterWidth() { return metrics().gutterWidth; }
    static int iconHeight() { return metrics().iconHeight; }
    static int iconWidth() { return metrics().iconWidth; }
    static int radiusSize() { return metrics().radiusSize; }

    // 24-bit colours 0xRRGGBB: the "chromeColor" style, raised by 30 and 20
    // per cent and lowered by 30 per cent.
    static quint32 chromeColor();
    static quint32 chromeColorLighter();
    static quint32 chromeColorLight();
    static quint32 chromeColorDark();
    // Six lower-case hex digits, zero-filled: "1d4f7a".
    static QString chromeColorAsString();
    static QString chromeColorLighterAsString();
    static QString chromeColorLightAsString();
    static QString chromeColorDarkAsString();
    static QString colorAsString(quint32 rgb);

    static void dump() { }

    // Test seam: forgets the instance so the next use takes metrics and
    // colours anew. Nothing in the reader calls it.
    static void resetForTests();

    LayoutUtil(const LayoutUtil &) = delete;
    LayoutUtil &operator=(const LayoutUtil &) = delete;

private:
    LayoutUtil();
    static const Metrics &metrics();

    Metrics m_metrics;
    quint32 m_chromeColor;
    quint32 m_chromeColorLighter;
    quint32 m_chromeColorLight;
    quint32 m_chromeColorDark;
};
