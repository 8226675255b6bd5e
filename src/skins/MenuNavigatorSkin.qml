import QtQuick
import Wendrel

// The drawer: its background, the title bar on top and the menu screen
// below, clipped to one rounded rectangle.
Skin {
    id: skin

    property color bgColor: Wendrel.style("contentBackgroundColor")
    property int radiusSize: 0
    // What lies behind the drawer's corners.
    property color maskColor: "#10161d"

    readonly property alias bg: bg
    readonly property alias menuTitleBar: menuTitleBar
    readonly property alias contentGroup: contentGroup
    readonly property alias mask: mask

    state: "landscapeAndOverlay"
    Component.onCompleted: radiusSize = LayoutUtil.radiusSize

    Rectangle {
        id: bg
        anchors.fill: parent
        color: skin.bgColor
        radius: skin.radiusSize
    }

    MenuTitleBar {
        id: menuTitleBar
        objectName: "menuTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: menuTitleBar.bottom
        anchors.bottom: parent.bottom
    }

    MaskShape {
        id: mask
        anchors.fill: parent
        radius: skin.radiusSize
        color: skin.maskColor
    }

    states: [
        State { name: "landscapeAndOverlay" },
        State { name: "portraitAndOverlay" },
        State { name: "landscape" },
        State { name: "portrait" },
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
