#pragma once

#include "database/BaseDAO.h"

class CorvaneService;

// Base of the page, page post type, teacher, type, block, label and image
// stores: each is filled from one endpoint of the content API and stores an
// item by mapping it onto its columns. This owns the client and listens to
// it; the base binds the mapped values by column.
class CorvaneDAO : public BaseDAO
{
    Q_OBJECT

public:
    // Keys of several columns (placements, page post types) compare with IS:
    // a part that comes from a missing nested record is null, and = would
    // never find that row again, so every sync would add it anew.
    QString pkColumnsAsParamPair() const override;
    // Only the item's own id: the nested ids of a composite key may be null.
    qsizetype requiredKeyColumns() const override;

protected:
    explicit CorvaneDAO(QObject *parent = nullptr);

    // The item's values, one per column, in column order: by default as the
    // store's column table reads them.
    virtual QVariantList columnValues(const QVariantMap &item) const;

    CorvaneService *service() const { return m_service; }

private:
    CorvaneService *m_service = nullptr;
};
