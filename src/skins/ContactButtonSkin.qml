import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The contact card's push button: the chrome background with its frame, and
// the label over a shadow 1 px below it.
Button {
    id: button

    // The measures come with the background.
    readonly property ContactButtonBackground look: button.background as ContactButtonBackground

    padding: 0
    leftPadding: look ? look.insetLeft : 0
    rightPadding: look ? look.insetRight : 0
    topPadding: look ? look.insetTop : 0
    bottomPadding: look ? look.insetBottom : 0
    spacing: look ? look.gap : 0
    implicitWidth: Math.max(look ? look.defaultSize.width : 0,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(look ? look.defaultSize.height : 0,
                             implicitContentHeight + topPadding + bottomPadding)

    // Plain while pressed, else shaded from the raised colour at the top;
    // the frame over it. Its own ids stay out of the deferred background.
    component FramedBackground: ContactButtonBackground {
        id: framed
        implicitWidth: framed.defaultSize.width
        implicitHeight: framed.defaultSize.height

        Rectangle {
            objectName: "fill"
            anchors.fill: parent
            anchors.margins: framed.borderSize
            visible: width > 0 && height > 0
            radius: framed.layoutCornerEllipseSize / 2
            antialiasing: true
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: framed.down ? framed.fillColor : framed.topColor
                }
                GradientStop {
                    position: framed.middleStop
                    color: framed.fillColor
                }
            }
        }

        BorderImage {
            objectName: "frame"
            anchors.fill: parent
            source: framed.frameSource
            border { left: 6; right: 6; top: 6; bottom: 6 }
        }
    }

    // The icon, when the button has one, and the label sit side by side,
    // centred together; the label is cut short when room runs out.
    component IconLabel: Item {
        id: content
        required property Button control
        required property ContactButtonBackground look
        readonly property real iconRoom: iconImage.visible ? iconImage.width + content.control.spacing : 0
        readonly property real labelWidth: Math.max(0, Math.min(labelDisplay.implicitWidth,
                                                                content.width - content.iconRoom))

        implicitWidth: content.iconRoom + labelDisplay.implicitWidth
        implicitHeight: Math.max(iconImage.visible ? iconImage.height : 0, labelDisplay.implicitHeight)

        Image {
            id: iconImage
            objectName: "iconImage"
            source: content.control.icon.source
            visible: String(iconImage.source).length > 0
            width: content.control.icon.width
            height: content.control.icon.height
            x: Math.max(0, (content.width - content.iconRoom - content.labelWidth) / 2)
            anchors.verticalCenter: content.verticalCenter
        }
        Text {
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
            color: content.look ? content.look.textShadowColor : "transparent"
            opacity: content.look ? content.look.textShadowAlpha : 0
        }
        Text {
            id: labelDisplay
            objectName: "labelDisplay"
            x: iconImage.x + content.iconRoom
            width: content.labelWidth
            height: content.height
            text: content.control.text
            font: content.control.font
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
        }
    }

    background: FramedBackground {
        objectName: "contactButtonBackground"
        down: button.down
    }

    contentItem: IconLabel {
        control: button
        look: button.look
    }
}
