#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// A list skin with a foot bar, and with a foot bar in each row (mode
// "renderer", its bookmark button given the row's record), written once to
// a temporary file: the shipped list skin carries no foot bar yet.
class FootedListSkin
{
public:
    static QUrl url()
    {
        static QTemporaryDir dir;
        static const QUrl file = [] {
            const QString path = dir.filePath(QStringLiteral("FootedListSkin.qml"));
            QFile out(path);
            if (out.open(QIODevice::WriteOnly))
                out.write(source());
            return QUrl::fromLocalFile(path);
        }();
        return file;
    }

private:
    static QByteArray source()
    {
        return R"(import QtQuick
import Wendrel
Skin {
    readonly property alias listCollection: rows
    readonly property alias list: list
    readonly property alias footActionBar: bar
    RowCollection { id: rows }
    ListView {
        id: list
        objectName: "list"
        width: parent.width
        height: parent.height - bar.height
        model: rows
        currentIndex: -1
        delegate: Item {
            id: row
            required property var record
            required property int index
            objectName: "row" + index
            width: ListView.view.width
            height: 120
            PageFootBar {
                id: rowBar
                objectName: "rowBar"
                mode: "renderer"
            }
            Binding {
                target: rowBar.bookmarkButton
                property: "bookmarkData"
                value: row.record
                when: rowBar.bookmarkButton !== null
            }
            BookmarkButton { objectName: "idleButton"; x: 200 }
        }
    }
    PageFootBar {
        id: bar
        objectName: "footActionBar"
    }
}
)";
    }
};
