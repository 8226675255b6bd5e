import QtQuick

// Twelve spokes fading round a circle, turning in steps.
Item {
    id: spinner

    property color color: "#ffffff"
    property bool running: true

    Repeater {
        model: 12
        Rectangle {
            required property int index
            x: (spinner.width - width) / 2
            y: 0
            width: Math.max(2, spinner.width / 10)
            height: spinner.height * 0.28
            radius: width / 2
            color: spinner.color
            opacity: 0.2 + 0.8 * (index / 11)
            transform: Rotation {
                origin.x: width / 2
                origin.y: spinner.height / 2
                angle: index * 30
            }
        }
    }

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: spinner.running && spinner.visible
    }
}
