#pragma once

#include <QDateTime>
#include <QString>

// Date masks, relative ages and the shift between local time and UTC. Masks
// use the usual date-pattern letters (yy yyyy M MM MMM MMMM d dd E EEEE h hh
// H HH m mm s ss a, text in single quotes); names are English. A missing
// (invalid) date means now; dates are shown in local time.
class DateUtil
{
public:
    static inline const QString DATE_MASK = QStringLiteral("MM/dd/yy");
    static inline const QString DATE_TIME_MASK = QStringLiteral("MM/dd/yy h:mm a");
    static inline const QString TIME_MASK = QStringLiteral("h:mm a");
    static inline const QString DATE_LONG_MASK = QStringLiteral("EEEE, MMMM dd, yyyy");
    static inline const QString DATE_TIME_LONG_MASK = QStringLiteral("EEEE, MMMM dd, yyyy h:mm a");

    // The date moved by the local zone's offset in effect at that date, so its
    // local wall time reads as the given date's UTC wall time.
    static QDateTime localToUTC(const QDateTime &date = QDateTime());
    // The inverse shift: the date moved back by the offset in effect at it.
    static QDateTime utcToLocal(const QDateTime &date = QDateTime());

    static QString dateFormat(const QDateTime &date = QDateTime(), const QString &mask = DATE_MASK);
    static QString timeFormat(const QDateTime &date = QDateTime(), const QString &mask = TIME_MASK);
    static QString dateTimeFormat(const QDateTime &date = QDateTime(),
                                  const QString &mask = DATE_TIME_MASK);

    // The age of a date: "moments ago", "5 minutes ago" (long form) or "5m";
    // a date a week old or older, or in the future, shows as a date.
    static QString dateTimeRelative(const QDateTime &date = QDateTime(), bool longForm = false);

    // "2012-05-01T10:00:00Z" -> "2012/05/01 10:00:00 GMT-0000".
    static QString isoConvert(const QString &text);
    // "Wed Aug 27 13:08:45 +0000 2008" -> that instant; invalid when the text
    // does not have the six fields.
    static QDateTime twitterConvert(const QString &text);
    // "Jan" or "January" -> 1 ... "Dec" or "December" -> 12; anything else 0.
    static int monthToInt(const QString &name);

private:
    static QString format(const QDateTime &date, const QString &mask);
};
