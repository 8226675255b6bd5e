import QtQuick
import Wendrel

// The phone page: the picture over the whole page and the title in a
// rounded caption box along the bottom, with room left for the page dots.
PostSliderItemRendererBase {
    id: renderer

    property color captionColor: "#0b2236"
    property real captionAlpha: 0.6

    Rectangle {
        anchors.fill: parent
        color: "#14314b"
    }

    CachedImage {
        id: imageDisplay
        objectName: "imageDisplay"
        anchors.fill: parent
        cache: renderer.imageCache
        source: renderer.imageSource
        fillMode: renderer.letterbox ? CachedImage.PreserveAspectFit : CachedImage.PreserveAspectCrop
        onReady: renderer.pictureReady(sourceWidth, sourceHeight)
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            leftMargin: renderer.contentSideMargin
            rightMargin: renderer.contentSideMargin
            bottomMargin: renderer.contentBottom
        }
        height: labelGroup.height + pageControlSpacer.height

        Rectangle {
            id: contentBgRect
            objectName: "contentBgRect"
            anchors.fill: parent
            radius: renderer.radiusSize
            color: Qt.rgba(renderer.captionColor.r, renderer.captionColor.g, renderer.captionColor.b,
                           renderer.captionAlpha)
        }

        Column {
            id: labelGroup
            objectName: "labelGroup"
            width: parent.width
            padding: renderer.labelPadding
            spacing: 0

            Text {
                id: titleField
                objectName: "titleField"
                width: labelGroup.width - 2 * labelGroup.padding
                text: renderer.title
                color: "white"
                wrapMode: Text.WordWrap
                font.family: Fonts.family("signika", 700)
                font.pixelSize: Math.round(16 * SkinDensity.scale)
            }
        }

        Item {
            id: pageControlSpacer
            objectName: "pageControlSpacer"
            anchors.top: labelGroup.bottom
            width: parent.width
            height: renderer.pageControlSpacerHeight
        }
    }

    // A drag past the drag threshold is no tap, also where the scroller
    // cannot move (at either end).
    TapHandler {
        onTapped: if (renderer.slider) renderer.slider.tapItem(renderer.itemIndex)
    }

    states: [
        State { name: "normal" },
        State {
            name: "selected"
            PropertyChanges { target: renderer; captionAlpha: 0.85 }
        }
    ]
}
