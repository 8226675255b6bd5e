import QtQuick
import Wendrel

// The mask's corners: each the radius square less its quarter circle, cut
// from a ring around the circle's centre (wide enough to reach the square's
// far corner).
MaskShapeBase {
    id: mask

    Repeater {
        // Top left, top right, bottom right, bottom left.
        model: 4

        Item {
            id: corner

            required property int index
            // A delegate sees no outer ids; the mask is its parent.
            readonly property MaskShapeBase shape: corner.parent as MaskShapeBase
            readonly property real r: corner.shape ? corner.shape.drawnRadius : 0
            readonly property bool atRight: corner.index === 1 || corner.index === 2
            readonly property bool atBottom: corner.index >= 2

            x: corner.atRight && corner.shape ? corner.shape.shapeSize.width - corner.r : 0
            y: corner.atBottom && corner.shape ? corner.shape.shapeSize.height - corner.r : 0
            width: corner.r
            height: corner.r
            visible: corner.r > 0 && !(corner.shape?.squareTop && !corner.atBottom)
            clip: true

            Rectangle {
                x: (corner.atRight ? 0 : corner.r) - 2 * corner.r
                y: (corner.atBottom ? 0 : corner.r) - 2 * corner.r
                width: 4 * corner.r
                height: 4 * corner.r
                radius: 2 * corner.r
                color: "transparent"
                border.width: corner.r
                border.color: corner.shape ? corner.shape.color : "transparent"
                antialiasing: true
            }
        }
    }
}
