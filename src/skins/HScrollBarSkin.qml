import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The horizontal scroll bar: its minimum size, and a capsule thumb.
ScrollBar {
    id: bar
    orientation: Qt.Horizontal

    readonly property string thumbSkinClass: "HScrollBarThumbSkin"
    readonly property HScrollBarThumbSkin thumb: bar.contentItem as HScrollBarThumbSkin
    readonly property int minThumbWidth: thumb ? thumb.minThumbWidth : 0

    implicitWidth: 20
    implicitHeight: thumb ? thumb.minimumBarHeight : 0
    padding: 0
    minimumSize: width > 0 ? Math.min(1, minThumbWidth / width) : 0
    background: Item {}

    contentItem: HScrollBarThumbSkin {
        objectName: "thumb"
        implicitWidth: minThumbWidth
        implicitHeight: minimumBarHeight

        ThumbCapsule {
            capsule: parent.drawnRect
            tint: parent.capsuleColor
        }
    }
}
