import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The vertical scroll bar: an invisible track over the whole bar and the
// capsule thumb, never shorter than its minimum height.
ScrollBar {
    id: bar
    orientation: Qt.Vertical

    readonly property string thumbSkinClass: "VScrollBarThumbSkin"
    readonly property int minThumbHeight: thumb.minThumbHeight

    implicitWidth: thumb.minimumBarWidth
    implicitHeight: 20
    padding: 0
    minimumSize: height > 0 ? Math.min(1, minThumbHeight / height) : 0

    background: Item {
        id: track
        objectName: "track"
        implicitWidth: bar.implicitWidth
        implicitHeight: bar.implicitHeight
    }

    contentItem: VScrollBarThumbSkin {
        id: thumb
        objectName: "thumb"
        implicitWidth: thumb.minimumBarWidth
        implicitHeight: thumb.minThumbHeight

        ThumbCapsule {
            capsule: thumb.drawnRect
            tint: thumb.capsuleColor
        }
    }
}
