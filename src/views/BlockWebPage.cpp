#include "views/BlockWebPage.h"

#include "core/FileRequest.h"
#include "core/FileSystem.h"
#include "models/Node.h"
#include "utils/Logging.h"

#include <QDebug>

BlockWebPage::BlockWebPage(QQuickItem *parent) : WebScreen(parent) { }

QString BlockWebPage::filename() const
{
    const Node *own = node();
    const QVariant name = own ? own->param(QStringLiteral("filename")) : QVariant();
    return Node::isPresent(name) ? name.toString() : QString();
}

void BlockWebPage::loadModeChoose()
{
    const QString name = filename();
    if (name.isEmpty()) {
        WebScreen::loadModeChoose();
        return;
    }
    setLoadMode(LOAD_MODE_FILE);
    loadFile(name);
}

void BlockWebPage::contentLoad()
{
    if (loadMode() != LOAD_MODE_FILE) {
        WebScreen::contentLoad();
        return;
    }
    if (webView())
        webView()->setIncludeInLayout(true);
    loadFile(filename());
}

void BlockWebPage::loadFile(const QString &name)
{
    // Only a file of the blocks folder itself: the name comes with the node.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String("..") || name == QLatin1String(".")) {
        qCWarning(lcScreens).noquote()
            << QStringLiteral("No packaged block file is named %1").arg(name);
        return;
    }
    auto *read = new FileRequest(FileSystem::packagedPath(BLOCKS_PATH + name), this);
    m_loader = read;
    connect(read, &FileRequest::complete, this,
            [this, read](const QString &text) { loadCompleteHandler(read, text); });
    connect(read, &FileRequest::ioError, this, [read](const QString &message) {
        qCWarning(lcScreens).noquote()
            << QStringLiteral("The block file %1 cannot be read: %2").arg(read->path(), message);
        read->deleteLater();
    });
    read->load();
}

void BlockWebPage::loadCompleteHandler(FileRequest *read, const QString &text)
{
    setBusy(false);
    if (webView())
        webView()->loadString(padded(text));
    read->disconnect(this);
    read->deleteLater();
}

void BlockWebPage::webViewLocationChanging(const QString &)
{
    setBusy(false);
}
