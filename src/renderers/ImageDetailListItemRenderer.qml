import QtQuick
import Wendrel

// One page of the photo pager: the photo fitted to the page on black, and
// over its lower part the caption box, which fades in while the page is
// selected.
ImageDetailListItemRendererBase {
    id: renderer

    Rectangle {
        anchors.fill: parent
        color: "#000000"
    }

    CachedImage {
        id: imageField
        objectName: "imageField"
        anchors.fill: parent
        cache: renderer.imageCache
        fillMode: CachedImage.PreserveAspectFit
        source: renderer.imageDisplay
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: LayoutUtil.footHeight + LayoutUtil.gridPaddingVertical
        height: renderer.captionTakesRoom ? labelGroup.implicitHeight : 0
        visible: false
        opacity: 0

        Rectangle {
            id: labelBgRect
            objectName: "labelBgRect"
            x: renderer.labelInset - LayoutUtil.gridPaddingHorizontal
            width: parent.width - 2 * x
            height: parent.height
            radius: LayoutUtil.radiusSize
            color: Qt.rgba(0.05, 0.08, 0.11, 0.78)
        }
        Rectangle {
            id: labelBorderRect
            objectName: "labelBorderRect"
            anchors.fill: labelBgRect
            radius: labelBgRect.radius
            color: "transparent"
            border.width: Math.max(1, Math.round(SkinDensity.scale))
            border.color: Qt.rgba(1, 1, 1, 0.25)
        }
        Column {
            id: labelGroup
            objectName: "labelGroup"
            x: renderer.labelInset
            width: parent.width - 2 * renderer.labelInset
            spacing: renderer.gap
            topPadding: renderer.paddingTop
            bottomPadding: renderer.paddingBottom

            Text {
                id: titleField
                objectName: "titleField"
                width: parent.width
                text: renderer.titleDisplay
                visible: text.length > 0
                wrapMode: Text.Wrap
                font.family: Fonts.family("signika", Font.Bold)
                font.weight: Font.Bold
                font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.34)
                color: "#ffffff"
            }
            Text {
                id: contentField
                objectName: "contentField"
                width: parent.width
                text: renderer.contentDisplay
                textFormat: Text.PlainText
                visible: text.length > 0
                wrapMode: Text.Wrap
                maximumLineCount: 8
                elide: Text.ElideRight
                font.family: Fonts.family("enriqueta", Font.Medium)
                font.weight: Font.Medium
                font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.28)
                color: "#e3e8ee"
            }
        }
    }

    states: [
        State { name: "normal" },
        State {
            name: "selected"
            PropertyChanges { target: contentGroup; visible: true; opacity: 1 }
        }
    ]
    transitions: [
        Transition {
            to: "selected"
            SequentialAnimation {
                PropertyAction { target: contentGroup; property: "visible" }
                NumberAnimation { target: contentGroup; property: "opacity"; duration: 180 }
            }
        },
        Transition {
            to: "normal"
            SequentialAnimation {
                NumberAnimation { target: contentGroup; property: "opacity"; duration: 180 }
                PropertyAction { target: contentGroup; property: "visible" }
            }
        }
    ]
}
