import QtQuick
import Wendrel

// A drawer entry: its title with a dark copy behind it, a light line above
// and a dark one below; chosen, the row fills with the lighter chrome colour.
MenuListItemRendererBase {
    id: renderer

    property bool highlightShown: false
    property bool shadowShown: true
    readonly property int lineSize: Math.max(1, Math.round(SkinDensity.scale))

    implicitHeight: paddingTop + titleField.implicitHeight + paddingBottom

    Rectangle {
        objectName: "bgFill"
        anchors.fill: parent
        color: renderer.bgFillColor
    }
    Rectangle {
        objectName: "bgFillSelected"
        anchors.fill: parent
        color: renderer.bgFillColorSelected
        visible: renderer.highlightShown
    }
    Rectangle {
        objectName: "borderTop"
        width: parent.width
        height: renderer.lineSize
        color: renderer.borderTopColor
    }
    Rectangle {
        objectName: "borderBottom"
        anchors.bottom: parent.bottom
        width: parent.width
        height: renderer.lineSize
        color: renderer.borderBottomColor
        visible: renderer.borderBottomShown
    }

    Text {
        id: titleFieldShadow
        objectName: "titleFieldShadow"
        x: renderer.shadowX
        y: renderer.shadowY
        width: renderer.titleWidth - renderer.contentPaddingLeft - renderer.paddingRight
        text: renderer.titleText
        visible: renderer.shadowShown
        elide: Text.ElideRight
        font: titleField.font
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    Row {
        id: contentGroup
        objectName: "contentGroup"
        spacing: renderer.gap
        topPadding: renderer.paddingTop
        bottomPadding: renderer.paddingBottom
        leftPadding: renderer.contentPaddingLeft
        rightPadding: renderer.paddingRight

        Text {
            id: titleField
            objectName: "titleField"
            width: renderer.titleWidth - renderer.contentPaddingLeft - renderer.paddingRight
            text: renderer.titleText
            visible: renderer.titleShown
            elide: Text.ElideRight
            font.family: Fonts.family("signika", 500)
            font.pixelSize: Math.round(15 * SkinDensity.scale)
            color: "#eef3f8"
        }
    }

    states: [
        State { name: "normal" },
        State {
            name: "selected"
            PropertyChanges { target: renderer; highlightShown: true; shadowShown: false }
            // Light text reads at only 3.5:1 on the lighter chrome fill; this
            // dark ink reaches 4.8:1.
            PropertyChanges { target: titleField; color: "#07111b" }
        }
    ]
}
