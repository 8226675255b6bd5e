import QtQuick
import Wendrel

// A drawer section heading: the section's icon, its title in capitals with
// a dark copy behind it, and a line above and below.
MenuListSectionItemRendererBase {
    id: renderer

    readonly property int lineSize: Math.max(1, Math.round(SkinDensity.scale))

    implicitHeight: paddingTop + titleField.implicitHeight + paddingBottom

    Rectangle {
        objectName: "bgFill"
        anchors.fill: parent
        color: renderer.bgFillColor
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
    }

    Image {
        id: iconField
        objectName: "iconField"
        x: renderer.iconX
        // Centred on the title's line.
        y: renderer.paddingTop + Math.round((titleField.implicitHeight - height) / 2)
        width: renderer.iconWidth
        height: renderer.iconHeight
        visible: renderer.iconShown
        source: renderer.iconSource
        fillMode: Image.PreserveAspectFit
    }

    Text {
        id: titleFieldShadow
        objectName: "titleFieldShadow"
        x: renderer.shadowX
        y: renderer.shadowY
        text: renderer.titleText
        font: titleField.font
        color: Qt.rgba(0, 0, 0, 0.6)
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
            text: renderer.titleText
            font.family: Fonts.family("signika", 700)
            font.pixelSize: Math.round(12 * SkinDensity.scale)
            font.letterSpacing: Math.round(SkinDensity.scale)
            color: "#8fa6bd"
        }
    }
}
