#pragma once

#include "platform/Skin.h"

#include <QMetaObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What PostDetailPageSkin lays the article out by: the column's gap and foot
// clearance and the spacer above the picture from the "PostDetailPageSkin"
// styles, the picture's frame on a tablet (fixed when the skin is made) or
// its phone height from the picture's natural size, and the tap on the
// picture that plays the post's video once the host has named one.
class PostDetailPageSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int gap READ gap CONSTANT)
    Q_PROPERTY(int contentPaddingBottom READ contentPaddingBottom CONSTANT)
    Q_PROPERTY(qreal imagePaddingTop READ imagePaddingTop CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(qreal imageGroupHeight READ imageGroupHeight CONSTANT)
    Q_PROPERTY(qreal pictureWidth READ pictureWidth CONSTANT)
    Q_PROPERTY(qreal pictureHeight READ pictureHeight CONSTANT)
    Q_PROPERTY(qreal overlayWidth READ overlayWidth CONSTANT)
    Q_PROPERTY(qreal overlayHeight READ overlayHeight CONSTANT)
    Q_PROPERTY(QUrl overlaySource READ overlaySource CONSTANT)
    Q_PROPERTY(bool videoTapEnabled READ videoTapEnabled NOTIFY videoTapEnabledChanged)

public:
    static inline const QString STYLE_SELECTOR = QStringLiteral("PostDetailPageSkin");
    static inline const QString OVERLAY_ART = QStringLiteral("post_detail_overlay");
    static constexpr int WIDE_WIDTH = 1536;
    static constexpr qreal UNLOADED_RATIO = 0.6;

    // The tablet frame: group height, picture and overlay sizes.
    struct TabletFrame
    {
        qreal groupHeight;
        qreal pictureWidth;
        qreal pictureHeight;
        qreal overlayWidth;
        qreal overlayHeight;
        bool hiRes;
    };

    explicit PostDetailPageSkinBase(QQuickItem *parent = nullptr);

    static TabletFrame tabletFrameFor(qreal width);
    static QUrl overlayNormalImage();
    static QUrl overlayHiResImage();

    int gap() const { return m_gap; }
    int contentPaddingBottom() const { return m_contentPaddingBottom; }
    qreal imagePaddingTop() const { return m_imagePaddingTop; }
    bool tablet() const { return m_tablet; }
    qreal imageGroupHeight() const { return m_frame.groupHeight; }
    qreal pictureWidth() const { return m_frame.pictureWidth; }
    qreal pictureHeight() const { return m_frame.pictureHeight; }
    qreal overlayWidth() const { return m_frame.overlayWidth; }
    qreal overlayHeight() const { return m_frame.overlayHeight; }
    QUrl overlaySource() const;
    bool videoTapEnabled() const { return m_videoTapEnabled; }

    // The phone picture's height for width: by the natural aspect once both
    // natural sides are known, else 0.6 of the width.
    Q_INVOKABLE static qreal phonePictureHeight(qreal width, qreal sourceWidth, qreal sourceHeight);

    // A tap on the picture: the video in a web screen on iOS, elsewhere
    // with the operating system. Nothing before the host names a video.
    Q_INVOKABLE void playButtonImageClick();

signals:
    void videoTapEnabledChanged();

private:
    void followHost();

    int m_gap;
    int m_contentPaddingBottom;
    qreal m_imagePaddingTop;
    bool m_tablet;
    TabletFrame m_frame;
    bool m_videoTapEnabled = false;
    QMetaObject::Connection m_hostVideo;
};
