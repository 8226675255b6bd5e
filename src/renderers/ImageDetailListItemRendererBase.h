#pragma once

#include "renderers/PagerItemRendererBase.h"

#include <QtQml/qqmlregistration.h>

class ImageCache;
Q_MOC_INCLUDE("platform/ImageCache.h")

// One page of the photo pager: the photo through the cache every framed
// picture shares, and over it the caption (title and plain text), which
// shows in the state "selected" and takes room only while it has a line.
class ImageDetailListItemRendererBase : public PagerItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString titleDisplay READ titleDisplay NOTIFY titleDisplayChanged)
    Q_PROPERTY(QString contentDisplay READ contentDisplay NOTIFY contentDisplayChanged)
    Q_PROPERTY(QString imageDisplay READ imageDisplay NOTIFY imageDisplayChanged)
    Q_PROPERTY(bool captionTakesRoom READ captionTakesRoom NOTIFY captionChanged)
    Q_PROPERTY(int gap READ gap NOTIFY stylesRead)
    Q_PROPERTY(int paddingTop READ paddingTop NOTIFY stylesRead)
    Q_PROPERTY(int paddingBottom READ paddingBottom NOTIFY stylesRead)
    Q_PROPERTY(int labelInset READ labelInset CONSTANT)
    Q_PROPERTY(ImageCache *imageCache READ imageCache CONSTANT)

public:
    static inline const QString STYLE_SELECTOR = QStringLiteral("ImageDetailListItemRenderer");

    explicit ImageDetailListItemRendererBase(QQuickItem *parent = nullptr);

    // The caption's distance from each side of the page.
    static int labelInsetFor();

    QString titleDisplay() const { return m_titleDisplay; }
    void setTitleDisplay(const QString &value);
    QString contentDisplay() const { return m_contentDisplay; }
    void setContentDisplay(const QString &value);
    QString imageDisplay() const { return m_imageDisplay; }
    void setImageDisplay(const QString &value);
    bool captionTakesRoom() const
    {
        return !m_titleDisplay.isEmpty() || !m_contentDisplay.isEmpty();
    }

    int gap() const { return m_gap; }
    int paddingTop() const { return m_paddingTop; }
    int paddingBottom() const { return m_paddingBottom; }
    int labelInset() const { return m_labelInset; }
    ImageCache *imageCache() const;

signals:
    void titleDisplayChanged();
    void contentDisplayChanged();
    void imageDisplayChanged();
    void captionChanged();
    void stylesRead();

protected:
    void recordSet(const QVariant &previous) override;
    void selectionSet() override;

private:
    int m_gap = 0;
    int m_paddingTop = 0;
    int m_paddingBottom = 0;
    const int m_labelInset;
    QString m_titleDisplay;
    QString m_contentDisplay;
    QString m_imageDisplay;
};
