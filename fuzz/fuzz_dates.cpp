// Date texts from the web through every parser: they must end and either
// give a valid date or say they could not.
#include "database/TweetDAO.h"
#include "utils/DateUtil.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QDateTime twitter = DateUtil::twitterConvert(text);
    if (twitter.isValid() && DateUtil::dateFormat(twitter).isEmpty())
        abort();
    const QDateTime created = TweetDAO::createdAt(text);
    if (created.isValid())
        DateUtil::dateTimeRelative(created, true);
    DateUtil::isoConvert(text);
    DateUtil::monthToInt(text);
    return 0;
}
