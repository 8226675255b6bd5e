import QtQuick
import Wendrel

// The drawer's title bar: the bar background, the logo, the title over its
// shadow copy and the subtitle below, and a bottom line.
Skin {
    id: skin

    readonly property var host: hostComponent
    readonly property int barHeight: LayoutUtil.gridPaddingVertical * 2 + LayoutUtil.gridContentHeight
    readonly property alias bg: bg
    readonly property alias iconGroup: iconGroup
    readonly property alias iconImage: iconImage
    readonly property alias labelGroup: labelGroup
    readonly property alias titleField: titleField
    readonly property alias titleFieldShadow: titleFieldShadow
    readonly property alias subtitleField: subtitleField
    readonly property alias borderBottom: borderBottom

    implicitHeight: barHeight + 1
    state: "disabled"

    PageActionBarBackground {
        id: bg
        width: parent.width
        height: skin.barHeight
    }

    Item {
        id: iconGroup
        x: LayoutUtil.gridPaddingHorizontal
        y: LayoutUtil.gridPaddingVertical
        width: skin.host ? skin.host.iconGroupSize : 29
        height: width
        Image {
            id: iconImage
            anchors.centerIn: parent
            width: skin.host ? skin.host.iconSize : 29
            height: width
            sourceSize.width: iconImage.width
            sourceSize.height: iconImage.height
            source: skin.host ? skin.host.logoSource : ""
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }

    Column {
        id: labelGroup
        spacing: 0
        x: iconGroup.x + iconGroup.width + LayoutUtil.gridGapHorizontal
        width: skin.width - x - LayoutUtil.gridPaddingHorizontal
        anchors.verticalCenter: bg.verticalCenter

        Item {
            width: labelGroup.width
            height: titleField.implicitHeight
            Text {
                id: titleFieldShadow
                objectName: "titleFieldShadow"
                width: parent.width
                y: -1
                elide: Text.ElideRight
                font: titleField.font
                color: "#66000000"
            }
            Text {
                id: titleField
                objectName: "titleField"
                width: parent.width
                elide: Text.ElideRight
                font.family: Fonts.family("signika", Font.Bold)
                font.weight: Font.Bold
                font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.52)
                color: "#ffffff"
            }
        }
        Text {
            id: subtitleField
            objectName: "subtitleField"
            width: labelGroup.width
            elide: Text.ElideRight
            visible: false
            font.family: Fonts.family("signika", Font.Medium)
            font.weight: Font.Medium
            font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.3)
            color: "#d6e4f0"
        }
    }

    Rectangle {
        id: borderBottom
        y: bg.height
        width: parent.width
        height: 1
        color: LayoutUtil.chromeColorDark
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
