#pragma once

#include "database/CorvaneDAO.h"

// The images placed on content pages (table images), one row per image,
// group and page, each in five renditions; synced from "image.cfc".
class ImageDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    static inline const QString LIST_BY_PAGE_MODE = QStringLiteral("listByPage");

    explicit ImageDAO(const QString &resource = QString(), QObject *parent = nullptr);

    // The page whose images the page mode finds and syncs.
    QString pageId() const { return m_pageId; }
    void setPageId(const QString &pageId) { m_pageId = pageId; }

    QVariantList find() override;
    void sync() override;
    // The list columns of the page's images, newest group first, at most limit() rows.
    QVariantList findByPageId();

    // The columns of the five renditions (original, thumb, context, display,
    // gallery) from a renditions record: id as is; height, width and size or
    // 0; url or null; all null for a rendition that is not there. Original
    // gives five values (with size), the others four.
    static QVariantList renditionValues(const QVariant &renditions);

protected:
    QVariantList columnValues(const QVariantMap &item) const override;
    void serviceRequestAll() override;
    void serviceRequestById() override;
    void serviceRequestByPageId();

private:
    QString m_pageId;
};
