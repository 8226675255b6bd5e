import QtQuick
import Wendrel

// The web screens' skin: the native web view over the screen, down to the
// foot bar's band, and the foot bar over its bottom.
Skin {
    id: skin

    readonly property alias contentGroup: contentGroup
    readonly property alias webView: webView
    readonly property alias footActionBar: footActionBar

    state: "disabled"

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.fill: parent

        NativeWebView {
            id: webView
            objectName: "webView"
            width: parent.width
            height: includeInLayout ? Math.max(0, parent.height - LayoutUtil.footContentHeight) : 0
            visible: includeInLayout
        }
    }

    PageFootBar {
        id: footActionBar
        objectName: "footActionBar"
        z: 1
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
