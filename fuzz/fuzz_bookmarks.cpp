// Any bytes as the bookmarks file: the store starts (with the records or
// empty), and an unreadable file is kept aside, never lost.
#include "TestStorage.h"

#include "core/RowCollection.h"
#include "daos/BookmarkDAO.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_bookmarks";
    static char *argv[] = {name, nullptr};
    // Made once and kept to the end: destroyed at exit it would outlive
    // the globals of the libraries it cleans up after.
    static const auto *app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    static TestStorage &storage = *new TestStorage;

    const QString path = storage.storagePath(BookmarkDAO::FILE_NAME);
    const QString aside = path + BookmarkDAO::UNREADABLE_SUFFIX;
    QFile::remove(aside);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    BookmarkDAO store;
    const qsizetype count = store.findAll()->count();
    // Either the file was read, or it went aside whole.
    if (QFileInfo::exists(path) == QFileInfo::exists(aside))
        abort();
    if (QFileInfo::exists(aside) && (count != 0 || QFileInfo(aside).size() != qint64(size)))
        abort();
    for (const QVariant &record : store.findAll()->rows()) {
        if (record.typeId() != QMetaType::QVariantMap)
            abort();
    }
    QFile::remove(path);
    return 0;
}
