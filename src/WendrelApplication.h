#pragma once

#include <QGuiApplication>

// The GUI application of the reader. An error that escapes every handler
// while an event is delivered ends here: it is logged and the application
// goes on with its next event.
class WendrelApplication : public QGuiApplication
{
    Q_OBJECT

public:
    WendrelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // How many escaped errors were swallowed so far.
    int uncaughtErrorCount() const { return m_uncaughtErrors; }

private:
    int m_uncaughtErrors = 0;
};
