import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The vertical scroll bar: an invisible track over the whole bar and the
// capsule thumb, never shorter than its minimum height.
ScrollBar {
    id: bar
    orientation: Qt.Vertical

    readonly property string thumbSkinClass: "VScrollBarThumbSkin"
    readonly property VScrollBarThumbSkin thumb: bar.contentItem as VScrollBarThumbSkin
    readonly property int minThumbHeight: thumb ? thumb.minThumbHeight : 0

    implicitWidth: thumb ? thumb.minimumBarWidth : 0
    implicitHeight: 20
    padding: 0
    minimumSize: height > 0 ? Math.min(1, minThumbHeight / height) : 0

    background: Item {
        objectName: "track"
        implicitWidth: bar.implicitWidth
        implicitHeight: bar.implicitHeight
    }

    contentItem: VScrollBarThumbSkin {
        objectName: "thumb"
        implicitWidth: minimumBarWidth
        implicitHeight: minThumbHeight

        ThumbCapsule {
            capsule: parent.drawnRect
            tint: parent.capsuleColor
        }
    }
}
