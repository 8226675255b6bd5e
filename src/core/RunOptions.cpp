/*
 * Turns the environment and the command line into one set of run settings. fromCommandLine()
 * collects the raw arguments and read() does the work: environment variables are applied first,
 * then options write to the same fields and so win. An unusable variable leaves a warning and the
 * run goes on, while an unusable option makes the outcome an error with a printable message.
 * Nothing reaches DeviceFacts until applyFacts() is called, which has to happen before the facts
 * are first read and kept elsewhere.
 */
#include "core/RunOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>
#include <iterator>

namespace {

const char *const DPI_VARIABLE = "WENDREL_DPI";
const char *const SIZE_VARIABLE = "WENDREL_SIZE";
const char *const OS_VERSION_VARIABLE = "WENDREL_OS_VERSION";
const char *const OS_DESCRIPTION_VARIABLE = "WENDREL_OS_DESCRIPTION";
const char *const DEBUG_VARIABLE = "WENDREL_DEBUG";

// The command-line options QGuiApplication and its X11 platform take, with
// whether the next argument is the option's value. Each may be written with
// one dash or two.
struct QtOption
{
    const char *name;
    bool takesValue;
};
// Names are listed without dashes, since withoutQtOptions() strips one or two before comparing. A
// wrong takesValue would either leave the option's value behind as a stray argument or swallow the
// argument after it.
const QtOption QT_OPTIONS[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"reverse", false},
};

// Qt takes its options out of the command line before anything reads it.
QStringList withoutQtOptions(const QStringList &arguments)
{
    // For example, "wendrel -platform offscreen --dpi 240" becomes "wendrel --dpi 240". Without
    // this step the parser would reject Qt's options as unknown.
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The program name is kept whatever it looks like, because the parser skips the first
        // argument.
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // This option carries its value after the equals sign, so no further argument is skipped.
        if (name.startsWith(QLatin1String("qmljsdebugger=")))
            continue;
        const auto qt =
            std::find_if(std::begin(QT_OPTIONS), std::end(QT_OPTIONS), [&](const QtOption &option) {
                return name == QLatin1String(option.name);
            });
        if (qt == std::end(QT_OPTIONS))
            kept << argument;
        else if (qt->takesValue)
            ++i;
    }
    return kept;
}

} // namespace

// Any whole number above zero passes, not only the classes DeviceFacts derives itself: "200" gives
// 200. Text such as "240dpi" or a number too large for int gives nothing.
std::optional<int> RunOptions::densityClassFrom(const QString &text)
{
    bool ok = false;
    const int dpi = text.toInt(&ok);
    if (!ok || dpi <= 0)
        return std::nullopt;
    return dpi;
}

std::optional<QSize> RunOptions::sizeFrom(const QString &text)
{
    const QStringList sides = text.split(QLatin1Char('x'));
    // "480x800" gives two sides. "480" gives one, "480x800x2" gives three, and "480X800" stays
    // whole because the split is case-sensitive; these are refused.
    if (sides.size() != 2)
        return std::nullopt;
    bool okWidth = false;
    bool okHeight = false;
    const int width = sides.at(0).toInt(&okWidth);
    const int height = sides.at(1).toInt(&okHeight);
    if (!okWidth || !okHeight || width <= 0 || height <= 0)
        return std::nullopt;
    return QSize(width, height);
}

// Blanks around the word and its case do not matter, so " Yes " is true. Other words, "on" among
// them, give nothing rather than false, which lets the caller tell a bad value from a negative
// one.
std::optional<bool> RunOptions::flagFrom(const QString &text)
{
    const QString flag = text.trimmed().toLower();
    if (flag == QLatin1String("1") || flag == QLatin1String("true") || flag == QLatin1String("yes"))
        return true;
    if (flag == QLatin1String("0") || flag == QLatin1String("false") || flag == QLatin1String("no"))
        return false;
    return std::nullopt;
}

RunOptions RunOptions::read(const QStringList &arguments, const QProcessEnvironment &environment)
{
    RunOptions run;

    // Applies one variable through a rule that returns an optional. A variable that is not set
    // leaves the field untouched; a refused value does the same but adds a warning.
    auto fromEnvironment = [&](const char *variable, auto rule, auto &into) {
        const QString name = QString::fromLatin1(variable);
        if (!environment.contains(name))
            return;
        const QString text = environment.value(name);
        if (const auto value = rule(text))
            into = *value;
        else
            run.m_warnings << QStringLiteral("Ignoring %1: cannot use \"%2\"").arg(name, text);
    };
    // Wraps free text in an optional, so it fits the same helper and is never refused.
    auto anyText = [](const QString &text) { return std::optional<QString>(text); };
    fromEnvironment(DPI_VARIABLE, densityClassFrom, run.m_facts.densityClass);
    fromEnvironment(SIZE_VARIABLE, sizeFrom, run.m_size);
    fromEnvironment(OS_VERSION_VARIABLE, anyText, run.m_facts.runtimeVersion);
    fromEnvironment(OS_DESCRIPTION_VARIABLE, anyText, run.m_facts.osDescription);
    fromEnvironment(DEBUG_VARIABLE, flagFrom, run.m_facts.debugRuntime);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Wendrel, the offline-first content reader. A desktop run can take the "
                       "facts of another device; each option also has an environment "
                       "variable, which the option overrides."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption dpi(
        QStringLiteral("dpi"),
        QStringLiteral("Screen density class in dots per inch, such as 160, 240 or 320 (%1).")
            .arg(QLatin1String(DPI_VARIABLE)),
        QStringLiteral("dpi"));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("Window size in pixels, WIDTHxHEIGHT, such as 480x800 (%1).")
            .arg(QLatin1String(SIZE_VARIABLE)),
        QStringLiteral("WxH"));
    const QCommandLineOption osVersion(
        QStringLiteral("os-version"),
        QStringLiteral("Runtime version: platform code and version, such as \"and 13\" (%1).")
            .arg(QLatin1String(OS_VERSION_VARIABLE)),
        QStringLiteral("text"));
    const QCommandLineOption osDescription(
        QStringLiteral("os-description"),
        QStringLiteral("Operating system, such as \"iPhone OS 16.2\" (%1).")
            .arg(QLatin1String(OS_DESCRIPTION_VARIABLE)),
        QStringLiteral("text"));
    const QCommandLineOption debug(
        QStringLiteral("debug"),
        QStringLiteral("Run as on a debugging runtime (%1=1).").arg(QLatin1String(DEBUG_VARIABLE)));
    const QCommandLineOption noDebug(
        QStringLiteral("no-debug"),
        QStringLiteral("Run as on a release runtime (%1=0).").arg(QLatin1String(DEBUG_VARIABLE)));
    parser.addOptions({dpi, size, osVersion, osDescription, debug, noDebug});

    // Messages name the program by its file name, without the directory it was started from.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("wendrel") : QFileInfo(arguments.first()).fileName();
    QStringList errors;
    // parse() reports failure through its result, where process() would print and end the program,
    // so the caller decides what to do. After a failure no option is read, and the parser's text
    // is the one error.
    if (!parser.parse(withoutQtOptions(arguments))) {
        errors << parser.errorText();
    } else if (parser.isSet(help) || parser.optionNames().contains(QStringLiteral("help-all"))) {
        run.m_outcome = Outcome::Help;
        // Without an application object the parser cannot name the program.
        const QString help = parser.helpText();
        // The parser's first line is replaced by one with the program's name; the rest, from its
        // line break on, is kept.
        run.m_message = QStringLiteral("Usage: %1 [options]").arg(program)
                        + help.mid(help.indexOf(QLatin1Char('\n')));
        return run;
    } else {
        // Errors are gathered rather than stopping at the first, so one run reports every stray
        // argument and refused value.
        for (const QString &stray : parser.positionalArguments())
            errors << QStringLiteral("Unexpected argument '%1'.").arg(stray);

        // The counterpart of fromEnvironment, with refusals recorded as errors. When an option is
        // given more than once, value() returns the last one: "--dpi 160 --dpi 240" gives 240.
        auto fromOption = [&](const QCommandLineOption &option, auto rule, auto &into,
                              const char *what) {
            if (!parser.isSet(option))
                return;
            const QString text = parser.value(option);
            if (const auto value = rule(text))
                into = *value;
            else
                errors << QStringLiteral("--%1: \"%2\" is not %3.")
                              .arg(option.names().constFirst(), text, QLatin1String(what));
        };
        fromOption(dpi, densityClassFrom, run.m_facts.densityClass,
                   "a density (a whole number above 0, such as 160)");
        fromOption(size, sizeFrom, run.m_size, "a size (WIDTHxHEIGHT in pixels, such as 480x800)");
        // The two texts need no rule and replace what the environment gave.
        if (parser.isSet(osVersion))
            run.m_facts.runtimeVersion = parser.value(osVersion);
        if (parser.isSet(osDescription))
            run.m_facts.osDescription = parser.value(osDescription);
        // With exactly one of the pair given, isSet(debug) is itself the answer: true for --debug,
        // false for --no-debug. With neither, the value from the environment stays.
        if (parser.isSet(debug) && parser.isSet(noDebug))
            errors << QStringLiteral("--debug and --no-debug cannot both be given.");
        else if (parser.isSet(debug) || parser.isSet(noDebug))
            run.m_facts.debugRuntime = parser.isSet(debug);
    }

    if (!errors.isEmpty()) {
        run.m_outcome = Outcome::Error;
        // The separator repeats the program name, so two errors print as "wendrel: first" and
        // "wendrel: second" on lines of their own. Passing both texts to one arg() call keeps a
        // "%1" typed by the user from being replaced.
        run.m_message = QStringLiteral("%1: %2\nRun '%1 --help' for the options.")
                            .arg(program, errors.join(QStringLiteral("\n%1: ").arg(program)));
    }
    return run;
}

RunOptions RunOptions::fromCommandLine(int argc, const char *const *argv)
{
    QStringList arguments;
    // The arguments arrive in the system's 8-bit encoding and are converted before parsing.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return read(arguments, QProcessEnvironment::systemEnvironment());
}

// Hands on only the facts that were set; the others keep coming from the platform or from an
// earlier override. The window size is not a device fact and is not applied here.
void RunOptions::applyFacts() const
{
    if (m_facts.densityClass)
        DeviceFacts::setDensityClass(*m_facts.densityClass);
    if (m_facts.screenDensity)
        DeviceFacts::setScreenDensity(*m_facts.screenDensity);
    if (m_facts.runtimeVersion)
        DeviceFacts::setRuntimeVersion(*m_facts.runtimeVersion);
    if (m_facts.osDescription)
        DeviceFacts::setOsDescription(*m_facts.osDescription);
    if (m_facts.debugRuntime)
        DeviceFacts::setDebugRuntime(*m_facts.debugRuntime);
}
