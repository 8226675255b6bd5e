#pragma once

#include "renderers/MenuRowRendererBase.h"

// The drawer's entry row: state "selected" while its list selects it, else
// "normal"; a selected row fills with the lighter chrome colour.
class MenuListItemRendererBase : public MenuRowRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor bgFillColorSelected READ bgFillColorSelected NOTIFY lookChanged)
    Q_PROPERTY(int titleWidth READ titleWidth NOTIFY lookChanged)

public:
    explicit MenuListItemRendererBase(QQuickItem *parent = nullptr);

    QColor bgFillColorSelected() const { return m_bgFillColorSelected; }
    // The labels' width, set once, when the styles are first read.
    int titleWidth() const { return m_titleWidth; }

protected:
    QString styleSelector() const override { return QStringLiteral("MenuListItemRenderer"); }
    void applyRecord(const QVariantMap &styles) override;
    void componentComplete() override;

private:
    void followSelection();

    QColor m_bgFillColorSelected;
    int m_titleWidth = 0;
};
