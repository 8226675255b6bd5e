import QtQuick
import Wendrel

// The drawing of every typed button. Colours, icons, the flat or bevelled
// look and the measures come from TypedButtonSkinBase.
TypedButtonSkinBase {
    id: skin

    readonly property TypedButton button: skin.hostComponent as TypedButton
    readonly property bool down: state === "down"
    readonly property bool drawn: state !== "busy" && state !== "disabled"

    // Spans the button; nothing to see, it only keeps the button's extent.
    Rectangle {
        id: plainRect
        objectName: "plainRect"
        anchors.fill: parent
        color: "transparent"
    }

    Item {
        id: coreGroup
        objectName: "coreGroup"
        anchors.fill: parent
        anchors.leftMargin: skin.paddingHorizontal
        anchors.rightMargin: skin.paddingHorizontal
        anchors.topMargin: skin.paddingVertical
        anchors.bottomMargin: skin.paddingVertical
        visible: skin.drawn

        // The bottom bevel: a light line just below the button's face.
        Rectangle {
            id: bevelBottomRect
            objectName: "bevelBottomRect"
            visible: !skin.flat
            anchors.fill: parent
            anchors.topMargin: 1
            radius: skin.radiusSize
            color: Qt.rgba(skin.bevelBottomColor.r, skin.bevelBottomColor.g, skin.bevelBottomColor.b, 0.22)
        }

        Rectangle {
            id: bgRect
            objectName: "bgRect"
            visible: !skin.flat
            anchors.fill: parent
            anchors.bottomMargin: 1
            radius: skin.radiusSize
            color: skin.down ? skin.selectedColorDark : skin.baseColorDark
        }

        Rectangle {
            id: borderAndFillRect
            objectName: "borderAndFillRect"
            visible: !skin.flat
            anchors.fill: bgRect
            radius: skin.radiusSize
            border.width: 1
            border.color: skin.down ? skin.selectedColorDark : skin.borderColor
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: skin.down ? skin.selectedColorLight : skin.baseColorLight
                }
                GradientStop {
                    position: 1
                    color: skin.down ? skin.selectedColor
                                     : Qt.rgba(skin.baseColor.r, skin.baseColor.g, skin.baseColor.b, 0.85)
                }
            }
        }

        // A light line inside the top edge: the face's upper bevel.
        Rectangle {
            id: bevelInnerRect
            objectName: "bevelInnerRect"
            visible: !skin.flat
            anchors.fill: borderAndFillRect
            anchors.margins: 1
            radius: Math.max(0, skin.radiusSize - 1)
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(skin.baseColorLight.r, skin.baseColorLight.g, skin.baseColorLight.b,
                                  skin.down ? 0.15 : 0.45)
        }

        Item {
            id: innerShadowGroup
            objectName: "innerShadowGroup"
            anchors.fill: parent
            visible: skin.down

            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: 1
                radius: skin.radiusSize
                color: Qt.rgba(0, 0, 0, skin.flat ? 0.22 : 0.12)
            }
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: 1
                radius: skin.radiusSize
                color: "transparent"
                border.width: Math.max(1, skin.radiusSize / 2)
                border.color: Qt.rgba(0, 0, 0, 0.18)
            }
        }

        Image {
            id: iconImage
            objectName: "iconImage"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: skin.down ? 1 : 0
            anchors.verticalCenterOffset: skin.down ? 1 : 0
            source: skin.down ? skin.iconImageSourceDown : skin.iconImageSource
            smooth: false
        }
    }

    // Two spinners: a soft shadow one and the light one over it.
    Item {
        id: busyGroup
        objectName: "busyGroup"
        anchors.centerIn: parent
        width: skin.busyWidth
        height: skin.busyHeight
        visible: skin.state === "busy"

        BusySpinner {
            objectName: "busyShadow"
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            color: Qt.rgba(0, 0, 0, 0.35)
            running: busyGroup.visible
        }
        BusySpinner {
            objectName: "busySpinner"
            anchors.fill: parent
            color: skin.button && skin.button.scheme === "white" ? skin.selectedColor : "#ffffff"
            running: busyGroup.visible
        }
    }

    PushInput {
        anchors.fill: parent
        enabled: skin.button ? skin.button.typedEnabled : false
        onPointerChange: (captured, inside) => skin.button?.pointerChange(captured, inside)
        onHoverChange: hovered => skin.button?.hoverChange(hovered)
        onTapped: skin.button?.tap()
    }

    states: [
        State { name: "up" },
        State { name: "over" },
        State { name: "down" },
        State { name: "disabled" },
        State { name: "busy" }
    ]
}
