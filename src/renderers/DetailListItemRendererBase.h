#pragma once

#include "renderers/PagerItemRendererBase.h"

#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class BookmarkButton;
class Node;
class PageFootBar;
Q_MOC_INCLUDE("components/PageFootBar.h")

// One page of the article pager: what it shows of its record (title, else
// page title; the long relative age of the date; picture, subtitle, byline,
// body), the picture's frame by device, and the record its own foot bar's
// bookmark button keeps.
//
// A page of the pager list holds a plain row, which the bookmark store
// cannot match; the button gets a navigation record wrapped around it that
// opens the same screen on that row, so the bookmark is found again and
// opens from the bookmark list.
class DetailListItemRendererBase : public PagerItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Page *hostPage READ hostPage WRITE setHostPage NOTIFY hostPageChanged)
    Q_PROPERTY(PageFootBar *footActionBar READ footActionBar WRITE setFootActionBar NOTIFY
                   footActionBarChanged)
    Q_PROPERTY(QString titleDisplay READ titleDisplay NOTIFY titleDisplayChanged)
    Q_PROPERTY(QString subtitleDisplay READ subtitleDisplay NOTIFY subtitleDisplayChanged)
    Q_PROPERTY(QString dateDisplay READ dateDisplay NOTIFY dateDisplayChanged)
    Q_PROPERTY(QString bylineDisplay READ bylineDisplay NOTIFY bylineDisplayChanged)
    Q_PROPERTY(QString contentDisplay READ contentDisplay NOTIFY contentDisplayChanged)
    Q_PROPERTY(QString imageDisplay READ imageDisplay NOTIFY imageDisplayChanged)
    Q_PROPERTY(QVariant bookmarkRecord READ bookmarkRecord NOTIFY bookmarkRecordChanged)
    Q_PROPERTY(int gap READ gap CONSTANT)
    Q_PROPERTY(qreal imagePaddingTop READ imagePaddingTop CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(qreal imageGroupHeight READ imageGroupHeight CONSTANT)
    Q_PROPERTY(qreal pictureWidth READ pictureWidth CONSTANT)
    Q_PROPERTY(qreal pictureHeight READ pictureHeight CONSTANT)
    Q_PROPERTY(qreal overlayWidth READ overlayWidth CONSTANT)
    Q_PROPERTY(qreal overlayHeight READ overlayHeight CONSTANT)
    Q_PROPERTY(QUrl overlaySource READ overlaySource CONSTANT)
    Q_PROPERTY(int contentPaddingBottom READ contentPaddingBottom CONSTANT)

public:
    static inline const QString STYLE_SELECTOR = QStringLiteral("DetailListItemRenderer");

    explicit DetailListItemRendererBase(QQuickItem *parent = nullptr);

    // The long relative age of a stored UTC date, or none without a date.
    static QString dateText(const QVariant &dateWritten);
    // The navigation record that bookmarks row on host's screen: the row's
    // present fields, host's page name, its icon, resource and parameters
    // where the row has none.
    static Node *bookmarkNodeFor(const QVariant &row, const Node *host, QObject *owner);

    PageFootBar *footActionBar() const { return m_footActionBar; }
    void setFootActionBar(PageFootBar *bar);

    QString titleDisplay() const { return m_titleDisplay; }
    void setTitleDisplay(const QString &value);
    QString subtitleDisplay() const { return m_subtitleDisplay; }
    void setSubtitleDisplay(const QString &value);
    QString dateDisplay() const { return m_dateDisplay; }
    void setDateDisplay(const QString &value);
    QString bylineDisplay() const { return m_bylineDisplay; }
    void setBylineDisplay(const QString &value);
    QString contentDisplay() const { return m_contentDisplay; }
    void setContentDisplay(const QString &value);
    QString imageDisplay() const { return m_imageDisplay; }
    void setImageDisplay(const QString &value);
    QVariant bookmarkRecord() const { return m_bookmarkRecord; }

    int gap() const { return m_gap; }
    qreal imagePaddingTop() const { return m_imagePaddingTop; }
    bool tablet() const { return m_tablet; }
    qreal imageGroupHeight() const { return m_groupHeight; }
    qreal pictureWidth() const { return m_pictureWidth; }
    qreal pictureHeight() const { return m_pictureHeight; }
    qreal overlayWidth() const { return m_overlayWidth; }
    qreal overlayHeight() const { return m_overlayHeight; }
    QUrl overlaySource() const { return m_overlaySource; }
    int contentPaddingBottom() const;

    // The phone picture's height at width for its natural size.
    Q_INVOKABLE qreal phonePictureHeight(qreal width, qreal sourceWidth, qreal sourceHeight) const;

signals:
    void footActionBarChanged();
    void titleDisplayChanged();
    void subtitleDisplayChanged();
    void dateDisplayChanged();
    void bylineDisplayChanged();
    void contentDisplayChanged();
    void imageDisplayChanged();
    void bookmarkRecordChanged();

protected:
    void recordSet(const QVariant &previous) override;
    void hostSet() override { makeBookmark(); }

private:
    // The bookmark's record, made again only when the record or the host
    // changes, then handed to the button.
    void makeBookmark();
    // Gives the record as it is to the foot bar's button, which comes with
    // the bar's skin, maybe after the record.
    void handBookmark();

    QPointer<PageFootBar> m_footActionBar;
    QMetaObject::Connection m_footParts;
    QString m_titleDisplay;
    QString m_subtitleDisplay;
    QString m_dateDisplay;
    QString m_bylineDisplay;
    QString m_contentDisplay;
    QString m_imageDisplay;
    QVariant m_bookmarkRecord;
    QPointer<Node> m_ownBookmark;
    int m_gap;
    qreal m_imagePaddingTop;
    bool m_tablet;
    qreal m_groupHeight = 0;
    qreal m_pictureWidth = 0;
    qreal m_pictureHeight = 0;
    qreal m_overlayWidth = 0;
    qreal m_overlayHeight = 0;
    QUrl m_overlaySource;
};
