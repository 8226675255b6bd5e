#pragma once

#include "platform/DensityBitmap.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The large picture of a section behind the page stack. Only its 320 dpi slot
// holds art, so the same picture serves every density; a name without a
// picture of its own (or none) takes the default picture.
class PageBgIcon : public DensityBitmap
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)

public:
    explicit PageBgIcon(QObject *parent = nullptr);
    explicit PageBgIcon(const QString &icon, QObject *parent = nullptr);

    // The section names that have a picture of their own.
    static const QStringList &iconNames();
    // The packaged art an icon name shows.
    static QUrl artFor(const QString &icon);

    QString icon() const { return m_icon; }
    void setIcon(const QString &icon);

signals:
    void iconChanged();

private:
    QString m_icon;
};
