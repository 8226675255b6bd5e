import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The horizontal scroll bar: its minimum size, and a capsule thumb.
ScrollBar {
    id: bar
    orientation: Qt.Horizontal

    readonly property string thumbSkinClass: "HScrollBarThumbSkin"
    readonly property int minThumbWidth: thumb.minThumbWidth

    implicitWidth: 20
    implicitHeight: thumb.minimumBarHeight
    padding: 0
    minimumSize: width > 0 ? Math.min(1, minThumbWidth / width) : 0
    background: Item {}

    contentItem: HScrollBarThumbSkin {
        id: thumb
        objectName: "thumb"
        implicitWidth: thumb.minThumbWidth
        implicitHeight: thumb.minimumBarHeight

        ThumbCapsule {
            capsule: thumb.drawnRect
            tint: thumb.capsuleColor
        }
    }
}
