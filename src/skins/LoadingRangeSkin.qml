import QtQuick
import Wendrel

// The loading bar: a round-ended track and a bar that grows from a circle
// (value 0) to the whole track (value 100).
Item {
    id: skin

    property real minimum: 0
    property real maximum: 100
    property real value: 0

    property color trackColor: "#e9edf1"
    property color trackBorderColor: "#d3dae2"
    property color barColor: LayoutUtil.chromeColorLight
    property color barBorderColor: LayoutUtil.chromeColor

    readonly property alias trackRect: trackRect
    readonly property alias trackFillRect: trackFillRect
    readonly property alias barGroup: barGroup
    readonly property alias barBorderRect: barBorderRect
    readonly property alias barFillRect: barFillRect

    implicitWidth: 36
    implicitHeight: 9

    // Width of the bar at value v on a track w wide and h high.
    function barWidth(w, h, v) {
        const travel = Math.floor(w - h)
        return Math.floor(travel / 100 * v + h)
    }

    function valueCommit() {
        barGroup.width = Math.max(barGroup.minimumWidth, barWidth(width, height, value))
    }

    onValueChanged: valueCommit()
    onWidthChanged: valueCommit()
    onHeightChanged: valueCommit()
    Component.onCompleted: {
        barGroup.minimumWidth = height
        valueCommit()
    }

    Rectangle {
        id: trackRect
        anchors.fill: parent
        radius: Math.floor(skin.height / 2)
        color: skin.trackBorderColor
    }
    Rectangle {
        id: trackFillRect
        anchors.fill: parent
        anchors.margins: 1
        radius: Math.max(0, Math.floor(skin.height / 2) - 1)
        color: skin.trackColor
    }
    Item {
        id: barGroup
        property real minimumWidth: skin.height
        height: skin.height
        Rectangle {
            id: barBorderRect
            anchors.fill: parent
            radius: Math.floor(skin.height / 2)
            color: skin.barBorderColor
        }
        Rectangle {
            id: barFillRect
            anchors.fill: parent
            anchors.margins: 1
            radius: Math.max(0, Math.floor(skin.height / 2) - 1)
            color: skin.barColor
        }
    }
}
