import QtQuick
import Wendrel

// A cell of the photo grid: the record's display picture, framed, between a
// soft background (seen while the picture loads or when it has none) and a
// rim over it that marks the chosen cell.
ItemRendererBase {
    id: renderer

    // The picture follows the record it was last given.
    readonly property string imageDisplay: record && record.image_normal_url ? String(record.image_normal_url) : ""
    readonly property alias associatedImage: associatedImage

    Rectangle {
        id: bgRect
        objectName: "bgRect"
        anchors.fill: parent
        color: "#dde2e8"
    }

    AssociatedImage {
        id: associatedImage
        objectName: "associatedImage"
        anchors.fill: parent
        source: renderer.imageDisplay
        selected: renderer.selected
    }

    Rectangle {
        id: overRect
        objectName: "overRect"
        anchors.fill: parent
        color: renderer.selected ? Qt.rgba(0.24, 0.56, 0.84, 0.25) : "transparent"
        border.width: renderer.selected ? Math.max(2, Math.round(2 * SkinDensity.scale)) : Math.max(1, Math.round(SkinDensity.scale))
        border.color: renderer.selected ? "#3d8fd6" : Qt.rgba(0, 0, 0, 0.12)
    }
}
