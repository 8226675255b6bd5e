#include "utils/DateUtil.h"

#include "core/Clock.h"

#include <QLocale>
#include <QTimeZone>

namespace {

QDateTime orNow(const QDateTime &date)
{
    return date.isValid() ? date : Clock::now();
}

QString padded(int value, qsizetype width)
{
    return QStringLiteral("%1").arg(value, int(width), 10, QLatin1Char('0'));
}

// One run of a pattern letter, e.g. "MMM".
QString field(QChar letter, qsizetype count, const QDateTime &local)
{
    const QLocale names = QLocale::c();
    const QDate date = local.date();
    const QTime time = local.time();
    switch (letter.unicode()) {
    case 'y':
        return count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
    case 'M':
        if (count >= 4)
            return names.monthName(date.month(), QLocale::LongFormat);
        if (count == 3)
            return names.monthName(date.month(), QLocale::ShortFormat);
        return padded(date.month(), count);
    case 'd':
        return padded(date.day(), count);
    case 'E':
        return names.dayName(date.dayOfWeek(),
                             count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
    case 'h':
        return padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
    case 'H':
        return padded(time.hour(), count);
    case 'm':
        return padded(time.minute(), count);
    case 's':
        return padded(time.second(), count);
    case 'a':
        return time.hour() < 12 ? names.amText() : names.pmText();
    default:
        return QString(count, letter);
    }
}

} // namespace

QString DateUtil::format(const QDateTime &date, const QString &mask)
{
    const QDateTime local = orNow(date).toLocalTime();
    QString out;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text; '' stands for one quote, inside or outside quotes.
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('\'')) {
                out += c;
                i += 2;
                continue;
            }
            for (++i; i < mask.size(); ++i) {
                if (mask.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        ++i;
                        continue;
                    }
                    break;
                }
                out += mask.at(i);
            }
            ++i;
            continue;
        }
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            qsizetype run = 1;
            while (i + run < mask.size() && mask.at(i + run) == c)
                ++run;
            out += field(c, run, local);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QDateTime DateUtil::localToUTC(const QDateTime &date)
{
    const QDateTime given = orNow(date);
    return given.addSecs(-given.toLocalTime().offsetFromUtc());
}

QDateTime DateUtil::utcToLocal(const QDateTime &date)
{
    const QDateTime given = orNow(date);
    return given.addSecs(given.toLocalTime().offsetFromUtc());
}

QString DateUtil::dateFormat(const QDateTime &date, const QString &mask)
{
    return format(date, mask);
}

QString DateUtil::timeFormat(const QDateTime &date, const QString &mask)
{
    return format(date, mask);
}

QString DateUtil::dateTimeFormat(const QDateTime &date, const QString &mask)
{
    return format(date, mask);
}

QString DateUtil::dateTimeRelative(const QDateTime &date, bool longForm)
{
    const QDateTime given = orNow(date);
    const qint64 msecs = given.msecsTo(Clock::now());
    // Whole seconds, rounded toward the lower number also for future dates.
    const qint64 s = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);

    if (s >= 604800 || s < 0)
        return format(given, longForm ? QStringLiteral("MMM dd, yyyy") : QStringLiteral("MMM d"));

    qint64 n = 1;
    const char *unit = "second";
    if (s >= 86400) {
        n = s / 86400;
        unit = "day";
    } else if (s >= 3600) {
        n = s / 3600;
        unit = "hour";
    } else if (s >= 60) {
        n = s / 60;
        unit = "minute";
    } else if (s > 0) {
        n = s;
    }

    const QString name = QString::fromLatin1(unit);
    if (!longForm)
        return QString::number(n) + name.at(0);
    if (n == 1 && name == QLatin1String("second"))
        return QStringLiteral("moments ago");
    return QStringLiteral("%1 %2%3 ago").arg(n).arg(name, n > 1 ? QStringLiteral("s") : QString());
}

QString DateUtil::isoConvert(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('-'), QLatin1Char('/'));
    const qsizetype t = out.indexOf(QLatin1Char('T'));
    if (t >= 0)
        out.replace(t, 1, QLatin1Char(' '));
    const qsizetype z = out.indexOf(QLatin1Char('Z'));
    if (z >= 0)
        out.replace(z, 1, QStringLiteral(" GMT-0000"));
    return out;
}

QDateTime DateUtil::twitterConvert(const QString &text)
{
    // weekday, month name, day, time, offset, year
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 6)
        return QDateTime();
    const QDate day(fields.at(5).toInt(), monthToInt(fields.at(1)), fields.at(2).toInt());
    const QTime time = QTime::fromString(fields.at(3), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(day, time, QTimeZone::utc()).toLocalTime();
}

int DateUtil::monthToInt(const QString &name)
{
    static const char *const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    for (int i = 0; i < 12; ++i) {
        const QString full = QString::fromLatin1(months[i]);
        if (name == full || name == full.left(3))
            return i + 1;
    }
    return 0;
}
