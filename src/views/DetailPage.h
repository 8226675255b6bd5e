#pragma once

#include "views/Page.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class RowCollection;

// The base of the screens that show one record in their own fixed layout:
// a head (title, subtitle, date), a picture, a body (byline and rich-text
// content), a list of related rows and the foot bar. Each display property
// shows its field only while it has text; the head and the body show while
// any of their fields does. The layout is always the screen's own QML
// (PageDetailPageSkin), whatever the style sheet says; its members are
// reached by name through member(). It syncs on every activation.
class DetailPage : public Page
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QString titleDisplay READ titleDisplay WRITE setTitleDisplay NOTIFY titleDisplayChanged)
    Q_PROPERTY(QString subtitleDisplay READ subtitleDisplay WRITE setSubtitleDisplay NOTIFY
                   subtitleDisplayChanged)
    Q_PROPERTY(QString dateDisplay READ dateDisplay WRITE setDateDisplay NOTIFY dateDisplayChanged)
    Q_PROPERTY(
        QString bylineDisplay READ bylineDisplay WRITE setBylineDisplay NOTIFY bylineDisplayChanged)
    Q_PROPERTY(QString contentDisplay READ contentDisplay WRITE setContentDisplay NOTIFY
                   contentDisplayChanged)
    Q_PROPERTY(
        QString imageDisplay READ imageDisplay WRITE setImageDisplay NOTIFY imageDisplayChanged)
    Q_PROPERTY(qreal groupGap READ groupGap WRITE setGroupGap NOTIFY groupGapChanged)
    Q_PROPERTY(
        qreal groupPadding READ groupPadding WRITE setGroupPadding NOTIFY groupPaddingChanged)
    Q_PROPERTY(qreal imageBorderSize READ imageBorderSize NOTIFY stylesRead)
    Q_PROPERTY(qreal imageHeight READ imageHeight NOTIFY stylesRead)
    Q_PROPERTY(qreal imageWidth READ imageWidth NOTIFY stylesRead)
    Q_PROPERTY(int radiusSize READ radiusSize NOTIFY stylesRead)
    Q_PROPERTY(RowCollection *listCollection READ listCollection WRITE setListCollection NOTIFY
                   listCollectionChanged)

public:
    // The built-in layout.
    static inline const QString LAYOUT = QStringLiteral("PageDetailPageSkin");
    // The named members of the layout, handed over by the skin when present.
    static const QStringList MEMBERS;

    explicit DetailPage(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;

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

    qreal groupGap() const { return m_groupGap; }
    void setGroupGap(qreal gap);
    qreal groupPadding() const { return m_groupPadding; }
    void setGroupPadding(qreal padding);
    qreal imageBorderSize() const { return m_imageBorderSize; }
    qreal imageHeight() const { return m_imageHeight; }
    qreal imageWidth() const { return m_imageWidth; }
    int radiusSize() const { return m_radiusSize; }

    RowCollection *listCollection() const { return m_listCollection; }
    void setListCollection(RowCollection *collection);
    // A member of the layout by name ("titleField", "headGroup", ...), or nullptr.
    QQuickItem *member(const QString &name) const;
    // Whether a member is shown (visible and so taking room).
    bool isShown(const QString &name) const;

    QVariantMap daoRecord() const { return m_daoRecord; }

    void fill() override;
    void navNodePrep(Node *node) override;

signals:
    void titleDisplayChanged();
    void subtitleDisplayChanged();
    void dateDisplayChanged();
    void bylineDisplayChanged();
    void contentDisplayChanged();
    void imageDisplayChanged();
    void groupGapChanged();
    void groupPaddingChanged();
    void stylesRead();
    void listCollectionChanged();

protected:
    void init() override;
    void viewActivate() override;
    void viewRemoving() override;
    void partAdded(const QString &name, QObject *instance) override;
    void partRemoved(const QString &name, QObject *instance) override;
    void skinAttached() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

    // Shows the record in daoRecord; nothing here.
    virtual void contentLoad();
    // Shows the list and appends item to its rows.
    void listAddItem(const QVariant &item);
    // Empties the list of related rows.
    void listReset();

private:
    // One style of this screen, read from its own class's declaration up to
    // this base's; 0 when unset.
    qreal styleOf(const QString &name) const;
    void setDisplay(QString &stored, const QString &value, const QString &field,
                    void (DetailPage::*changed)());
    void showField(const QString &field, const QString &value);
    void showGroups();
    void displaysApply();
    void interfaceGroupLayout();

    QString m_titleDisplay;
    QString m_subtitleDisplay;
    QString m_dateDisplay;
    QString m_bylineDisplay;
    QString m_contentDisplay;
    QString m_imageDisplay = QStringLiteral("");
    qreal m_groupGap = 0;
    qreal m_groupPadding = 0;
    qreal m_imageBorderSize = 0;
    qreal m_imageHeight = 0;
    qreal m_imageWidth = 0;
    int m_radiusSize = 0;
    QVariantMap m_daoRecord;
    QHash<QString, QPointer<QQuickItem>> m_members;
    QPointer<RowCollection> m_listCollection;
};
