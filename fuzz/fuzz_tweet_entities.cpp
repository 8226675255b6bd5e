// A tweet's text and entities from the web through the entity linking. The
// input is the text, a NUL byte, then the entities as JSON.
#include "database/TweetDAO.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Tweet addresses read the build's settings through the application.
    static int argc = 1;
    static char name[] = "fuzz_tweet_entities";
    static char *argv[] = {name, nullptr};
    // Made once and kept to the end: destroyed at exit it would outlive
    // the globals of the libraries it cleans up after.
    static const auto *app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QVariant entities =
        split < 0 ? QVariant() : QJsonDocument::fromJson(bytes.mid(split + 1)).toVariant();
    // A status as the timeline carries it; every text column it maps to must
    // keep its characters whole.
    const QVariantMap status{{QStringLiteral("id_str"), QStringLiteral("1")},
                             {QStringLiteral("text"), text},
                             {QStringLiteral("entities"), entities}};
    if (hasLoneSurrogate(text))
        return 0;
    for (const QVariant &value : TweetDAO::columnValues(status)) {
        if (value.typeId() == QMetaType::QString && hasLoneSurrogate(value.toString()))
            abort();
    }
    return 0;
}
