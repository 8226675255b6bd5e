#include "StoredPhotos.h"

#include "core/AppContext.h"
#include "database/Database.h"

#include "database/Sqlite.h"
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

namespace {

QString picturePath(const QString &dir, int n)
{
    return QDir(dir).filePath(QStringLiteral("photo-%1.jpg").arg(n, 4, 10, QLatin1Char('0')));
}

} // namespace

bool StoredPhotos::draw(const QString &path, int n, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // A sky over a field, in a hue of its own, with the number in the middle.
    const int hue = (n * 47) % 360;
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 90, 250));
    sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 160, 180));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 150, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(size.width() / 3, size.height()), size.width() / 2,
                        size.height() / 2);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 5);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n + 1));
    painter.end();
    return image.save(path, "JPG", 85);
}

int StoredPhotos::store(const QString &dir, const QString &pageId, int count, const QSize &size)
{
    SqliteStatement insert(AppContext::instance()->db()->conn());
    insert.prepare(QStringLiteral("INSERT INTO main.images (id, group_id, group_date_order_by, "
                                  "group_title, page_id, page_title, title, "
                                  "content, weight, sizes_display_url, sizes_original_url) VALUES "
                                  "(:id, :group_id, :group_date_order_by, "
                                  ":group_title, :page_id, :page_title, :title, :content, :weight, "
                                  ":sizes_display_url, :sizes_original_url)"));
    for (int n = 0; n < count; ++n) {
        const QString path = picturePath(dir, n);
        if (!draw(path, n, size))
            return -1;
        const QString url = QUrl::fromLocalFile(path).toString();
        // Ten photos a group, the first group newest.
        insert.bindValue(QStringLiteral(":id"), QStringLiteral("photo-%1").arg(n));
        insert.bindValue(QStringLiteral(":group_id"), QStringLiteral("group-%1").arg(n / 10));
        insert.bindValue(
            QStringLiteral(":group_date_order_by"),
            QStringLiteral("2025-%1-01 00:00:00").arg(12 - (n / 10) % 12, 2, 10, QLatin1Char('0')));
        insert.bindValue(QStringLiteral(":group_title"),
                         QStringLiteral("Group %1").arg(n / 10 + 1));
        insert.bindValue(QStringLiteral(":page_id"), pageId);
        insert.bindValue(QStringLiteral(":page_title"), QStringLiteral("Photos"));
        insert.bindValue(QStringLiteral(":title"), QStringLiteral("Photo %1").arg(n + 1));
        insert.bindValue(QStringLiteral(":content"),
                         QStringLiteral("<p>The caption of photo %1.</p>").arg(n + 1));
        insert.bindValue(QStringLiteral(":weight"), n % 10);
        insert.bindValue(QStringLiteral(":sizes_display_url"), url);
        insert.bindValue(QStringLiteral(":sizes_original_url"), url);
        if (!insert.exec())
            return -1;
    }
    return count;
}

bool StoredPhotos::drawStored(const QString &dir, const QSize &size)
{
    SqliteStatement rows(AppContext::instance()->db()->conn());
    if (!rows.exec(QStringLiteral("SELECT rowid FROM main.images ORDER BY rowid")))
        return false;
    QList<qlonglong> ids;
    while (rows.next())
        ids << rows.value(0).toLongLong();
    SqliteStatement update(AppContext::instance()->db()->conn());
    update.prepare(QStringLiteral(
        "UPDATE main.images SET sizes_display_url = :sizes_display_url WHERE rowid = :rowid"));
    for (int n = 0; n < ids.size(); ++n) {
        const QString path = picturePath(dir, 1000 + n);
        if (!draw(path, n, size))
            return false;
        update.bindValue(QStringLiteral(":sizes_display_url"),
                         QUrl::fromLocalFile(path).toString());
        update.bindValue(QStringLiteral(":rowid"), ids.at(n));
        if (!update.exec())
            return false;
    }
    return true;
}
