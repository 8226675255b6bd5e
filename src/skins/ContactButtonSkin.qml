import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The contact card's push button: the chrome background with its frame, and
// the label over a shadow 1 px below it.
Button {
    id: button

    padding: 0
    leftPadding: look.insetLeft
    rightPadding: look.insetRight
    topPadding: look.insetTop
    bottomPadding: look.insetBottom
    spacing: look.gap
    implicitWidth: Math.max(look.defaultSize.width, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(look.defaultSize.height, implicitContentHeight + topPadding + bottomPadding)

    background: ContactButtonBackground {
        id: look
        objectName: "contactButtonBackground"
        down: button.down
        implicitWidth: look.defaultSize.width
        implicitHeight: look.defaultSize.height

        // Plain while pressed, else shaded from the raised colour at the top.
        Rectangle {
            id: fill
            objectName: "fill"
            anchors.fill: parent
            anchors.margins: look.borderSize
            visible: width > 0 && height > 0
            radius: look.layoutCornerEllipseSize / 2
            antialiasing: true
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: look.down ? look.fillColor : look.topColor
                }
                GradientStop {
                    position: look.middleStop
                    color: look.fillColor
                }
            }
        }

        BorderImage {
            id: frame
            objectName: "frame"
            anchors.fill: parent
            source: look.frameSource
            border { left: 6; right: 6; top: 6; bottom: 6 }
        }
    }

    // The icon, when the button has one, and the label sit side by side,
    // centred together; the label is cut short when room runs out.
    contentItem: Item {
        readonly property real iconRoom: iconImage.visible ? iconImage.width + button.spacing : 0
        readonly property real labelWidth: Math.max(0, Math.min(labelDisplay.implicitWidth, width - iconRoom))

        implicitWidth: iconRoom + labelDisplay.implicitWidth
        implicitHeight: Math.max(iconImage.visible ? iconImage.height : 0, labelDisplay.implicitHeight)

        Image {
            id: iconImage
            objectName: "iconImage"
            source: button.icon.source
            visible: String(iconImage.source).length > 0
            width: button.icon.width
            height: button.icon.height
            x: Math.max(0, (parent.width - parent.iconRoom - parent.labelWidth) / 2)
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: labelDisplayShadow
            objectName: "labelDisplayShadow"
            x: labelDisplay.x
            y: labelDisplay.y + 1
            width: labelDisplay.width
            height: labelDisplay.height
            text: labelDisplay.text
            font: labelDisplay.font
            elide: labelDisplay.elide
            horizontalAlignment: labelDisplay.horizontalAlignment
            verticalAlignment: labelDisplay.verticalAlignment
            color: look.textShadowColor
            opacity: look.textShadowAlpha
        }
        Text {
            id: labelDisplay
            objectName: "labelDisplay"
            x: iconImage.x + parent.iconRoom
            width: parent.labelWidth
            height: parent.height
            text: button.text
            font: button.font
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
        }
    }
}
