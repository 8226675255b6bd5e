#include "views/ScreenStore.h"

#include "utils/Logging.h"

#include <QDebug>
#include <QObject>

#include <exception>

void ScreenStore::attempt(const QObject *screen, const char *store, const QString &resource,
                          const std::function<void()> &make)
{
    try {
        make();
    } catch (const std::exception &e) {
        const QString over = resource.isEmpty() ? QString() : QStringLiteral(" of ") + resource;
        qCWarning(lcScreens).noquote()
            << QStringLiteral("%1: its store %2%3 cannot be used: %4")
                   .arg(QString::fromLatin1(screen->metaObject()->className()),
                        QString::fromLatin1(store), over, QString::fromUtf8(e.what()));
    }
}
