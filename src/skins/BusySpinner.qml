import QtQuick

// Twelve spokes fading round a circle, turning in steps.
Item {
    id: spinner

    property color color: "#ffffff"
    property bool running: true

    Repeater {
        model: 12
        onItemAdded: (index, item) => (item as Rectangle).color = Qt.binding(() => spinner.color)
        Rectangle {
            id: spoke
            required property int index
            // A delegate sees no outer ids; the spinner is its parent.
            readonly property Item wheel: spoke.parent
            x: spoke.wheel ? (spoke.wheel.width - spoke.width) / 2 : 0
            y: 0
            width: spoke.wheel ? Math.max(2, spoke.wheel.width / 10) : 0
            height: spoke.wheel ? spoke.wheel.height * 0.28 : 0
            radius: spoke.width / 2
            opacity: 0.2 + 0.8 * (spoke.index / 11)
            transform: Rotation {
                origin.x: spoke.width / 2
                origin.y: spoke.wheel ? spoke.wheel.height / 2 : 0
                angle: spoke.index * 30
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
