#include "QmlWarnings.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QMutex>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QtGlobal>
#include <array>

namespace {

struct Allowed
{
    const char *pattern;
    const char *reason;
};

// Lines Qt's own modules print that the reader leaves, each with why.
constexpr std::array allowed{
    Allowed{"^QWebEngine(LoadingInfo|FullScreenRequest|CertificateError) is neither a QObject, "
            "nor default- and copy-constructible\\. You should not use it as a QML type\\.$",
            "Qt WebEngine 6.4 registers these value classes so when its QML module is imported"},
    Allowed{"^No suitable graphics backend found\\s*$",
            "the offscreen platform gives the browser engine no GL; it draws in software"},
    Allowed{"^QtWebEngineQuick::initialize\\(\\) called with QCoreApplication object already "
            "created and should be call before\\. This is depreciated and may fail in the "
            "future\\.$",
            "Qt WebView 6.4's engine plugin says so when it is loaded after the application "
            "object, as the reader loads it on purpose: the engine starts with the first web "
            "view, not at start (platform/WebEngine)"},
};

bool installed = false;
QtMessageHandler next = nullptr;
QMutex failing;

bool isAllowed(const QString &message)
{
    static const auto patterns = [] {
        std::array<QRegularExpression, allowed.size()> out;
        for (std::size_t i = 0; i < allowed.size(); ++i)
            out[i] = QRegularExpression(QString::fromLatin1(allowed[i].pattern));
        return out;
    }();
    for (const QRegularExpression &pattern : patterns) {
        if (pattern.match(message).hasMatch())
            return true;
    }
    return false;
}

// Whether a warning is one this check leaves alone.
bool isLeftAlone(const QMessageLogContext &context, const QString &message)
{
    const QLatin1StringView category(context.category ? context.category : "");
    if (category.startsWith(QLatin1StringView("wendrel.")))
        return true;
    // The web engine prints a page's console under "js" with the page's
    // address; the reader's own scripts are packaged (qrc:).
    const QLatin1StringView file(context.file ? context.file : "");
    if (category == QLatin1StringView("js") && !file.startsWith(QLatin1StringView("qrc:")))
        return true;
    return isAllowed(message);
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // QtTest's handler prints it, or swallows one the test expects; a swallowed
    // one is a wendrel.* report, left alone below.
    if (next)
        next(type, context, message);
    if ((type != QtWarningMsg && type != QtCriticalMsg) || isLeftAlone(context, message))
        return;
    const QByteArray text = "A QML or Qt warning fails the test: " + message.toUtf8();
    const QMutexLocker lock(&failing);
    QTest::qFail(text.constData(), context.file ? context.file : "", context.line);
}

} // namespace

void QmlWarnings::install()
{
    if (installed)
        return;
    installed = true;
    next = qInstallMessageHandler(handle);
}
