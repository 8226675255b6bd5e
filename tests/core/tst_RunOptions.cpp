/*
 * Checks how command line and environment become run options, first inside the test process and
 * then by starting the real program. Options win over environment variables; a bad variable only
 * gives a warning, while a bad option ends in an error. Values that were asked for reach
 * DeviceFacts through applyFacts(), and the rest must stay untouched. The last test looks at exit
 * codes and output streams, which RunOptions alone cannot show.
 */
#include "ReaderProgram.h"
#include "TestDevice.h"
#include "core/DeviceFacts.h"
#include "core/RunOptions.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// Splits each entry at its first '=' only, so a value may contain further ones: "A=b=c" gives the
// name A and the value "b=c".
QProcessEnvironment environmentOf(const QStringList &entries)
{
    QProcessEnvironment env;
    for (const QString &entry : entries)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    return env;
}

// Puts a program name in front, as in a real argument list. The environment holds just the given
// entries, so variables set on the machine cannot change a result.
RunOptions read(const QStringList &arguments, const QStringList &environment = {})
{
    return RunOptions::read(QStringList{"wendrel"} + arguments, environmentOf(environment));
}

} // namespace

class tst_RunOptions : public QObject
{
    Q_OBJECT

private slots:
    void readsOptionsAndEnvironment_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("densityClass"); // 0: left to the platform
        QTest::addColumn<QSize>("size"); // invalid: none asked for
        QTest::addColumn<QString>("runtimeVersion"); // null: left to the platform
        QTest::addColumn<QString>("osDescription");
        QTest::addColumn<int>("debug"); // -1: left to the build
        QTest::addColumn<int>("warnings");

        // Stands for no arguments or no variables in the rows. The default QSize below is invalid
        // and stands for no size asked for.
        const QStringList none;
        const QSize unchanged;
        QTest::newRow("nothing") << none << none << 0 << unchanged << QString() << QString() << -1
                                 << 0;
        QTest::newRow("environment")
            << QStringList{"WENDREL_DPI=240", "WENDREL_SIZE=1024x768", "WENDREL_OS_VERSION=ios 6.1",
                           "WENDREL_OS_DESCRIPTION=iPhone OS 6.1", "WENDREL_DEBUG=true"}
            << none << 240 << QSize(1024, 768) << "ios 6.1"
            << "iPhone OS 6.1" << 1 << 0;
        QTest::newRow("options with separate values")
            << none << QStringList{"--dpi",        "320",     "--size",           "1536x2048",
                                   "--os-version", "and 4.1", "--os-description", "Android 4.1",
                                   "--no-debug"}
            << 320 << QSize(1536, 2048) << "and 4.1"
            << "Android 4.1" << 0 << 0;
        QTest::newRow("options with equals")
            << none << QStringList{"--dpi=120", "--size=800x480", "--debug"} << 120
            << QSize(800, 480) << QString() << QString() << 1 << 0;
        // The variable says 240 and the option 480, so 480 is expected; the debug flag is
        // overruled in the same way.
        QTest::newRow("options win over the environment")
            << QStringList{"WENDREL_DPI=240", "WENDREL_DEBUG=1"}
            << QStringList{"--dpi", "480", "--no-debug"} << 480 << unchanged << QString()
            << QString() << 0 << 0;
        QTest::newRow("environment debug off") << QStringList{"WENDREL_DEBUG=0"} << none << 0
                                               << unchanged << QString() << QString() << 0 << 0;
        // Each of the three bad variables gives a warning and leaves its fact unset, while the
        // valid option beside them still counts.
        QTest::newRow("unusable environment values are ignored")
            << QStringList{"WENDREL_SIZE=0x5", "WENDREL_DEBUG=maybe", "WENDREL_DPI=dense"}
            << QStringList{"--os-version", "and 13"} << 0 << unchanged << "and 13" << QString()
            << -1 << 3;
        // The option supplies the size, but the warning about the variable remains.
        QTest::newRow("an option mends an unusable environment value")
            << QStringList{"WENDREL_SIZE=big"} << QStringList{"--size", "600x1024"} << 0
            << QSize(600, 1024) << QString() << QString() << -1 << 1;
        // Skipping has to know which of these options take a value: "offscreen" belongs to
        // -platform, while -reverse takes nothing. A wrong step would report a stray argument or
        // swallow the --dpi that follows.
        QTest::newRow("Qt's own options are passed over")
            << none << QStringList{"-platform", "offscreen", "--qwindowtitle",
                                   "Reader",    "-reverse",  "-qmljsdebugger=port:1234",
                                   "--dpi",     "240",       "-platformtheme",
                                   "x"}
            << 240 << unchanged << QString() << QString() << -1 << 0;
    }
    void readsOptionsAndEnvironment()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        QFETCH(QString, runtimeVersion);
        QFETCH(QString, osDescription);
        QFETCH(int, debug);

        const RunOptions options = read(arguments, environment);
        QCOMPARE(options.outcome(), RunOptions::Outcome::Run);
        QVERIFY2(options.message().isEmpty(), qPrintable(options.message()));
        QTEST(int(options.warnings().size()), "warnings");
        // A missing size becomes the same invalid QSize that the data rows use.
        QCOMPARE(options.size().value_or(QSize()), size);

        // Applied, the facts asked for are set and the others left alone.
        TestDevice device(160, QSize(480, 800));
        DeviceFacts::setOverrides({});
        // A marker that no option touches. If applyFacts() replaced the whole set of overrides
        // instead of filling in its own, the 99 would be gone at the end.
        DeviceFacts::setScreenDensity(99);
        options.applyFacts();
        const DeviceFacts::Overrides facts = DeviceFacts::overrides();
        // Missing facts are turned into the markers of the data table: 0 for the density class, a
        // null text, and -1 for the debug flag, whose set values become 0 or 1.
        QCOMPARE(facts.densityClass.value_or(0), densityClass);
        QCOMPARE(facts.runtimeVersion.value_or(QString()), runtimeVersion);
        QCOMPARE(facts.osDescription.value_or(QString()), osDescription);
        QCOMPARE(facts.debugRuntime ? int(*facts.debugRuntime) : -1, debug);
        QCOMPARE(facts.screenDensity.value_or(0), 99.0);
    }

    void refusesWhatItCannotFollow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");

        QTest::newRow("unknown option") << QStringList{"--other"} << "Unknown option 'other'.";
        QTest::newRow("unknown among good ones")
            << QStringList{"--dpi", "240", "--sise", "480x800"} << "Unknown option 'sise'.";
        QTest::newRow("missing value") << QStringList{"--dpi"} << "Missing value after '--dpi'.";
        QTest::newRow("density not a number")
            << QStringList{"--dpi", "abc"} << "--dpi: \"abc\" is not a density";
        QTest::newRow("density not above 0")
            << QStringList{"--dpi=0"} << "--dpi: \"0\" is not a density";
        QTest::newRow("size of one side")
            << QStringList{"--size", "12"} << "--size: \"12\" is not a size";
        // A side of 0 is refused here, whereas the same text in WENDREL_SIZE is only warned about.
        QTest::newRow("size with an empty side")
            << QStringList{"--size=0x5"} << "--size: \"0x5\" is not a size";
        QTest::newRow("stray argument") << QStringList{"later"} << "Unexpected argument 'later'.";
        QTest::newRow("unknown beside Qt's own")
            << QStringList{"-platform", "offscreen", "--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("both debug flags") << QStringList{"--debug", "--no-debug"}
                                          << "--debug and --no-debug cannot both be given.";
    }
    void refusesWhatItCannotFollow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);

        // Read with an empty environment, so the error can only come from the arguments.
        const RunOptions options = read(arguments);
        QCOMPARE(options.outcome(), RunOptions::Outcome::Error);
        QVERIFY2(options.message().startsWith(QStringLiteral("wendrel: ")),
                 qPrintable(options.message()));
        // Looks for a part of the message only, so the text after the quoted value may be worded
        // freely; the start and the end are fixed by the checks around it.
        QVERIFY2(options.message().contains(says), qPrintable(options.message()));
        QVERIFY2(
            options.message().endsWith(QStringLiteral("Run 'wendrel --help' for the options.")),
            qPrintable(options.message()));
    }

    void reportsEveryBadValueAtOnce()
    {
        const RunOptions options = read({"--dpi", "abc", "--size", "12"});
        QCOMPARE(options.outcome(), RunOptions::Outcome::Error);
        // One line for each of the two bad values and a last one pointing to --help. The next
        // check shows that the second fault carries the program name as well.
        QCOMPARE(options.message().split(QLatin1Char('\n')).size(), 3);
        QVERIFY(options.message().contains(QStringLiteral("wendrel: --size")));
    }

    void helpListsEveryOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        // Help is given even though the bad density before it would be an error by itself.
        QTest::newRow("help beside a bad value") << QStringList{"--dpi", "abc", "--help"};
    }
    void helpListsEveryOption()
    {
        QFETCH(QStringList, arguments);
        const RunOptions options = read(arguments);
        QCOMPARE(options.outcome(), RunOptions::Outcome::Help);
        const QString help = options.message();
        QVERIFY2(help.startsWith(QStringLiteral("Usage: wendrel [options]\n")), qPrintable(help));
        for (const char *shown :
             {"--dpi <dpi>", "--size <WxH>", "--os-version <text>", "--os-description <text>",
              "--debug", "--no-debug", "--help", "WENDREL_DPI", "WENDREL_SIZE",
              "WENDREL_OS_VERSION", "WENDREL_OS_DESCRIPTION", "WENDREL_DEBUG"})
            QVERIFY2(help.contains(QLatin1String(shown)), shown);
    }

    // The real reader, as a user starts it: help and errors end it before
    // any window, with the exit code a script can test, also where there is
    // no display to open one on.
    void theReaderStopsOnItsCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: wendrel [options]"
                              << QString();
        QTest::newRow("help lists the options")
            << QStringList{"--help"} << 0 << "--size <WxH>" << QString();
        QTest::newRow("Qt's own options are left to Qt")
            << QStringList{"-platform", "offscreen", "--help"} << 0 << "--dpi <dpi>" << QString();
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << QString() << "wendrel: Unknown option 'bogus'.";
        QTest::newRow("bad size") << QStringList{"--size", "12"} << 2 << QString()
                                  << "wendrel: --size: \"12\" is not a size";
    }
    void theReaderStopsOnItsCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        QFETCH(QString, err);

        // Starts from the full environment, so the program still finds what it needs to run, and
        // then takes away the display variables. QT_QPA_PLATFORM goes too, or a value set for the
        // tests would choose a platform for the reader.
        QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            noDisplay.remove(QLatin1String(name));
        QProcess reader;
        reader.setProcessEnvironment(noDisplay);
        reader.start(ReaderProgram::path(), arguments);
        // Allows 60 seconds. The result is also false when the program could not be started, and
        // errorString() then tells why.
        QVERIFY2(reader.waitForFinished(60000), qPrintable(reader.errorString()));
        // Comes before the exit code, which means nothing after a crash.
        QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
        const QString stdoutText = QString::fromLocal8Bit(reader.readAllStandardOutput());
        const QString stderrText = QString::fromLocal8Bit(reader.readAllStandardError());
        QTEST(reader.exitCode(), "exitCode");
        // An empty expectation is strict for standard output: errors must leave it empty. For the
        // error stream it only means that nothing is checked, so other messages there do not fail
        // the help rows.
        if (out.isEmpty())
            QVERIFY2(stdoutText.isEmpty(), qPrintable(stdoutText));
        else
            QVERIFY2(stdoutText.contains(out), qPrintable(stdoutText));
        if (!err.isEmpty()) {
            QVERIFY2(stderrText.contains(err), qPrintable(stderrText));
            QVERIFY2(stderrText.contains(QStringLiteral("Run 'wendrel --help' for the options.")),
                     qPrintable(stderrText));
        }
    }
};

QTEST_MAIN(tst_RunOptions)
#include "tst_RunOptions.moc"
