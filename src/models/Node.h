#pragma once

#include "core/RowCollection.h"
#include "models/PageClass.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The navigation record: names the screen to open, carries the action-bar
// texts, the section's icon and sync resource, the parameter bag for the
// screen's data access, the menu tree's children and, when built from a
// content row, that item's fields. The same record becomes the screen's data.
//
// Texts distinguish none (a null QString) from an empty text: an empty
// pageTitle keeps the action-bar title empty, none falls back to the title.
class Node : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY subtitleChanged)
    Q_PROPERTY(
        QDateTime date_written READ date_written WRITE setDateWritten NOTIFY date_writtenChanged)
    Q_PROPERTY(QString abstract READ abstract WRITE setAbstract NOTIFY abstractChanged)
    Q_PROPERTY(QString byline READ byline WRITE setByline NOTIFY bylineChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QString resource READ resource WRITE setResource NOTIFY resourceChanged)
    Q_PROPERTY(QString image_normal_url READ image_normal_url WRITE setImageNormalUrl NOTIFY
                   image_normal_urlChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString url_share READ url_share WRITE setUrlShare NOTIFY url_shareChanged)
    // QObject already has children(); QML sees the child records as childNodes.
    Q_PROPERTY(RowCollection *childNodes READ children NOTIFY childNodesChanged)
    Q_PROPERTY(
        RowCollection *collection READ collection WRITE setCollection NOTIFY collectionChanged)
    Q_PROPERTY(QString metaType READ metaType WRITE setMetaType NOTIFY metaTypeChanged)
    Q_PROPERTY(PageClass pageClass READ pageClass WRITE setPageClass NOTIFY pageClassChanged)
    Q_PROPERTY(QString pageName READ pageName WRITE setPageName NOTIFY pageNameChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle WRITE setPageTitle NOTIFY pageTitleChanged)
    Q_PROPERTY(
        QString pageSubtitle READ pageSubtitle WRITE setPageSubtitle NOTIFY pageSubtitleChanged)
    // Writing merges the parameter keys; the bag itself is never replaced.
    Q_PROPERTY(QVariantMap params READ params WRITE setParams NOTIFY paramsChanged)

public:
    explicit Node(QObject *parent = nullptr);
    // Copies the present values of init (see paramKeys() for the bag).
    // children and collection given as lists are taken by reference; given
    // as plain arrays they are wrapped, plain child records becoming nodes.
    explicit Node(const QVariantMap &init, QObject *parent = nullptr);

    // The parameter keys that setParams() merges, in merge order.
    static const QStringList &paramKeys();
    // Not missing, null, false, zero, not-a-number or an empty text.
    static bool isPresent(const QVariant &value);
    // The node a value holds, else nullptr.
    static Node *fromVariant(const QVariant &value);

    QString id() const { return m_id; }
    QString icon() const { return m_icon; }
    QString name() const { return m_name; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QDateTime date_written() const { return m_dateWritten; }
    QString abstract() const { return m_abstract; }
    QString byline() const { return m_byline; }
    QString content() const { return m_content; }
    QString resource() const { return m_resource; }
    QString image_normal_url() const { return m_imageNormalUrl; }
    QString url() const { return m_url; }
    QString url_share() const { return m_urlShare; }
    // The child records; nullptr until the first addChild.
    RowCollection *children() const { return m_children; }
    RowCollection *collection() const { return m_collection; }
    QString metaType() const { return m_metaType; }
    PageClass pageClass() const { return m_pageClass; }
    QString pageName() const { return m_pageName; }
    QString pageTitle() const;
    QString pageSubtitle() const { return m_pageSubtitle; }
    QVariantMap params() const { return m_params; }
    QVariant param(const QString &key) const { return m_params.value(key); }

    void setId(const QString &id);
    void setIcon(const QString &icon);
    void setName(const QString &name);
    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setDateWritten(const QDateTime &date);
    void setAbstract(const QString &abstract);
    void setByline(const QString &byline);
    void setContent(const QString &content);
    void setResource(const QString &resource);
    void setImageNormalUrl(const QString &url);
    void setUrl(const QString &url);
    void setUrlShare(const QString &url);
    void setCollection(RowCollection *collection);
    void setMetaType(const QString &metaType);
    void setPageClass(const PageClass &pageClass);
    // Looks the class up in the page-name table; an equal name changes nothing.
    void setPageName(const QString &pageName);
    void setPageTitle(const QString &pageTitle);
    void setPageSubtitle(const QString &pageSubtitle);
    // Merges the present values of the parameter keys; other keys of the bag
    // stay as they are.
    void setParams(const QVariantMap &record);
    // Writes one key straight into the bag, whatever the value.
    void setParam(const QString &key, const QVariant &value);

    // Appends child, giving it this record's icon when it has none.
    Q_INVOKABLE void addChild(Node *child);

    // A plain copy of every field and property: pageTitle and pageSubtitle as
    // their getters give them, children as copies in the same form, the
    // collection and the whole bag copied; the page class is left out.
    QVariantMap toRecord() const;

signals:
    void idChanged();
    void iconChanged();
    void nameChanged();
    void titleChanged();
    void subtitleChanged();
    void date_writtenChanged();
    void abstractChanged();
    void bylineChanged();
    void contentChanged();
    void resourceChanged();
    void image_normal_urlChanged();
    void urlChanged();
    void url_shareChanged();
    void childNodesChanged();
    void collectionChanged();
    void metaTypeChanged();
    void pageClassChanged();
    void pageNameChanged();
    void pageTitleChanged();
    void pageSubtitleChanged();
    void paramsChanged();

private:
    void setText(QString &field, const QString &value, void (Node::*changed)());
    void takeChildren(const QVariant &value);
    void takeCollection(const QVariant &value);

    QString m_id;
    QString m_icon;
    QString m_name;
    QString m_title;
    QString m_subtitle;
    QDateTime m_dateWritten;
    QString m_abstract;
    QString m_byline;
    QString m_content;
    QString m_resource;
    QString m_imageNormalUrl;
    QString m_url;
    QString m_urlShare;
    QPointer<RowCollection> m_children;
    QPointer<RowCollection> m_collection;
    QString m_metaType;
    PageClass m_pageClass;
    QString m_pageName;
    QString m_pageTitle;
    QString m_pageSubtitle;
    QVariantMap m_params;
};
