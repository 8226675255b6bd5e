import QtQuick
import Wendrel

// One page of the article pager: a scrolling article (picture with the
// tablet overlay, title, subtitle, date, byline, body) on a white page, and
// the page's own foot bar, which keeps this page's bookmark.
DetailListItemRendererBase {
    id: renderer

    readonly property real textPadding: Math.max(LayoutUtil.gridPaddingHorizontal,
                                                 contentField.paddingHorizontal)
    readonly property real textWidth: width - 2 * textPadding
    readonly property color inkColor: "#1f2a36"
    readonly property color quietColor: "#6b7a8a"

    footActionBar: footBar

    Rectangle {
        id: overscrollBackgrounds
        objectName: "overscrollBackgrounds"
        anchors.fill: parent
        color: "#fefefe"
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: contentGroup.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: contentGroup
            objectName: "contentGroup"
            width: scroller.width
            spacing: renderer.gap
            padding: 0

            Item {
                id: imagePaddingTop
                objectName: "imagePaddingTop"
                width: parent.width
                height: renderer.imagePaddingTop
                visible: associatedImage.enabled
            }

            Item {
                id: imageGroup
                objectName: "imageGroup"
                width: parent.width
                height: renderer.tablet ? renderer.imageGroupHeight : associatedImage.height
                visible: associatedImage.enabled
                clip: true

                Rectangle {
                    anchors.fill: parent
                    visible: renderer.tablet
                    color: "#0b2236"
                }

                AssociatedImage {
                    id: associatedImage
                    objectName: "associatedImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    mode: "detail"
                    source: renderer.imageDisplay
                    enabled: renderer.imageDisplay.length > 0
                    width: renderer.tablet ? renderer.pictureWidth : DeviceUtil.width
                    height: renderer.tablet ? renderer.pictureHeight
                                            : renderer.phonePictureHeight(width, sourceWidth, sourceHeight)
                }

                Image {
                    id: overlayImage
                    objectName: "overlayImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: renderer.tablet
                    source: renderer.overlaySource
                    width: renderer.overlayWidth
                    height: renderer.overlayHeight
                }
            }

            Column {
                id: heading
                x: renderer.textPadding
                width: renderer.textWidth
                topPadding: LayoutUtil.gridPaddingVertical * 2
                bottomPadding: LayoutUtil.gridPaddingVertical
                spacing: Math.round(LayoutUtil.gridPaddingVertical * 0.75)

                Text {
                    id: titleField
                    objectName: "titleField"
                    width: parent.width
                    text: renderer.titleDisplay
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font.family: Fonts.family("enriqueta", Font.Bold)
                    font.weight: Font.Bold
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.5)
                    lineHeight: 1.1
                    color: renderer.inkColor
                }
                Text {
                    id: subtitleField
                    objectName: "subtitleField"
                    width: parent.width
                    text: renderer.subtitleDisplay
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font.family: Fonts.family("signika", Font.Medium)
                    font.weight: Font.Medium
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.36)
                    color: "#3c4a5a"
                }
                Text {
                    id: dateField
                    objectName: "dateField"
                    width: parent.width
                    text: renderer.dateDisplay
                    visible: text.length > 0
                    font.family: Fonts.family("signika", Font.Bold)
                    font.weight: Font.Bold
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.3)
                    font.letterSpacing: 0.5
                    color: Wendrel.style("selectionColor")
                }
                Text {
                    id: bylineField
                    objectName: "bylineField"
                    width: parent.width
                    text: renderer.bylineDisplay
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font.family: Fonts.family("signika", Font.Medium)
                    font.weight: Font.Medium
                    font.italic: true
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.3)
                    color: renderer.quietColor
                }
            }

            HTMLTextField {
                id: contentField
                objectName: "contentField"
                width: parent.width
                height: implicitHeight
                text: renderer.contentDisplay
                visible: renderer.contentDisplay.length > 0
            }

            // The end of the article scrolls clear of the page's foot bar.
            Item {
                width: parent.width
                height: renderer.contentPaddingBottom
            }
        }
    }

    PageFootBar {
        id: footBar
        objectName: "footActionBar"
        mode: "renderer"
        z: 1
    }
}
