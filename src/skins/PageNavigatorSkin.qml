import QtQuick
import Wendrel

// The page stack: the backdrop behind everything, the screens below the
// action bar, the action bar across the top and the sharing panel over all,
// clipped to one rounded rectangle.
Skin {
    id: skin

    property int radiusSize: 0
    // What lies behind the page stack's corners.
    property color maskColor: "#10161d"

    readonly property alias backdrop: backdrop
    readonly property alias contentGroup: contentGroup
    readonly property alias pageActionBar: pageActionBar
    readonly property alias sharingPanel: sharingPanel
    readonly property alias testRect: testRect
    readonly property alias testTooRect: testTooRect
    readonly property alias mask: mask

    state: "landscapeAndOverlay"
    Component.onCompleted: radiusSize = LayoutUtil.radiusSize

    PageBackdrop {
        id: backdrop
        objectName: "backdrop"
        anchors.fill: parent
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: pageActionBar.bottom
        anchors.bottom: parent.bottom
    }

    // A soft shadow below the action bar, over the screens.
    Rectangle {
        id: barShadowRect
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: pageActionBar.bottom
        height: Math.max(3, LayoutUtil.gridPaddingVertical)
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#30000000" }
            GradientStop { position: 1.0; color: "#00000000" }
        }
    }
    Rectangle {
        id: barHighlightRect
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: "#33ffffff"
        z: 1
    }
    Rectangle {
        id: testRect
        visible: false
    }
    Rectangle {
        id: testTooRect
        visible: false
    }

    PageActionBar {
        id: pageActionBar
        objectName: "pageActionBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: barHeight
    }

    SharingPanel {
        id: sharingPanel
        objectName: "sharingPanel"
        anchors.fill: parent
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
