#include "models/Node.h"

#include "core/RowCollection.h"
#include "models/PageRegistry.h"
#include "utils/ValueUtil.h"

#include <QJSValue>
#include <QtMath>

namespace {

// Equal only when both are none or both hold the same text, so an empty
// text can replace none.
bool sameText(const QString &a, const QString &b)
{
    return a.isNull() == b.isNull() && a == b;
}

QVariant unwrapScript(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

bool holdsNothing(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

// A text that is set, even when the value gives an empty one.
QString settledText(const QVariant &value)
{
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

// A copy that holds no objects and only what a data stream can write back.
QVariant plainCopy(const QVariant &given)
{
    QVariant value = unwrapScript(given);
    if (!value.isValid())
        return value;
    if (value.metaType().flags() & QMetaType::PointerToQObject) {
        QObject *object = value.value<QObject *>();
        if (const Node *node = qobject_cast<const Node *>(object))
            return node->toRecord();
        if (const auto *list = qobject_cast<const RowCollection *>(object))
            return plainCopy(list->rows());
        return QVariant();
    }
    switch (value.typeId()) {
    case QMetaType::QVariantList: {
        QVariantList copy;
        for (const QVariant &item : value.toList())
            copy.append(plainCopy(item));
        return copy;
    }
    case QMetaType::QVariantMap: {
        QVariantMap copy;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            copy.insert(it.key(), plainCopy(it.value()));
        return copy;
    }
    case QMetaType::QVariantHash: {
        QVariantHash copy;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            copy.insert(it.key(), plainCopy(it.value()));
        return copy;
    }
    default:
        return value.metaType().hasRegisteredDataStreamOperators() ? value : QVariant();
    }
}

QVariant plainList(const RowCollection *list)
{
    return list ? plainCopy(list->rows()) : QVariant();
}

} // namespace

Node::Node(QObject *parent) : QObject(parent) { }

Node::Node(const QVariantMap &init, QObject *parent) : QObject(parent)
{
    const auto present = [&init](const char *key, auto &&apply) {
        const QVariant value = unwrapScript(init.value(QLatin1String(key)));
        if (isPresent(value))
            apply(value);
    };
    present("id", [this](const QVariant &v) { setId(v.toString()); });
    present("icon", [this](const QVariant &v) { setIcon(v.toString()); });
    present("name", [this](const QVariant &v) { setName(v.toString()); });
    present("title", [this](const QVariant &v) { setTitle(v.toString()); });
    present("subtitle", [this](const QVariant &v) { setSubtitle(v.toString()); });
    present("date_written", [this](const QVariant &v) { setDateWritten(v.toDateTime()); });
    present("abstract", [this](const QVariant &v) { setAbstract(v.toString()); });
    present("byline", [this](const QVariant &v) { setByline(v.toString()); });
    present("content", [this](const QVariant &v) { setContent(v.toString()); });
    present("resource", [this](const QVariant &v) { setResource(v.toString()); });
    present("image_normal_url", [this](const QVariant &v) { setImageNormalUrl(v.toString()); });
    present("url", [this](const QVariant &v) { setUrl(v.toString()); });
    present("url_share", [this](const QVariant &v) { setUrlShare(v.toString()); });
    present("children", [this](const QVariant &v) { takeChildren(v); });
    present("collection", [this](const QVariant &v) { takeCollection(v); });
    present("metaType", [this](const QVariant &v) { setMetaType(v.toString()); });
    present("pageName", [this](const QVariant &v) { setPageName(v.toString()); });
    present("pageClass", [this](const QVariant &v) {
        if (v.metaType() == QMetaType::fromType<PageClass>())
            setPageClass(v.value<PageClass>());
    });

    // An empty page title is kept: it leaves the action-bar title empty.
    const QVariant pageTitle = unwrapScript(init.value(QStringLiteral("pageTitle")));
    if (!holdsNothing(pageTitle))
        setPageTitle(settledText(pageTitle));
    const QVariant pageSubtitle = unwrapScript(init.value(QStringLiteral("pageSubtitle")));
    if (!holdsNothing(pageSubtitle))
        setPageSubtitle(settledText(pageSubtitle));

    setParams(init);
}

const QStringList &Node::paramKeys()
{
    static const QStringList keys = {
        QStringLiteral("feature"),
        QStringLiteral("featuredFeature"),
        QStringLiteral("featuredTypeId"),
        QStringLiteral("pageId"),
        QStringLiteral("parentId"),
        QStringLiteral("playlistId"),
        QStringLiteral("labelId"),
        QStringLiteral("typeId"),
        QStringLiteral("dao"),
        QStringLiteral("displayMeta"),
        QStringLiteral("filename"),
        QStringLiteral("includeSelf"),
        QStringLiteral("uploads"),
        QStringLiteral("apiKey"),
        QStringLiteral("screenName"),
        QStringLiteral("userId"),
        QStringLiteral("userName"),
        QStringLiteral("profile_image_normal_url"),
    };
    return keys;
}

bool Node::isPresent(const QVariant &given)
{
    const QVariant value = unwrapScript(given);
    if (value.metaType() == QMetaType::fromType<PageClass>())
        return !value.value<PageClass>().isNull();
    return ValueUtil::isPresent(value);
}

Node *Node::fromVariant(const QVariant &value)
{
    if (!(value.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<Node *>(value.value<QObject *>());
}

QString Node::pageTitle() const
{
    if (!m_pageTitle.isNull())
        return m_pageTitle;
    if (!m_title.isEmpty())
        return m_title;
    return QString();
}

void Node::setText(QString &field, const QString &value, void (Node::*changed)())
{
    if (sameText(field, value))
        return;
    field = value;
    emit(this->*changed)();
}

void Node::setId(const QString &id)
{
    setText(m_id, id, &Node::idChanged);
}
void Node::setIcon(const QString &icon)
{
    setText(m_icon, icon, &Node::iconChanged);
}
void Node::setName(const QString &name)
{
    setText(m_name, name, &Node::nameChanged);
}
void Node::setSubtitle(const QString &subtitle)
{
    setText(m_subtitle, subtitle, &Node::subtitleChanged);
}
void Node::setAbstract(const QString &abstract)
{
    setText(m_abstract, abstract, &Node::abstractChanged);
}
void Node::setByline(const QString &byline)
{
    setText(m_byline, byline, &Node::bylineChanged);
}
void Node::setContent(const QString &content)
{
    setText(m_content, content, &Node::contentChanged);
}
void Node::setResource(const QString &resource)
{
    setText(m_resource, resource, &Node::resourceChanged);
}
void Node::setImageNormalUrl(const QString &url)
{
    setText(m_imageNormalUrl, url, &Node::image_normal_urlChanged);
}
void Node::setUrl(const QString &url)
{
    setText(m_url, url, &Node::urlChanged);
}
void Node::setUrlShare(const QString &url)
{
    setText(m_urlShare, url, &Node::url_shareChanged);
}
void Node::setMetaType(const QString &metaType)
{
    setText(m_metaType, metaType, &Node::metaTypeChanged);
}
void Node::setPageTitle(const QString &pageTitle)
{
    setText(m_pageTitle, pageTitle, &Node::pageTitleChanged);
}

void Node::setTitle(const QString &title)
{
    const QString before = pageTitle();
    setText(m_title, title, &Node::titleChanged);
    if (!sameText(before, pageTitle()))
        emit pageTitleChanged();
}

void Node::setDateWritten(const QDateTime &date)
{
    if (m_dateWritten == date && m_dateWritten.isValid() == date.isValid())
        return;
    m_dateWritten = date;
    emit date_writtenChanged();
}

void Node::setCollection(RowCollection *collection)
{
    if (m_collection == collection)
        return;
    m_collection = collection;
    emit collectionChanged();
}

void Node::setPageClass(const PageClass &pageClass)
{
    if (m_pageClass == pageClass)
        return;
    m_pageClass = pageClass;
    emit pageClassChanged();
}

void Node::setPageName(const QString &pageName)
{
    if (sameText(m_pageName, pageName))
        return;
    m_pageName = pageName;
    emit pageNameChanged();
    setPageClass(PageRegistry::findPageClass(pageName));
}

void Node::setPageSubtitle(const QString &pageSubtitle)
{
    setText(m_pageSubtitle, pageSubtitle, &Node::pageSubtitleChanged);
}

void Node::setParams(const QVariantMap &record)
{
    bool changed = false;
    for (const QString &key : paramKeys()) {
        const QVariant value = unwrapScript(record.value(key));
        if (!isPresent(value))
            continue;
        m_params.insert(key, value);
        changed = true;
    }
    if (changed)
        emit paramsChanged();
}

void Node::setParam(const QString &key, const QVariant &value)
{
    m_params.insert(key, unwrapScript(value));
    emit paramsChanged();
}

void Node::addChild(Node *child)
{
    if (!child)
        return;
    if (!m_children) {
        m_children = new RowCollection(this);
        emit childNodesChanged();
    }
    if (!isPresent(child->icon()))
        child->setIcon(m_icon);
    if (!child->parent())
        child->setParent(this);
    m_children->append(QVariant::fromValue(child));
}

void Node::takeChildren(const QVariant &value)
{
    if (auto *list = qobject_cast<RowCollection *>(value.value<QObject *>())) {
        m_children = list;
        emit childNodesChanged();
        return;
    }
    if (value.typeId() != QMetaType::QVariantList)
        return;
    // Plain child records (a stored copy of a menu record) come back as nodes.
    QVariantList nodes;
    for (const QVariant &item : value.toList()) {
        const QVariant plain = unwrapScript(item);
        if (Node *node = fromVariant(plain))
            nodes.append(QVariant::fromValue(node));
        else if (plain.typeId() == QMetaType::QVariantMap)
            nodes.append(QVariant::fromValue(new Node(plain.toMap(), this)));
        else
            nodes.append(plain);
    }
    m_children = new RowCollection(nodes, this);
    emit childNodesChanged();
}

void Node::takeCollection(const QVariant &value)
{
    if (auto *list = qobject_cast<RowCollection *>(value.value<QObject *>())) {
        setCollection(list);
        return;
    }
    if (value.typeId() == QMetaType::QVariantList)
        setCollection(new RowCollection(value.toList(), this));
}

QVariantMap Node::toRecord() const
{
    QVariantMap record;
    record.insert(QStringLiteral("id"), m_id);
    record.insert(QStringLiteral("icon"), m_icon);
    record.insert(QStringLiteral("name"), m_name);
    record.insert(QStringLiteral("title"), m_title);
    record.insert(QStringLiteral("subtitle"), m_subtitle);
    record.insert(QStringLiteral("date_written"), m_dateWritten);
    record.insert(QStringLiteral("abstract"), m_abstract);
    record.insert(QStringLiteral("byline"), m_byline);
    record.insert(QStringLiteral("content"), m_content);
    record.insert(QStringLiteral("resource"), m_resource);
    record.insert(QStringLiteral("image_normal_url"), m_imageNormalUrl);
    record.insert(QStringLiteral("url"), m_url);
    record.insert(QStringLiteral("url_share"), m_urlShare);
    record.insert(QStringLiteral("children"), plainList(m_children));
    record.insert(QStringLiteral("collection"), plainList(m_collection));
    record.insert(QStringLiteral("metaType"), m_metaType);
    record.insert(QStringLiteral("pageName"), m_pageName);
    record.insert(QStringLiteral("pageTitle"), pageTitle());
    record.insert(QStringLiteral("pageSubtitle"), m_pageSubtitle);
    record.insert(QStringLiteral("params"), plainCopy(m_params));
    return record;
}
