import QtQuick
import Wendrel

// The drawer button: a bevelled square with the node's icon; pressed, the
// face darkens, the highlight goes and the icon moves 1 px down and right.
MenuButtonSkinBase {
    id: skin

    readonly property var button: hostComponent
    property color faceColor: "#24425e"
    property color faceDownColor: "#132a3f"
    property real highlightAlpha: 0.22
    property real iconOffset: 0

    implicitWidth: baseSize
    implicitHeight: baseSize

    Item {
        id: baseGroup
        objectName: "baseGroup"
        width: skin.baseSize
        height: skin.baseSize

        Rectangle {
            id: bgRect
            objectName: "bgRect"
            anchors.fill: parent
            color: "#0b1c2c"
            radius: Math.round(skin.baseSize / 16)
        }
        Rectangle {
            id: borderAndActiveBgRect
            objectName: "borderAndActiveBgRect"
            anchors.fill: parent
            anchors.margins: 1
            radius: bgRect.radius
            color: skin.faceColor
            border.color: Qt.rgba(0, 0, 0, 0.5)
            border.width: 1
        }
        Rectangle {
            id: bevelInnerRect
            objectName: "bevelInnerRect"
            anchors.fill: parent
            anchors.margins: 2
            radius: bgRect.radius - 1
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, skin.highlightAlpha) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
        Image {
            id: iconImage
            objectName: "iconImage"
            width: skin.iconSize
            height: skin.iconSize
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: skin.iconOffset
            anchors.verticalCenterOffset: skin.iconOffset
            source: skin.iconSource
            visible: String(skin.iconSource) !== ""
            fillMode: Image.PreserveAspectFit
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        enabled: skin.button ? skin.button.enabled : false
        onPressedChanged: skin.button.setPointer(pressed, containsMouse)
        onContainsMouseChanged: skin.button.setPointer(pressed && containsMouse, containsMouse)
        onClicked: skin.button.click()
    }

    states: [
        State { name: "disabled" },
        State {
            name: "down"
            PropertyChanges { target: skin; faceColor: skin.faceDownColor; highlightAlpha: 0; iconOffset: 1 }
        },
        State { name: "over" },
        State { name: "up" }
    ]
}
