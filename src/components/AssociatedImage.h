#pragma once

#include "platform/CachedImage.h"
#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ImageCache;

// A framed picture loaded from an address through the one cache that every
// framed picture (and the photo page) shares. It reports the loaded
// picture's natural size, and neither shows nor takes room while disabled.
class AssociatedImage : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(qreal sourceWidth READ sourceWidth WRITE setSourceWidth NOTIFY sourceWidthChanged)
    Q_PROPERTY(
        qreal sourceHeight READ sourceHeight WRITE setSourceHeight NOTIFY sourceHeightChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(CachedImage *imageField READ imageField WRITE setImageField NOTIFY imageFieldChanged)

public:
    static inline const QString MODE_NORMAL = QStringLiteral("normal");
    static inline const QString MODE_DETAIL = QStringLiteral("detail");

    explicit AssociatedImage(QQuickItem *parent = nullptr);

    // The cache of every framed picture, made once for the whole process.
    static ImageCache *imageCache();

    QString source() const { return m_source; }
    void setSource(const QString &source);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    qreal sourceWidth() const { return m_sourceWidth; }
    void setSourceWidth(qreal width);
    qreal sourceHeight() const { return m_sourceHeight; }
    void setSourceHeight(qreal height);
    // "detail" picks the detail border; anything else the normal one.
    QString mode() const { return m_mode; }
    void setMode(const QString &mode);

    CachedImage *imageField() const { return m_imageField; }
    void setImageField(CachedImage *field);

    QList<SkinPart> skinParts() const override;
    // "disabled" or "normal"; shows the picture exactly while enabled.
    QString getCurrentSkinState() const override;

signals:
    void sourceChanged();
    void selectedChanged();
    void sourceWidthChanged();
    void sourceHeightChanged();
    void modeChanged();
    void imageFieldChanged();

protected:
    void componentComplete() override;
    void partAdded(const QString &name, QObject *instance) override;
    void partRemoved(const QString &name, QObject *instance) override;

private:
    void pictureReady();

    QString m_source;
    bool m_selected = false;
    qreal m_sourceWidth = 0;
    qreal m_sourceHeight = 0;
    QString m_mode = MODE_NORMAL;
    QPointer<CachedImage> m_imageField;
};
