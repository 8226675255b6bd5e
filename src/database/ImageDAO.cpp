#include "ImageDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInc = QStringLiteral("abstract,content");

const ColumnTable &imageColumns()
{
    using Rule = ColumnTable::Rule;
    using Cut = ColumnTable::Cut;
    static const ColumnTable table(ColumnTable::joined({
        {{u"id"_s, {{u"id"_s}}}},
        PagePlacementDAO::groupAndPageColumns(),
        {
            {u"date_featured"_s, {{u"date_featured"_s, Rule::Present}}},
            {u"date_updated"_s, {{u"date_updated"_s, Rule::Present}}},
            {u"filename"_s, {{u"filename"_s, Rule::Present}}},
            {u"title"_s, {{u"title"_s, Rule::Present}}, Cut::Line},
            // A photo's caption.
            {u"content"_s, {{u"content"_s, Rule::Present}}, Cut::Summary},
            {u"abstract"_s, {{u"abstract"_s, Rule::Present}}, Cut::Summary},
            {u"weight"_s, {{u"weight"_s, Rule::PresentOrZero}}},
        },
        PagePlacementDAO::renditionColumns(u"sizes_"_s, u"sizes."_s),
    }));
    return table;
}

} // namespace

ImageDAO::ImageDAO(const QString &resource, QObject *parent) : PagePlacementDAO(parent)
{
    tableName = QStringLiteral("images");
    columnTable = &imageColumns();
    columns = columnTable->columnList();
    columnsList = QStringLiteral(
        "id, group_id, group_date_order_by, group_title, page_id, page_title, title, content, "
        "weight, sizes_display_url as image_normal_url, sizes_original_url as url");
    orderBy = QStringLiteral("group_date_order_by DESC, weight ASC");
    pageMode = LIST_BY_PAGE_MODE;
    // The list columns of the page's images, at most limit() rows.
    pageColumns = columnsList;
    pageRowsLimited = true;
    needsSelector = false;

    createEvent = DAOEvent::IMAGE_CREATE;
    updateEvent = DAOEvent::IMAGE_UPDATE;
    deleteEvent = DAOEvent::IMAGES_DELETE;
    processCompleteEvent = DAOEvent::IMAGES_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::IMAGES_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::IMAGES_RESULT;

    constructPlacements(resource);
}

void ImageDAO::request(const QString &pageId, const QString &id, int page, int perPage)
{
    service()->getImages(pageId, id, {}, kInc, page, perPage);
}
