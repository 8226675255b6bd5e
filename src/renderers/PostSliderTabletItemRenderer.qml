import QtQuick
import Wendrel

// The tablet page: a fixed frame centred at the top, the picture at its
// right, the overlay art over it and the title column at its left.
PostSliderTabletItemRendererBase {
    id: renderer

    Item {
        id: contentGroup
        objectName: "contentGroup"
        y: 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: renderer.contentSize.width
        height: renderer.contentSize.height

        CachedImage {
            id: imageDisplay
            objectName: "imageDisplay"
            y: 0
            anchors.right: parent.right
            anchors.rightMargin: renderer.imageRight
            width: renderer.imageSize.width
            height: renderer.imageSize.height
            cache: renderer.imageCache
            source: renderer.imageSource
            fillMode: CachedImage.PreserveAspectCrop
        }

        Image {
            id: overlayImage
            objectName: "overlayImage"
            anchors.fill: parent
            source: renderer.overlaySource
        }

        Column {
            id: labelGroup
            objectName: "labelGroup"
            x: renderer.labelLeft
            y: renderer.labelTop
            width: renderer.labelWidth
            height: parent.height - renderer.labelTop - renderer.labelBottom
            spacing: 0

            Text {
                id: titleField
                objectName: "titleField"
                width: parent.width
                text: renderer.title
                color: "white"
                wrapMode: Text.WordWrap
                maximumLineCount: renderer.maxTitleLines
                elide: Text.ElideRight
                font.family: Fonts.family("enriqueta", 700)
                font.pixelSize: renderer.contentSize.height >= 420 ? 40 : 22
            }
        }
    }

    // A drag past the drag threshold is no tap, also where the scroller
    // cannot move (at either end).
    TapHandler {
        onTapped: if (renderer.slider) renderer.slider.tapItem(renderer.itemIndex)
    }

    states: [
        State { name: "normal" },
        State { name: "selected" }
    ]
}
