#pragma once

#include "database/BaseDAO.h"

class CorvaneService;

// The organisation's posts (table posts) with their feature and label
// affiliations (posts_and_features, posts_and_labels), synced from the
// content API's "post.cfc".
class PostDAO : public BaseDAO
{
    Q_OBJECT

public:
    static inline const QString LIST_BY_FEATURE_MODE = QStringLiteral("listByFeature");
    static inline const QString LIST_BY_LABEL_MODE = QStringLiteral("listByLabel");
    static inline const QString LIST_BY_TYPE_MODE = QStringLiteral("listByType");
    static inline const QString LIST_FEATURED_MODE = QStringLiteral("listFeatured");
    static inline const QString LIST_FEATURED_BY_TYPE_MODE = QStringLiteral("listFeaturedByType");

    explicit PostDAO(const QString &resource = QString(), QObject *parent = nullptr);

    // Selectors: one value or a comma-separated list.
    QString feature() const { return m_feature; }
    void setFeature(const QString &feature) { m_feature = feature; }
    QString labelId() const { return m_labelId; }
    void setLabelId(const QString &labelId) { m_labelId = labelId; }
    QString typeId() const { return m_typeId; }
    void setTypeId(const QString &typeId) { m_typeId = typeId; }

    QVariantList find() override;
    void sync() override;

    QVariantList findByFeature();
    QVariantList findByLabelId();
    QVariantList findByTypeId();
    QVariantList findFeatured();
    QVariantList findFeaturedByTypeId();

    bool compare(const QVariantMap &item, const QVariantMap &row) override;
    DAOResult processItem(const QVariantMap &item) override;

    // The column values of a content-API post item, in column order.
    static QVariantList columnValues(const QVariantMap &item);
    // The eleven columns of an item's picture from its image record and the
    // record's normal and thumb sizes, each present or null, the image's
    // texts cut as summaries (the teacher
    // store's portrait too); image_normal_url tries normalUrlFallbacks after
    // the picture's own.
    static std::vector<ColumnTable::Column> imageColumns(
        const QList<ColumnTable::Source> &normalUrlFallbacks = {});

protected:
    bool storesPlainRows() const override;
    void serviceRequestAll() override;
    void serviceRequestById() override;
    void serviceRequestByFeature();
    void serviceRequestByLabelId();
    void serviceRequestByTypeId();
    void serviceRequestFeatured();
    void serviceRequestFeaturedByTypeId();

private:
    // "abstract,byline,content" when syncContent is set, else "abstract".
    QString incByContent() const;
    // The posts whose condition column holds one of the selector's values,
    // at most limit() in order, each value's rows read in order from an
    // index: of the posts, or of the table from (its post_rowid column
    // naming the post).
    QVariantList findIn(const QString &condition, const QString &name, const QString &selector,
                        const QString &order, const QString &from = QString());
    DAOResult featureAffiliationWrite(const QVariantMap &item);

    QString m_feature;
    QString m_labelId;
    QString m_typeId;
    CorvaneService *m_service = nullptr;
};
