#include "views/ScreenStore.h"

#include "database/PostDAO.h"
#include "utils/Logging.h"

#include <QDebug>

#include <exception>

PostDAO *ScreenStore::open(const QString &resource, QObject *owner)
{
    try {
        return new PostDAO(resource, owner);
    } catch (const std::exception &e) {
        qCWarning(lcScreens).noquote() << QStringLiteral("The post store %1 cannot be used: %2")
                                              .arg(resource, QString::fromUtf8(e.what()));
        return nullptr;
    }
}
