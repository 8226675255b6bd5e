#pragma once

#include "database/DAOEvent.h"
#include "views/ListPage.h"

#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PostDAO;

// One post, read by id or by name: its picture, texts, date, first video and
// attached files. It syncs its record on every activation.
class PostDetailPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *filesList READ filesList WRITE setFilesList NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *filesListCollection READ filesListCollection WRITE
                   setFilesListCollection NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *youTubesList READ youTubesList WRITE setYouTubesList NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *youTubesListCollection READ youTubesListCollection WRITE
                   setYouTubesListCollection NOTIFY partsChanged)
    Q_PROPERTY(QString titleValue READ titleValue NOTIFY titleValueChanged)
    Q_PROPERTY(QString subtitleValue READ subtitleValue NOTIFY subtitleValueChanged)
    Q_PROPERTY(QString dateValue READ dateValue NOTIFY dateValueChanged)
    Q_PROPERTY(QString bylineValue READ bylineValue NOTIFY bylineValueChanged)
    Q_PROPERTY(QString contentValue READ contentValue NOTIFY contentValueChanged)
    Q_PROPERTY(QString imageValue READ imageValue NOTIFY imageValueChanged)
    Q_PROPERTY(QString youTubeValue READ youTubeValue NOTIFY youTubeValueChanged)

public:
    static inline const QString RESOURCE_PREFIX = QStringLiteral("post-detail-");
    static constexpr int SYNC_REFRESH_TIME = 0;

    explicit PostDetailPage(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;

    QQuickItem *filesList() const { return m_filesList; }
    void setFilesList(QQuickItem *list);
    RowCollection *filesListCollection() const { return m_filesListCollection; }
    void setFilesListCollection(RowCollection *collection);
    QQuickItem *youTubesList() const { return m_youTubesList; }
    void setYouTubesList(QQuickItem *list);
    RowCollection *youTubesListCollection() const { return m_youTubesListCollection; }
    void setYouTubesListCollection(RowCollection *collection);

    QString titleValue() const { return m_titleValue; }
    QString subtitleValue() const { return m_subtitleValue; }
    QString dateValue() const { return m_dateValue; }
    QString bylineValue() const { return m_bylineValue; }
    QString contentValue() const { return m_contentValue; }
    QString imageValue() const { return m_imageValue; }
    QString youTubeValue() const { return m_youTubeValue; }

    PostDAO *dao() const { return m_dao; }
    int syncRefreshTime() const { return m_syncRefreshTime; }

    QVariantList find() override;
    void fill() override;
    void fileFill(const QString &json);
    void youTubeFill(const QString &json);
    // A chosen file or video: a file on Android opens outside the app.
    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;

signals:
    void titleValueChanged();
    void subtitleValueChanged();
    void dateValueChanged();
    void bylineValueChanged();
    void contentValueChanged();
    void imageValueChanged();
    void youTubeValueChanged();

protected:
    void init() override;
    void add() override;
    void sync() override;
    void viewActivate() override;
    void viewRemoving() override;

private:
    // Sets a value only to a non-empty text; a value is never cleared.
    void setValue(QString &field, const QString &value, void (PostDetailPage::*changed)());

    QPointer<QQuickItem> m_filesList;
    QPointer<RowCollection> m_filesListCollection;
    QPointer<QQuickItem> m_youTubesList;
    QPointer<RowCollection> m_youTubesListCollection;
    QString m_titleValue;
    QString m_subtitleValue;
    QString m_dateValue;
    QString m_bylineValue;
    QString m_contentValue;
    QString m_imageValue;
    QString m_youTubeValue;
    PostDAO *m_dao = nullptr;
    QString m_syncCompleteEvent = DAOEvent::POSTS_SYNC_COMPLETE;
    int m_syncRefreshTime = SYNC_REFRESH_TIME;
    QMetaObject::Connection m_daoConnection;
};
