#pragma once

#include <QGuiApplication>

#include <optional>

class QQmlApplicationEngine;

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

    // The reader's start: the command line and the device facts a desktop
    // run asks for, the embedded fonts, then the window. Answers the code to
    // exit with when the reader stops here: 0 after --help, USAGE_ERROR for a
    // bad command line (both written out), 1 when the window cannot be made.
    std::optional<int> startShell(QQmlApplicationEngine &engine);

    // How many escaped errors were swallowed so far.
    int uncaughtErrorCount() const { return m_uncaughtErrors; }

private:
    int m_uncaughtErrors = 0;
};
