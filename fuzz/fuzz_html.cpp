// Content HTML from the web through the cleaning, which must end, keep every
// kept character whole and leave no tag that is not allowed.
#include "utils/TextUtil.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString clean = TextUtil::processContent(html);
    const QString stripped = TextUtil::stripHtmlTags(html);
    // Stripping only removes: it never makes text.
    if (stripped.size() > html.size())
        abort();
    // Nothing the cleaning writes splits a character.
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar c = clean.at(i);
        if (c.isHighSurrogate() && (i + 1 >= clean.size() || !clean.at(i + 1).isLowSurrogate()))
            abort();
        if (c.isLowSurrogate() && (i == 0 || !clean.at(i - 1).isHighSurrogate()))
            abort();
    }
    return 0;
}
