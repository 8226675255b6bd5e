#pragma once

#include "views/WebScreen.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "core/FileRequest.h"

// A web screen of its own beside WebPage, with a third source: an HTML
// fragment packaged with the reader under "assets/blocks/", named by the
// node's filename parameter. The file is read when the screen is added and
// again at each activation, and each read shows its own text. Following a
// link in the page does not show the busy state.
class BlockWebPage : public WebScreen
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LOAD_MODE_FILE = QStringLiteral("loadFile");
    static inline const QString BLOCKS_PATH = QStringLiteral("assets/blocks/");

    explicit BlockWebPage(QQuickItem *parent = nullptr);

    // Reads the packaged block file name (a bare file name) and shows it
    // once read.
    void loadFile(const QString &name);
    // The read in progress, or nullptr.
    FileRequest *loader() const { return m_loader; }

protected:
    void loadModeChoose() override;
    void contentLoad() override;
    void webViewLocationChanging(const QString &location) override;

    void loadCompleteHandler(FileRequest *read, const QString &text);

private:
    QString filename() const;

    QPointer<FileRequest> m_loader;
};
