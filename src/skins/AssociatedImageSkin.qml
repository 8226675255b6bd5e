import QtQuick
import Wendrel

// A framed picture: background, density placeholder, the loaded picture
// and a border (the normal one, or the detail frame).
AssociatedImageSkinBase {
    id: skin

    Rectangle {
        id: backgroundRect
        objectName: "backgroundRect"
        anchors.fill: parent
        color: skin.backgroundRectColor
    }

    Image {
        id: imageFieldPlaceHolder
        objectName: "imageFieldPlaceHolder"
        anchors.fill: parent
        source: skin.placeHolderSource
        fillMode: Image.PreserveAspectCrop
        clip: true
        visible: imageField.status !== CachedImage.Ready
    }

    CachedImage {
        id: imageField
        objectName: "imageField"
        anchors.fill: parent
        fillMode: CachedImage.PreserveAspectCrop
        smooth: true
    }

    Rectangle {
        id: borderRectNormal
        objectName: "borderRectNormal"
        anchors.fill: parent
        visible: !skin.detailBorder
        color: "transparent"
        border.width: skin.borderWeight
        border.color: skin.borderRectColor
    }

    // The detail frame: the styled outline with a thin light mat inside it.
    Item {
        id: borderGroupDetail
        objectName: "borderGroupDetail"
        anchors.fill: parent
        visible: skin.detailBorder

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: Math.max(1, Math.round(skin.borderWeight))
            border.color: skin.borderRectColor
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: Math.max(1, Math.round(skin.borderWeight))
            color: "transparent"
            border.width: Math.max(2, Math.round(3 * SkinDensity.scale))
            border.color: Qt.rgba(1, 1, 1, 0.85)
        }
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
