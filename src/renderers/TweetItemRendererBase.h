#pragma once

#include "renderers/ItemRendererBase.h"

#include <QColor>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ImageCache;
Q_MOC_INCLUDE("platform/ImageCache.h")

// One tweet of the tweet list: avatar, a header line of name, "@" screen name
// and age, the text (plain, or with its entities as links while selected) and,
// for a retweet, the retweeting account. The QML file declares the parts and
// hands them over by name; this class fills them, measures the row and places
// them itself. Besides the renderer contract the list gives it its pressed,
// hovered and caret flags.
class TweetItemRendererBase : public ItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY lookChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY lookChanged)
    Q_PROPERTY(bool showsCaret READ showsCaret WRITE setShowsCaret NOTIFY lookChanged)

    Q_PROPERTY(QQuickItem *iconDisplayGraphic MEMBER m_iconDisplayGraphic NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *iconDisplay MEMBER m_iconDisplay NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *iconBox MEMBER m_iconBox NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *userNameDisplay MEMBER m_userNameDisplay NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *screenNameDisplay MEMBER m_screenNameDisplay NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *tweetDisplay MEMBER m_tweetDisplay NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *dateCreatedDisplay MEMBER m_dateCreatedDisplay NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *retweetedDisplay MEMBER m_retweetedDisplay NOTIFY partsChanged)

    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY valuesChanged)
    Q_PROPERTY(QString screenName READ screenName WRITE setScreenName NOTIFY valuesChanged)
    Q_PROPERTY(QString tweet READ tweet WRITE setTweet NOTIFY valuesChanged)
    Q_PROPERTY(QString dateCreated READ dateCreated WRITE setDateCreated NOTIFY valuesChanged)
    Q_PROPERTY(bool retweeted READ retweeted WRITE setRetweeted NOTIFY valuesChanged)
    Q_PROPERTY(QString retweetedBy READ retweetedBy WRITE setRetweetedBy NOTIFY valuesChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY valuesChanged)

    Q_PROPERTY(ImageCache *iconCache READ iconCache CONSTANT)
    Q_PROPERTY(QUrl iconPlaceholder READ iconPlaceholder CONSTANT)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY lookChanged)
    Q_PROPERTY(bool gradientShown READ gradientShown NOTIFY lookChanged)
    Q_PROPERTY(QColor iconBgColor READ iconBgColor CONSTANT)
    Q_PROPERTY(int iconWidth READ iconWidth CONSTANT)
    Q_PROPERTY(int iconHeight READ iconHeight CONSTANT)

public:
    static inline const QString SELECTOR = QStringLiteral("TweetItemRenderer");
    static inline const QString PLACEHOLDER = QStringLiteral("qrc:/assets/images/icon_72x72.png");
    static inline const QString RETWEETED_BY = QStringLiteral("Retweeted by ");
    // Added to the sum of the parts when the row is measured.
    static constexpr int MEASURE_EXTRA = 10;

    explicit TweetItemRendererBase(QQuickItem *parent = nullptr);

    // The row's own styles and its six style classes when the sheet declares
    // none, by density step.
    static QVariantMap defaultStyles();
    static QVariantMap defaultClass(const QString &name);
    // The avatar address of a record for a density class: the bigger one at
    // 320 dpi, the normal one otherwise; empty unless it is a web address.
    static QString avatarFor(const QVariant &record, int dpi);
    // Tweet text made safe for Qt's styled text: the entities Twitter
    // escapes stay, every other markup shows as text, line breaks break;
    // with anchors, the links the tweet store writes stay links.
    static QString safeHtml(const QString &text, bool anchors);

    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed);
    bool hovered() const { return m_hovered; }
    void setHovered(bool hovered);
    bool showsCaret() const { return m_showsCaret; }
    void setShowsCaret(bool caret);

    QString userName() const { return m_userName; }
    void setUserName(const QString &name);
    QString screenName() const { return QLatin1Char('@') + m_screenName; }
    void setScreenName(const QString &name);
    QString tweet() const
    {
        return QStringLiteral("<tweet>") + m_tweet + QStringLiteral("</tweet>");
    }
    void setTweet(const QString &text);
    QString dateCreated() const { return m_dateCreated; }
    void setDateCreated(const QString &age);
    bool retweeted() const { return m_retweeted; }
    void setRetweeted(bool retweeted);
    QString retweetedBy() const { return RETWEETED_BY + m_retweetedBy; }
    void setRetweetedBy(const QString &name);
    QString icon() const { return m_icon; }
    void setIcon(const QString &address);

    ImageCache *iconCache() const;
    QUrl iconPlaceholder() const { return QUrl(PLACEHOLDER); }
    QColor backgroundColor() const;
    bool gradientShown() const { return !selected() && !m_pressed; }
    QColor iconBgColor() const { return m_iconBgColor; }
    int iconWidth() const { return m_iconWidth; }
    int iconHeight() const { return m_iconHeight; }

    // The row's size for the application's width.
    Q_INVOKABLE void measure();
    // Places the parts for a width and a height.
    Q_INVOKABLE void layoutContents(qreal w, qreal h);
    // A tap on a link of the tweet text: opens it with the operating system.
    Q_INVOKABLE void linkTapped(const QString &link);

signals:
    void lookChanged();
    void partsChanged();
    void valuesChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    void recordSet(const QVariant &previous) override;
    void itemIndexSet() override;
    void selectionSet() override;

private:
    void readStyles();
    void createChildren();
    void applyRecord();
    void write(QQuickItem *part, const QString &text);
    // The text as the row shows it: with links while selected.
    QString shownTweet() const { return selected() ? m_titleAsHtml : m_title; }
    // The width the text takes in a row of rowWidth.
    qreal textWidthFor(qreal rowWidth) const;
    void requestLayout();

    bool m_pressed = false;
    bool m_hovered = false;
    bool m_showsCaret = false;
    bool m_childrenCreated = false;

    QString m_userName;
    QString m_screenName;
    QString m_tweet;
    QString m_dateCreated;
    bool m_retweeted = false;
    QString m_retweetedBy;
    QString m_icon;
    QString m_title;
    QString m_titleAsHtml;

    QPointer<QQuickItem> m_iconDisplayGraphic;
    QPointer<QQuickItem> m_iconDisplay;
    QPointer<QQuickItem> m_iconBox;
    QPointer<QQuickItem> m_userNameDisplay;
    QPointer<QQuickItem> m_screenNameDisplay;
    QPointer<QQuickItem> m_tweetDisplay;
    QPointer<QQuickItem> m_dateCreatedDisplay;
    QPointer<QQuickItem> m_retweetedDisplay;

    int m_gapHorizontal = 0;
    int m_gapVertical = 0;
    int m_iconHeight = 0;
    int m_iconWidth = 0;
    int m_paddingBottom = 0;
    int m_paddingLeft = 0;
    int m_paddingTop = 0;
    int m_paddingRight = 0;
    int m_wordSpacing = 0;
    QColor m_iconBgColor;
    QVariantMap m_rowStyles;
};
