#pragma once

#include <QColor>
#include <QtMath>

// The contrast ratio of two opaque colours as the web's accessibility
// guidelines define it: 1 (same) to 21 (black on white). Body text needs 4.5.
inline double contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4);
        };
        const QColor rgb = c.toRgb();
        return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
               + 0.0722 * channel(rgb.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The least ratio that body text needs.
constexpr double BODY_TEXT_CONTRAST = 4.5;

// Whether two colours differ by at most tolerance in each of red, green and
// blue: a drawn pixel against the colour a rule gives, allowing for rounding
// and blending.
inline bool coloursNear(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}
