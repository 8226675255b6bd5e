#pragma once

// Content-API answers as the benchmarks send them: posts of about 2 KB,
// pages of the site tree and gallery images, numbered so that each item is
// the same in every run.

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTime>

#include <iterator>

namespace bench {

constexpr int kTypes = 40; // 500 stored posts per type

inline const char *const kWords[] = {
    "valdren",  "council",  "students", "season",  "gallery", "morning",  "review",   "harbour",
    "library",  "festival", "science",  "weekend", "concert", "practice", "district", "report",
    "teachers", "families", "garden",   "project", "award",   "journey",  "evening",  "lecture"};

inline QString words(int seed, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += QLatin1Char(' ');
        text += QLatin1String(kWords[(seed * 7 + i * 13) % std::size(kWords)]);
    }
    return text;
}

inline QString guid(const char *group, int n)
{
    return QStringLiteral("0b8f4a10-1c2d-4e3f-%1-%2")
        .arg(QLatin1String(group))
        .arg(n, 12, 10, QLatin1Char('0'));
}

inline QString typeId(int n)
{
    return guid("8a01", n % kTypes);
}

inline QString date(int n)
{
    return QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC)
        .addSecs(n * 3600LL)
        .toString(Qt::ISODateWithMs);
}

// A post item as the content API sends it, about 2 KB of text.
inline QJsonObject postItem(int n)
{
    const QString id = guid("9b00", n);
    QString content;
    while (content.size() < 1200)
        content += QStringLiteral("<p>") + words(n + content.size(), 24) + QStringLiteral(".</p>");
    const QString written = date(n);
    const QString base = QStringLiteral("http://www.example.org/assets/posts/") + id;
    QJsonObject item{
        {"id", id},
        {"type", QJsonObject{{"id", typeId(n)}, {"name", "news"}, {"title", "News"}}},
        {"url", QStringLiteral("http://www.example.org/news/") + id},
        {"date_updated", written},
        {"date_written", written},
        {"date_display_from", written},
        {"date_written_is_all_day", false},
        {"name", QStringLiteral("post-%1").arg(n)},
        {"title", words(n, 6)},
        {"subtitle", words(n + 1, 8)},
        {"byline", QStringLiteral("By ") + words(n + 2, 2)},
        {"content", content},
        {"abstract", words(n + 3, 30)},
        {"files",
         QJsonArray{QJsonObject{
             {"name", "report"}, {"title", "Report"}, {"type", "pdf"}, {"url", base + ".pdf"}}}},
        {"youtubes", QJsonArray{}},
        {"image",
         QJsonObject{{"id", id + "-i"},
                     {"abstract", words(n + 4, 5)},
                     {"content", ""},
                     {"sizes", QJsonObject{{"normal", QJsonObject{{"id", id + "-n"},
                                                                  {"height", 400},
                                                                  {"width", 600},
                                                                  {"url", base + "_n.jpg"}}},
                                           {"thumb", QJsonObject{{"id", id + "-t"},
                                                                 {"height", 96},
                                                                 {"width", 96},
                                                                 {"url", base + "_t.jpg"}}}}}}},
    };
    if (n % 5 == 0)
        item.insert("date_is_featured", written);
    return item;
}

// A page of the site tree as the content API sends it: every tenth page a
// section, the others its children, some with a redirect.
inline QJsonObject pageItem(int n)
{
    const bool section = n % 10 == 0;
    const int parent = n - n % 10;
    const QString name =
        QStringLiteral("page-%1-").arg(n) + words(n, 2).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString path =
        section ? QStringLiteral("/") + name : QStringLiteral("/page-%1/").arg(parent) + name;
    QJsonObject item{
        {"id", guid("8a02", n)},
        {"type", QJsonObject{{"id", guid("8a0c", n % 3)},
                             {"name", n % 3 ? "content" : "gallery"},
                             {"title", n % 3 ? "Content Page" : "Gallery"}}},
        {"date_order_by", QDateTime(QDate(2023, 1, 1), QTime(0, 0), Qt::UTC)
                              .addSecs(n * 60LL)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {"name", name},
        {"title", words(n, 4)},
        {"display_in_menus", n % 7 ? 1 : 0},
        {"is_parent", section ? 1 : 0},
        {"is_child", section ? 0 : 1},
        {"is_leaf", section ? 0 : 1},
        {"child_count", section ? 9 : 0},
        {"steps", section ? 1 : 2},
        {"path", path},
        {"url", QStringLiteral("http://www.example.org") + path},
    };
    if (!section)
        item.insert("parent", QJsonObject{{"id", guid("8a02", parent)},
                                          {"name", QStringLiteral("page-%1").arg(parent)},
                                          {"title", words(parent, 4)}});
    if (n % 9 == 0)
        item.insert("redirect",
                    QJsonObject{{"id", guid("8a03", n)},
                                {"name", QStringLiteral("form-%1").arg(n)},
                                {"url", QStringLiteral("http://www.example.org/forms/%1").arg(n)}});
    return item;
}

inline QJsonObject rendition(const QString &base, const char *name, int height, int width)
{
    return QJsonObject{
        {"id", base + QLatin1Char('-') + QLatin1String(name)},
        {"height", height},
        {"width", width},
        {"url", base + QLatin1Char('_') + QLatin1String(name) + QStringLiteral(".jpg")}};
}

// An image placed in a gallery group of a page, in its five renditions.
inline QJsonObject imageItem(int n)
{
    const QString id = guid("8a09", n);
    const QString base = QStringLiteral("http://www.example.org/assets/galleries/") + id;
    QJsonObject original = rendition(base, "original", 2000, 3000);
    original.insert("size", 1999819 + n);
    return QJsonObject{
        {"id", id},
        {"group", QJsonObject{{"id", guid("8a06", n / 20)},
                              {"date_order_by", date(n / 20)},
                              {"name", QStringLiteral("group-%1").arg(n / 20)},
                              {"title", words(n / 20, 3)}}},
        {"page", QJsonObject{{"id", guid("8a02", n / 100)},
                             {"name", QStringLiteral("page-%1").arg(n / 100)},
                             {"title", words(n / 100, 4)}}},
        {"date_featured", QJsonValue::Null},
        {"date_updated", date(n)},
        {"filename", QStringLiteral("image-%1.jpg").arg(n)},
        {"title", words(n, 5)},
        {"content", QStringLiteral("<p>") + words(n + 1, 20) + QStringLiteral("</p>")},
        {"abstract", ""},
        {"weight", n % 20},
        {"sizes", QJsonObject{{"original", original},
                              {"thumb", rendition(base, "thumb", 150, 150)},
                              {"context", rendition(base, "context", 320, 480)},
                              {"display", rendition(base, "display", 640, 960)},
                              {"gallery", rendition(base, "gallery", 853, 1280)}}},
    };
}

} // namespace bench
