#pragma once

#include "renderers/MenuRowRendererBase.h"

#include <QUrl>

// The drawer's section row: the title in upper case, the bottom line always
// shown, and the section's icon at the left with the title moved right of it.
class MenuListSectionItemRendererBase : public MenuRowRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl iconSource READ iconSource NOTIFY lookChanged)
    Q_PROPERTY(bool iconShown READ iconShown NOTIFY lookChanged)
    Q_PROPERTY(int iconX READ iconX NOTIFY lookChanged)
    Q_PROPERTY(int iconWidth READ iconWidth NOTIFY lookChanged)
    Q_PROPERTY(int iconHeight READ iconHeight NOTIFY lookChanged)

public:
    explicit MenuListSectionItemRendererBase(QQuickItem *parent = nullptr);

    // The packaged picture of an icon name at a density step (320, 240 or
    // 160); empty for a name the rows have no picture for.
    static QUrl iconFor(const QString &icon, int step);

    QUrl iconSource() const { return m_iconSource; }
    bool iconShown() const { return !m_iconSource.isEmpty(); }
    int iconX() const { return m_iconX; }
    int iconWidth() const { return m_iconWidth; }
    int iconHeight() const { return m_iconHeight; }

protected:
    QString styleSelector() const override { return QStringLiteral("MenuListSectionItemRenderer"); }
    QString titleTextFor(const QString &display) const override { return display.toUpper(); }
    bool dropsLastBorder() const override { return false; }
    void applyRecord(const QVariantMap &styles) override;

private:
    QUrl m_iconSource;
    int m_iconX = 0;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
};
