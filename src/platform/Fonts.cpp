#include "platform/Fonts.h"

#include "utils/Logging.h"

#include <QFontDatabase>
#include <QQmlEngine>

namespace {

struct Registry
{
    bool done = false;
    bool complete = false;
    QStringList families;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

Fonts::Fonts(QObject *parent) : QObject(parent) { }

Fonts *Fonts::instance()
{
    static Fonts *fonts = new Fonts;
    return fonts;
}

Fonts *Fonts::create(QQmlEngine *, QJSEngine *)
{
    registerAll();
    Fonts *fonts = instance();
    QQmlEngine::setObjectOwnership(fonts, QQmlEngine::CppOwnership);
    return fonts;
}

bool Fonts::registerAll()
{
    Registry &r = registry();
    if (r.done)
        return r.complete;
    r.done = true;
    r.complete = true;
    for (const QString &file : FILES) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            qCWarning(lcPlatform).noquote() << "Fonts: cannot load" << file;
            r.complete = false;
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!r.families.contains(family))
                r.families << family;
        }
    }
    return r.complete;
}

QStringList Fonts::families()
{
    registerAll();
    return registry().families;
}

QString Fonts::family(const QString &name, int weight)
{
    QString base = name.toLower();
    if (!base.isEmpty())
        base[0] = base[0].toUpper();
    QString wanted = weight < 600 ? base + QStringLiteral(" Medium") : base;
    const QStringList known = families();
    if (known.contains(wanted))
        return wanted;
    return known.contains(base) ? base : wanted;
}
