#pragma once

#include "database/BaseDAO.h"

class FlickrService;

// One Flickr user's public photos (table flickr_photos), synced through the
// Flickr REST API. The API key and the user id are selectors the screen sets;
// without both a sync sends nothing.
class FlickrDAO : public BaseDAO
{
    Q_OBJECT

public:
    explicit FlickrDAO(const QString &resource = QString(), QObject *parent = nullptr);

    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &apiKey) { m_apiKey = apiKey; }
    QString userId() const { return m_userId; }
    void setUserId(const QString &userId) { m_userId = userId; }

    // List mode: every photo, newest taken first, at most limit(). Record
    // mode: the photo of id(), or nothing without an id.
    QVariantList find() override;
    // List mode asks for page syncPage() of syncCount() photos; record mode
    // sends nothing.
    void sync() override;

    // The column values of a Flickr photo object, in column order. An item
    // without an id is no photo: it is skipped, not stored.
    static QVariantList columnValues(const QVariantMap &item);
    // The photo's web page on the "flickrWebHost".
    static QString photoPageUrl(const QVariant &owner, const QVariant &id);

protected:
    void serviceRequestAll() override;
    void serviceRequestById() override;

private:
    QString m_apiKey;
    QString m_userId;
    FlickrService *m_service = nullptr;
};
