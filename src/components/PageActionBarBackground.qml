import QtQuick
import Wendrel

// A body shaded from the light colour to the base, a dark foot that grounds
// the bar, and a top highlight that fades out toward both ends.
PageActionBarBackgroundBase {
    id: bg

    readonly property real line: Math.max(1, Math.round(bg.height / 43))

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: bg.colorLight
            }
            GradientStop {
                position: 0.55
                color: bg.color
            }
            GradientStop {
                position: 1
                color: bg.colorDark
            }
        }
    }

    Rectangle {
        y: bg.height - bg.line
        width: bg.width
        height: bg.line
        color: bg.colorDark
    }

    Rectangle {
        width: bg.width
        height: bg.line
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: Qt.rgba(bg.colorLight.r, bg.colorLight.g, bg.colorLight.b, 0.35)
            }
            GradientStop {
                position: 0.5
                color: bg.colorLight
            }
            GradientStop {
                position: 1
                color: Qt.rgba(bg.colorLight.r, bg.colorLight.g, bg.colorLight.b, 0.35)
            }
        }
    }
}
