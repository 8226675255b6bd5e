#include "platform/DeviceFacts.h"

#include "Wendrel.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSysInfo>

DeviceFacts::Overrides &DeviceFacts::state()
{
    static Overrides overrides;
    return overrides;
}

static QScreen *primaryScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
}

int DeviceFacts::densityClassFor(qreal logicalDpi, qreal devicePixelRatio)
{
    // 96 logical dpi is Qt's unscaled desktop screen; scale it onto the mobile
    // 160 dpi baseline and bucket as mobile platforms do.
    const qreal dpi = 160.0 * devicePixelRatio * logicalDpi / 96.0;
    if (dpi <= 140)
        return 120;
    if (dpi <= 200)
        return 160;
    if (dpi <= 280)
        return 240;
    if (dpi <= 400)
        return 320;
    if (dpi <= 560)
        return 480;
    return 640;
}

int DeviceFacts::densityClass()
{
    if (state().densityClass)
        return *state().densityClass;
    const QScreen *screen = primaryScreen();
    return screen ? densityClassFor(screen->logicalDotsPerInch(), screen->devicePixelRatio()) : 160;
}

qreal DeviceFacts::screenDensity()
{
    if (state().screenDensity)
        return *state().screenDensity;
    const QScreen *screen = primaryScreen();
    return screen ? screen->physicalDotsPerInch() : 160.0;
}

QString DeviceFacts::runtimeVersion()
{
    if (state().runtimeVersion)
        return *state().runtimeVersion;
    const QString product = QSysInfo::productType();
    if (product == QLatin1String("android"))
        return QStringLiteral("and ") + QSysInfo::productVersion();
    if (product == QLatin1String("ios"))
        return QStringLiteral("ios ") + QSysInfo::productVersion();
    return QSysInfo::kernelType().left(3).toLower() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QString DeviceFacts::osDescription()
{
    return state().osDescription ? *state().osDescription : QSysInfo::prettyProductName();
}

bool DeviceFacts::isDebugRuntime()
{
    if (state().debugRuntime)
        return *state().debugRuntime;
#ifdef QT_DEBUG
    return true;
#else
    return false;
#endif
}

void DeviceFacts::setDensityClass(int densityClass)
{
    state().densityClass = densityClass;
}

void DeviceFacts::setScreenDensity(qreal dotsPerInch)
{
    state().screenDensity = dotsPerInch;
}

void DeviceFacts::setRuntimeVersion(const QString &description)
{
    state().runtimeVersion = description;
}

void DeviceFacts::setOsDescription(const QString &description)
{
    state().osDescription = description;
}

void DeviceFacts::setDebugRuntime(bool debug)
{
    state().debugRuntime = debug;
}

DeviceFacts::Overrides DeviceFacts::overrides()
{
    return state();
}

void DeviceFacts::setOverrides(const Overrides &overrides)
{
    state() = overrides;
}

namespace {

bool applyDpi(const QString &value)
{
    bool ok = false;
    const int dpi = value.toInt(&ok);
    if (!ok || dpi <= 0)
        return false;
    DeviceFacts::setDensityClass(dpi);
    return true;
}

bool applySize(const QString &value)
{
    const QStringList sides = value.split(QLatin1Char('x'));
    if (sides.size() != 2)
        return false;
    bool okWidth = false;
    bool okHeight = false;
    const int width = sides.at(0).toInt(&okWidth);
    const int height = sides.at(1).toInt(&okHeight);
    if (!okWidth || !okHeight || width <= 0 || height <= 0)
        return false;
    Wendrel::instance()->setWidth(width);
    Wendrel::instance()->setHeight(height);
    return true;
}

bool applyDebug(const QString &value)
{
    const QString flag = value.trimmed().toLower();
    if (flag == QLatin1String("1") || flag == QLatin1String("true") || flag == QLatin1String("yes"))
        DeviceFacts::setDebugRuntime(true);
    else if (flag == QLatin1String("0") || flag == QLatin1String("false") || flag == QLatin1String("no"))
        DeviceFacts::setDebugRuntime(false);
    else
        return false;
    return true;
}

// One settable fact: its environment variable, its option and how its value is used.
struct RunSetting
{
    const char *variable;
    const char *option;
    bool (*apply)(const QString &value);
};

const RunSetting runSettings[] = {
    {"WENDREL_DPI", "--dpi", applyDpi},
    {"WENDREL_SIZE", "--size", applySize},
    {"WENDREL_OS_VERSION", "--os-version",
     [](const QString &v) { DeviceFacts::setRuntimeVersion(v); return true; }},
    {"WENDREL_OS_DESCRIPTION", "--os-description",
     [](const QString &v) { DeviceFacts::setOsDescription(v); return true; }},
    {"WENDREL_DEBUG", nullptr, applyDebug},
};

QString unusable(const QString &name, const QString &value)
{
    return QStringLiteral("Ignoring %1: cannot use \"%2\"").arg(name, value);
}

} // namespace

QStringList DeviceFacts::applyRunSettings(const QProcessEnvironment &environment,
                                          const QStringList &arguments)
{
    QStringList problems;
    for (const RunSetting &setting : runSettings) {
        const QString name = QString::fromLatin1(setting.variable);
        if (environment.contains(name) && !setting.apply(environment.value(name)))
            problems << unusable(name, environment.value(name));
    }

    // The first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--debug")) {
            setDebugRuntime(true);
            continue;
        }
        if (argument == QLatin1String("--no-debug")) {
            setDebugRuntime(false);
            continue;
        }
        for (const RunSetting &setting : runSettings) {
            if (!setting.option)
                continue;
            const QString option = QString::fromLatin1(setting.option);
            QString value;
            if (argument.startsWith(option + QLatin1Char('='))) {
                value = argument.mid(option.size() + 1);
            } else if (argument == option) {
                if (i + 1 >= arguments.size()) {
                    problems << QStringLiteral("Ignoring %1: it needs a value").arg(option);
                    break;
                }
                value = arguments.at(++i);
            } else {
                continue;
            }
            if (!setting.apply(value))
                problems << unusable(option, value);
            break;
        }
    }
    return problems;
}
