import QtQuick
import Wendrel

// A row of the plain lists: thumbnail, title, abstract (tablets) and caret
// over a soft gradient, with a hairline between rows.
ListItemRendererBase {
    id: renderer

    readonly property color baseTopColor: "#ffffff"
    readonly property color baseBottomColor: "#f3f5f8"
    readonly property color selectionTopColor: "#3d8fd6"
    readonly property color selectionBottomColor: "#2f7fc1"
    property real gradientTopPosition: 0.45
    property color topTopColor: baseTopColor
    property color topBottomColor: baseBottomColor
    property real borderTopAlpha: 1

    implicitHeight: Math.max(minHeight, contentGroup.implicitHeight)

    ListCaretBitmap { id: caretBitmap }
    ListCaretSelectedBitmap { id: caretSelectedBitmap }

    // Only the bottom corners round: the rounded rectangle reaches above the
    // row by its radius and is cut there.
    Item {
        anchors.fill: parent
        clip: renderer.bottomRadius > 0
        Rectangle {
            id: bgRect
            objectName: "bgRect"
            y: -radius
            width: parent.width
            height: parent.height + radius
            radius: renderer.bottomRadius
            gradient: Gradient {
                GradientStop { position: renderer.gradientTopPosition; color: renderer.topTopColor }
                GradientStop { position: 1.0; color: renderer.topBottomColor }
            }
        }
    }

    Rectangle {
        id: borderTopRect
        objectName: "borderTopRect"
        width: parent.width
        height: Math.max(1, Math.round(SkinDensity.scale))
        color: Qt.rgba(0.83, 0.86, 0.9, renderer.borderTopAlpha)
    }

    Row {
        id: contentGroup
        objectName: "contentGroup"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 0
        padding: 0

        Column {
            id: imageGroup
            objectName: "imageGroup"
            visible: associatedImage.enabled
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            topPadding: renderer.paddingTop
            bottomPadding: renderer.paddingBottom
            leftPadding: renderer.paddingLeft
            rightPadding: 0

            AssociatedImage {
                id: associatedImage
                objectName: "associatedImage"
                width: renderer.imageWidth
                height: renderer.imageHeight
                source: renderer.imageDisplay
                enabled: renderer.imageDisplay.length > 0
                selected: renderer.selectedLook
            }
        }

        Column {
            id: labelGroup
            objectName: "labelGroup"
            anchors.verticalCenter: parent.verticalCenter
            width: contentGroup.width - (imageGroup.visible ? imageGroup.width : 0)
            spacing: 0
            leftPadding: renderer.paddingLeft
            rightPadding: 3 * renderer.paddingRight
            topPadding: renderer.paddingTop - renderer.labelOffset
            bottomPadding: renderer.paddingBottom - renderer.labelOffset

            Text {
                id: titleField
                objectName: "titleField"
                width: labelGroup.width - labelGroup.leftPadding - labelGroup.rightPadding
                text: renderer.titleDisplay
                visible: text.length > 0
                color: renderer.titleColor
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                elide: Text.ElideRight
                font.family: Fonts.family("signika", Font.Bold)
                font.weight: Font.Bold
                font.pixelSize: Math.round(15 * SkinDensity.scale)
            }
            Text {
                id: abstractField
                objectName: "abstractField"
                width: titleField.width
                topPadding: Math.round(2 * SkinDensity.scale)
                text: renderer.abstractDisplay
                visible: text.length > 0
                color: renderer.abstractColor
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                elide: Text.ElideRight
                font.family: Fonts.family("enriqueta", Font.Medium)
                font.weight: Font.Medium
                font.pixelSize: Math.round(13 * SkinDensity.scale)
            }
        }
    }

    Image {
        id: caretImage
        objectName: "caretImage"
        anchors.right: parent.right
        anchors.rightMargin: renderer.paddingRight
        anchors.verticalCenter: parent.verticalCenter
        source: renderer.selectedLook ? caretSelectedBitmap.source : caretBitmap.source
    }

    component SelectionLook: PropertyChanges {
        target: renderer
        gradientTopPosition: 0
        topTopColor: renderer.selectionTopColor
        topBottomColor: renderer.selectionBottomColor
    }

    states: [
        State { name: "normalOnly" },
        State { name: "selectedOnly"; SelectionLook {} },
        State { name: "normalAndFirst"; PropertyChanges { target: renderer; borderTopAlpha: 0 } },
        State {
            name: "selectedAndFirst"
            SelectionLook {}
            PropertyChanges { target: renderer; borderTopAlpha: 0 }
        },
        State { name: "normalAndLast" },
        State { name: "selectedAndLast"; SelectionLook {} },
        State { name: "normalAndFirstAndLast"; PropertyChanges { target: renderer; borderTopAlpha: 0 } },
        State {
            name: "selectedAndFirstAndLast"
            SelectionLook {}
            PropertyChanges { target: renderer; borderTopAlpha: 0 }
        }
    ]
}
