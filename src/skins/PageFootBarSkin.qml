import QtQuick
import Wendrel

// The foot bar: shadows above the background band, the band with its top
// line and curved bottom corners, back at the left, the bookmark toggle in
// the middle and the action button at the right.
Skin {
    id: skin

    readonly property PageFootBar bar: skin.hostComponent as PageFootBar
    readonly property int paddingTop: skin.bar ? skin.bar.paddingTop : 0
    readonly property int radiusSize: skin.bar ? skin.bar.radiusSize : 0
    readonly property int buttonSlotWidth: skin.bar ? skin.bar.buttonSlotWidth : 0
    readonly property int buttonSlotHeight: skin.bar ? skin.bar.buttonSlotHeight : 0
    readonly property color contentBgRectColor: Wendrel.style("chromeColor")

    readonly property alias navButton: navButton
    readonly property alias bookmarkButton: bookmarkButton
    readonly property alias actionButton: actionButton

    state: "disabled"

    Column {
        id: shadowsGroup
        objectName: "shadowsGroup"
        width: parent.width
        height: skin.paddingTop
        Repeater {
            model: Math.max(0, skin.paddingTop)
            // A delegate sees no outer ids; the lines darken toward the band.
            Rectangle {
                id: shadowLine
                required property int index
                width: shadowLine.parent ? shadowLine.parent.width : 0
                height: 1
                color: Qt.rgba(0, 0, 0, 0.02 + 0.18 * (shadowLine.index + 1)
                                          / Math.max(1, shadowLine.parent ? shadowLine.parent.height : 1))
            }
        }
    }

    // Square top corners over a rounded rectangle: only the bottom ones curve.
    Item {
        id: contentBgRect
        objectName: "contentBgRect"
        y: skin.paddingTop
        width: parent.width
        height: parent.height
        Rectangle {
            anchors.fill: parent
            radius: skin.radiusSize
            color: skin.contentBgRectColor
        }
        Rectangle {
            width: parent.width
            height: Math.max(0, parent.height - skin.radiusSize)
            color: skin.contentBgRectColor
        }
    }

    Rectangle {
        id: borderTopRect
        objectName: "borderTopRect"
        y: skin.paddingTop
        width: parent.width
        height: 1
        color: Qt.lighter(skin.contentBgRectColor, 1.4)
    }

    TypedButton {
        id: navButton
        objectName: "navButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: skin.buttonSlotWidth
        height: skin.buttonSlotHeight
    }

    BookmarkButton {
        id: bookmarkButton
        objectName: "bookmarkButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
    }

    TypedButton {
        id: actionButton
        objectName: "actionButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: skin.buttonSlotWidth
        height: skin.buttonSlotHeight
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
