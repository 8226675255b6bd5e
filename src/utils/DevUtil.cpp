#include "utils/DevUtil.h"

// Tracing is not offered: the trace functions take their arguments and form
// nothing, so a caller's switch never changes behaviour.

void DevUtil::flog(bool, const QString &, const QString &) { }
void DevUtil::traceO(bool, const QString &, const QVariant &, const QString &) { }

void DevUtil::neatO(bool trace, const QString &dottedName, const QVariant &value,
                    const QString &kind)
{
    traceO(trace, nickName(dottedName, 1), value, kind);
}

QString DevUtil::nickName(const QString &dottedName, int parts)
{
    const QStringList names = dottedName.split(QLatin1Char('.'));
    if (parts <= 0)
        return QString();
    return names.mid(qMax<qsizetype>(0, names.size() - parts)).join(QLatin1Char('.'));
}

QString DevUtil::pad(const QString &text, int width, QChar fill)
{
    QString inner = QLatin1Char(' ') + text + QLatin1Char(' ');
    const qsizetype room = width - inner.size();
    if (room <= 0)
        return inner;
    const qsizetype left = room / 2;
    return QString(left, fill) + inner + QString(room - left, fill);
}

void DevUtil::dump(bool, const QVariant &) { }
void DevUtil::classInfo(bool, const QObject *) { }
void DevUtil::classVariables(bool, const QObject *) { }
void DevUtil::classProperties(bool, const QObject *) { }
void DevUtil::dimensAll(bool, const QObject *) { }
void DevUtil::dimens(bool, const QObject *) { }
void DevUtil::dimensExplicitOrMeasured(bool, const QObject *) { }
void DevUtil::dimensPreferredBounds(bool, const QObject *) { }
