#pragma once

#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The drawer's title bar: the logo, the title with its shadow copy and a
// subtitle that shows only on a 320 dpi class or high-resolution screen.
class MenuTitleBar : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY subtitleChanged)
    Q_PROPERTY(QQuickItem *titleField READ titleField WRITE setTitleField NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *titleFieldShadow READ titleFieldShadow WRITE setTitleFieldShadow NOTIFY
                   partsChanged)
    Q_PROPERTY(
        QQuickItem *subtitleField READ subtitleField WRITE setSubtitleField NOTIFY partsChanged)
    Q_PROPERTY(QUrl logoSource READ logoSource CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int iconGroupSize READ iconGroupSize CONSTANT)

public:
    // The logo's art and box for a density class: the art of 160, 240 or
    // 320 dpi (320 on a high-resolution screen) and the sizes of the
    // density's own row.
    struct LogoMeasures
    {
        int artDpi;
        int iconSize;
        int iconGroupSize;
    };
    static LogoMeasures logoMeasures(int dpi, bool highRes);
    // Whether a subtitle is shown on this device.
    static bool showsSubtitle(const QString &subtitle, int dpi, bool highRes);

    explicit MenuTitleBar(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);

    QQuickItem *titleField() const { return m_titleField; }
    void setTitleField(QQuickItem *field);
    QQuickItem *titleFieldShadow() const { return m_titleFieldShadow; }
    void setTitleFieldShadow(QQuickItem *field);
    QQuickItem *subtitleField() const { return m_subtitleField; }
    void setSubtitleField(QQuickItem *field);

    QUrl logoSource() const;
    int iconSize() const;
    int iconGroupSize() const;

signals:
    void titleChanged();
    void subtitleChanged();
    void partsChanged();

private:
    void showTitle();
    void showSubtitle();

    QString m_title;
    QString m_subtitle;
    QPointer<QQuickItem> m_titleField;
    QPointer<QQuickItem> m_titleFieldShadow;
    QPointer<QQuickItem> m_subtitleField;
};
