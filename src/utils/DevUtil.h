#pragma once

#include <QString>
#include <QVariant>

class QObject;

// Trace helpers. Callers pass their class's trace switch; no trace function
// writes anything, whatever the switch, and nothing reads what they form.
class DevUtil
{
public:
    static inline const QString KIND_ADD = QStringLiteral("add");
    static inline const QString KIND_INFO = QStringLiteral("info");
    static inline const QString KIND_REMOVE = QStringLiteral("remove");
    static inline const QString KIND_WARN = QStringLiteral("warn");

    // A method-entry line naming the class and the method.
    static void flog(bool trace, const QString &className, const QString &method);
    // A labelled value with a marker chosen by kind.
    static void traceO(bool trace, const QString &label, const QVariant &value,
                       const QString &kind = QString());
    // traceO of the last part of a dotted name.
    static void neatO(bool trace, const QString &dottedName, const QVariant &value,
                      const QString &kind = QString());

    // The last `parts` parts of a dotted name: "a.b.c.d" -> "b.c.d".
    static QString nickName(const QString &dottedName, int parts = 3);
    // The text, blank on each side, centred in a banner `width` wide.
    static QString pad(const QString &text, int width = 88, QChar fill = QLatin1Char('*'));

    static void dump(bool trace, const QVariant &value);
    static void classInfo(bool trace, const QObject *object);
    static void classVariables(bool trace, const QObject *object);
    static void classProperties(bool trace, const QObject *object);
    static void dimensAll(bool trace, const QObject *object);
    static void dimens(bool trace, const QObject *object);
    static void dimensExplicitOrMeasured(bool trace, const QObject *object);
    static void dimensPreferredBounds(bool trace, const QObject *object);

    static void log(bool, const QString & = QString()) { }
    static void logDivDown(bool) { }
    static void logDivUp(bool) { }
    static void logDivvy(bool) { }
    static void logDivy(bool) { }
    static void logTitle(bool, const QString & = QString()) { }
};
