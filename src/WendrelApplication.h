#pragma once

#include <QGuiApplication>

#include <optional>

class QQmlApplicationEngine;
class RunOptions;

// The GUI application of the reader. An error that escapes every handler
// while an event is delivered ends here: it is logged and the application
// goes on with its next event.
class WendrelApplication : public QGuiApplication
{
    Q_OBJECT

public:
    WendrelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Exit code of a command line the reader cannot follow.
    static constexpr int USAGE_ERROR = 2;

    // What the command line asks before the application object is made: the
    // code to exit with when the reader stops there, 0 after --help and
    // USAGE_ERROR for a bad command line (both written out). Reports the
    // environment values it cannot use.
    static std::optional<int> stopsAt(const RunOptions &options);

    // The reader's start: the device facts a desktop run asks for, the
    // embedded fonts, then the window. Answers 1 when the window cannot be
    // made.
    std::optional<int> startShell(QQmlApplicationEngine &engine, const RunOptions &options);

    // How many escaped errors were swallowed so far.
    int uncaughtErrorCount() const { return m_uncaughtErrors; }

private:
    int m_uncaughtErrors = 0;
};
