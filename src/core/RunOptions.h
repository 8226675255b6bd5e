#pragma once

#include "core/DeviceFacts.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QProcessEnvironment;

// What a desktop or test run asks of the reader: the device facts to take
// (density class, window size, OS descriptions, debug flag) from the command
// line and the environment. An option wins over its environment variable.
//
// A command line the reader cannot follow stops it (an unknown option, a
// missing or unusable value, a stray argument), so a typing error is never
// silently run as something else; an unusable environment value is only
// reported and ignored, since the environment is often set for other programs.
class RunOptions
{
public:
    enum class Outcome { Run, Help, Error };

    // arguments as the program was started with them, the program first.
    // The options the GUI application takes (-platform, -reverse, ...) are
    // passed over, so this can run before that object exists: help and a bad
    // command line need no display.
    static RunOptions read(const QStringList &arguments, const QProcessEnvironment &environment);
    // The same from main's own arguments and the process environment.
    static RunOptions fromCommandLine(int argc, const char *const *argv);

    Outcome outcome() const { return m_outcome; }
    // Help: the usage text. Error: what is wrong and where to look.
    QString message() const { return m_message; }
    // One line per environment value that could not be used.
    QStringList warnings() const { return m_warnings; }

    // The facts asked for; an unset one is left to the platform.
    DeviceFacts::Overrides facts() const { return m_facts; }
    // The window size asked for, if any.
    std::optional<QSize> size() const { return m_size; }

    // Sets the facts asked for on DeviceFacts, leaving the others as they are.
    void applyFacts() const;

    // The value rules, shared by options and environment: nothing when the
    // text is not usable.
    static std::optional<int> densityClassFrom(const QString &text);
    static std::optional<QSize> sizeFrom(const QString &text);
    static std::optional<bool> flagFrom(const QString &text);

private:
    Outcome m_outcome = Outcome::Run;
    QString m_message;
    QStringList m_warnings;
    DeviceFacts::Overrides m_facts;
    std::optional<QSize> m_size;
};
