#pragma once

#include "database/CorvaneDAO.h"

#include <vector>

// Base of the stores of what is placed on content pages (blocks, labels,
// images): one row per item, group and page, keyed by all three, and the
// record of an id is every placement of it. Each finds and syncs the whole
// table, the rows of one page (its page mode) or the record of id().
class PagePlacementDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    // The page whose rows the page mode finds and syncs.
    QString pageId() const { return m_pageId; }
    void setPageId(const QString &pageId) { m_pageId = pageId; }

    QVariantList find() override;
    void sync() override;
    // The page's rows in list order.
    QVariantList findByPageId();

    // group_id, group_date_order_by and page_id as is; group_name,
    // group_title, page_name and page_title or null: from the item's group
    // and page records.
    static std::vector<ColumnTable::Column> groupAndPageColumns();
    // The columns of the five renditions of a picture (original, thumb,
    // context, display, gallery), named column + rendition + "_" + field and
    // read from the renditions record at path: id as is; height, width and
    // (original alone) size, or 0; url or null; all null for a rendition
    // that is not there.
    static std::vector<ColumnTable::Column> renditionColumns(const QString &column,
                                                             const QString &path);

protected:
    explicit PagePlacementDAO(QObject *parent = nullptr);

    // Description, set by the subclass before constructPlacements(): the
    // text of its page mode, the select list of the page's rows and whether
    // they stop at limit(), and whether the page and record modes query and
    // send nothing while pageId or id is unset.
    QString pageMode;
    QString pageColumns;
    bool pageRowsLimited = false;
    bool needsSelector = true;

    // construct() with the key and the record queries of a placement table.
    void constructPlacements(const QString &resource);

    // Sends one request for this store's items: those of pageId, the record
    // of id, or all of them when both are empty.
    virtual void request(const QString &pageId, const QString &id, int page, int perPage) = 0;
    void serviceRequestAll() override;
    void serviceRequestById() override;
    void serviceRequestByPageId();

private:
    QString m_pageId;
};
