#pragma once

#include "database/DAOEvent.h"
#include "views/ListPage.h"
#include "views/ScreenStore.h"

#include "models/Node.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class BaseDAO;
class PagePostTypeDAO;

// What the person and class profiles share: the header values their skins
// follow, the class and content-type sub-lists beside the base list, the
// content types of the profile's page and the sync chain that refreshes the
// sub-lists once the main record's id is known. Both stay on the stack like
// every list screen and test a one-minute threshold on each return.
class ProfilePage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the profile screens")
    Q_PROPERTY(QQuickItem *classesList READ classesList WRITE setClassesList NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *classesListCollection READ classesListCollection WRITE
                   setClassesListCollection NOTIFY partsChanged)
    Q_PROPERTY(
        QQuickItem *postTypesList READ postTypesList WRITE setPostTypesList NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *postTypesListCollection READ postTypesListCollection WRITE
                   setPostTypesListCollection NOTIFY partsChanged)
    Q_PROPERTY(QString titleValue READ titleValue NOTIFY titleValueChanged)
    Q_PROPERTY(QString emailValue READ emailValue NOTIFY emailValueChanged)
    Q_PROPERTY(QString imageValue READ imageValue NOTIFY imageValueChanged)

public:
    static constexpr int SYNC_REFRESH_TIME = 1;
    static inline const QString POSTS_RESOURCE_PREFIX = QStringLiteral("posts-");

    explicit ProfilePage(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;

    QQuickItem *classesList() const { return m_classesList; }
    void setClassesList(QQuickItem *list);
    RowCollection *classesListCollection() const { return m_classesListCollection; }
    void setClassesListCollection(RowCollection *collection);
    QQuickItem *postTypesList() const { return m_postTypesList; }
    void setPostTypesList(QQuickItem *list);
    RowCollection *postTypesListCollection() const { return m_postTypesListCollection; }
    void setPostTypesListCollection(RowCollection *collection);

    QString titleValue() const { return m_titleValue; }
    QString emailValue() const { return m_emailValue; }
    QString imageValue() const { return m_imageValue; }

    BaseDAO *mainDAO() const { return m_mainDAO; }
    PagePostTypeDAO *postTypeDAO() const { return m_postTypeDAO; }
    int syncRefreshTime() const { return m_syncRefreshTime; }

    QVariantList find() override;
    // The content types of the profile's page, one post-list row each.
    void postTypeFill();

    // The main store's resource: the node's own, else prefix + its id, else
    // prefix + its name; written back to the node.
    static QString resourceFor(Node *node, const QString &prefix);
    // The row that opens the post list of one content type.
    static QVariantMap postTypeRow(const QVariantMap &type, const Node *screenNode);

signals:
    void titleValueChanged();
    void emailValueChanged();
    void imageValueChanged();

protected:
    void add() override;
    void sync() override;
    void syncComplete(const DAOEvent &event) override;
    void viewActivate() override;
    void viewRemoving() override;

    // Makes the content-type store under resource + "-post-types" for the
    // main store's id; a subclass calls it from init once mainDAO is set.
    void setMainDAO(BaseDAO *dao, const QString &syncCompleteEvent);
    // The main store in record mode on resource, on the node's item (see
    // ScreenStore::openRecord); nullptr, after a warning, without a usable
    // content database.
    template<typename DAO>
    DAO *recordStoreCreate(const QString &resource)
    {
        return ScreenStore::openRecord<DAO>(this, resource, node());
    }
    void postTypeDAOCreate(const QString &resource);
    // True when the content-type store and the subclass's stores are all
    // open; otherwise drops them all, and the screen opens empty.
    template<typename... Stores>
    bool storesOpen(Stores *&...stores)
    {
        if (ScreenStore::allOpen(m_postTypeDAO, stores...))
            return true;
        m_mainDAO = nullptr;
        return false;
    }
    // The main store's id as text; empty while unknown.
    QString mainId() const;
    // Runs once the main sync is complete and the id is known: the subclass
    // points and syncs its own secondary stores (before the content types).
    virtual void secondarySync(const QString &id);
    // Listens to the subclass's own secondary stores, or stops.
    virtual void listenToSecondary(QList<QMetaObject::Connection> &connections);
    void secondaryComplete();

    // Sets a value only to a non-empty text; a value is never cleared.
    void setTitleValue(const QString &value);
    void setEmailValue(const QString &value);
    void setImageValue(const QString &value);

    static QString textOf(const QVariantMap &record, const char *key);

private:
    void listen(bool on);
    void postTypeSyncComplete(const DAOEvent &event);
    void setValue(QString &field, const QString &value, void (ProfilePage::*changed)());
    static void clearSelectionLater(QQuickItem *list, QObject *context);

    QPointer<QQuickItem> m_classesList;
    QPointer<RowCollection> m_classesListCollection;
    QPointer<QQuickItem> m_postTypesList;
    QPointer<RowCollection> m_postTypesListCollection;
    QString m_titleValue;
    QString m_emailValue;
    QString m_imageValue;
    BaseDAO *m_mainDAO = nullptr;
    PagePostTypeDAO *m_postTypeDAO = nullptr;
    QString m_syncCompleteEvent;
    QString m_postTypeSyncCompleteEvent = DAOEvent::PAGE_POST_TYPES_SYNC_COMPLETE;
    int m_syncRefreshTime = SYNC_REFRESH_TIME;
    QList<QMetaObject::Connection> m_connections;
};
