import QtQuick

// A scroll thumb's capsule: `capsule` filled and outlined 1 px (half of the
// line outside it) in `tint`, with fully curved ends.
Item {
    id: shape

    required property rect capsule
    required property color tint

    x: shape.capsule.x - 0.5
    y: shape.capsule.y - 0.5
    width: shape.capsule.width + 1
    height: shape.capsule.height + 1
    visible: shape.capsule.width > 0 && shape.capsule.height > 0

    Rectangle {
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: shape.tint
        antialiasing: true
    }
    // The inner half of the outline lies over the fill.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 0.5
        radius: Math.min(width, height) / 2
        color: "transparent"
        border.width: 0.5
        border.color: shape.tint
        antialiasing: true
    }
}
