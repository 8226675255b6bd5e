#pragma once

#include <QGuiApplication>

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

    // The reader's start: the device facts a desktop run asks for, the
    // embedded fonts, then the window. False when the window cannot be made.
    bool startShell(QQmlApplicationEngine &engine);

    // How many escaped errors were swallowed so far.
    int uncaughtErrorCount() const { return m_uncaughtErrors; }

private:
    int m_uncaughtErrors = 0;
};
