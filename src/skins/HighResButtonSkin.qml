import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The large push-button look at any density: the 320 dpi frame art and
// fixed measures.
Button {
    id: button

    padding: 20
    spacing: 10
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(86, implicitContentHeight + topPadding + bottomPadding)

    readonly property int borderSize: 2
    readonly property int cornerEllipseSize: 20

    background: Item {
        implicitWidth: 64
        implicitHeight: 86

        Rectangle {
            anchors.fill: parent
            anchors.margins: button.borderSize
            radius: button.cornerEllipseSize / 2
            color: button.down ? ColorBrightness.adjusted(button.palette.button, -20) : button.palette.button
        }
        BorderImage {
            objectName: "frame"
            anchors.fill: parent
            source: "qrc:/assets/bitmaps/320/push_button_frame_" + (button.down ? "down" : "up") + ".png"
            border { left: 12; right: 12; top: 12; bottom: 12 }
        }
    }
}
