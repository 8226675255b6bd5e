import QtQuick
import Wendrel

// The action bar: background, shadowed title (and subtitle), the navigation
// button at the left and the action button at the right.
Skin {
    id: skin

    readonly property PageActionBar bar: skin.hostComponent as PageActionBar
    readonly property int barHeight: skin.bar ? skin.bar.barHeight : 0
    readonly property int buttonSlotWidth: skin.bar ? skin.bar.buttonSlotWidth : 0
    readonly property bool showsSubtitle: state === "subtitle"
    readonly property color shadowColor: {
        const c = Wendrel.style("textShadowColor")
        const a = Wendrel.style("textShadowAlpha")
        return Qt.rgba(c.r, c.g, c.b, a === undefined ? 0.35 : a)
    }
    readonly property int titleSize: Math.round(barHeight * (showsSubtitle ? 0.36 : 0.42))
    readonly property int subtitleSize: Math.round(barHeight * 0.25)
    readonly property int labelWidth: Math.max(0, width - 2 * buttonSlotWidth)

    implicitHeight: barHeight

    PageActionBarBackground {
        id: bg
        objectName: "bg"
        anchors.fill: parent
    }

    Column {
        id: labelShadowGroup
        objectName: "labelShadowGroup"
        y: 2
        height: skin.barHeight - 2
        width: skin.labelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0
        topPadding: Math.max(0, (height - implicitContentHeight) / 2)
        readonly property real implicitContentHeight: titleShadowLabel.height
                                                     + (subtitleShadowLabel.visible ? subtitleShadowLabel.height : 0)

        Text {
            id: titleShadowLabel
            objectName: "titleShadowLabel"
            width: parent.width
            text: titleLabel.text
            font: titleLabel.font
            color: skin.shadowColor
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        Text {
            id: subtitleShadowLabel
            objectName: "subtitleShadowLabel"
            width: parent.width
            visible: skin.showsSubtitle
            text: subtitleLabel.text
            font: subtitleLabel.font
            color: skin.shadowColor
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    Row {
        id: content
        objectName: "content"
        width: parent.width
        height: skin.barHeight
        spacing: 0
        padding: 0

        TypedButton {
            id: navButton
            objectName: "navButton"
            width: skin.buttonSlotWidth
            height: skin.barHeight
        }

        Column {
            id: labelGroup
            objectName: "labelGroup"
            width: skin.labelWidth
            height: skin.barHeight
            spacing: 0
            topPadding: Math.max(0, (height - implicitContentHeight) / 2)
            readonly property real implicitContentHeight: titleLabel.height
                                                         + (subtitleLabel.visible ? subtitleLabel.height : 0)

            Text {
                id: titleLabel
                objectName: "titleLabel"
                width: parent.width
                color: "#ffffff"
                font.family: Fonts.signika
                font.weight: Font.Bold
                font.pixelSize: skin.titleSize
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
            Text {
                id: subtitleLabel
                objectName: "subtitleLabel"
                width: parent.width
                visible: skin.showsSubtitle
                color: Qt.rgba(1, 1, 1, 0.82)
                font.family: Fonts.signikaMedium
                font.weight: Font.Medium
                font.pixelSize: skin.subtitleSize
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }

        TypedButton {
            id: actionButton
            objectName: "actionButton"
            width: skin.buttonSlotWidth
            height: skin.barHeight
        }
    }

    Rectangle {
        id: borderBottom
        objectName: "borderBottom"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.darker(LayoutUtil.chromeColorDark, 1.6)
    }

    states: [
        State { name: "normal" },
        State { name: "subtitle" },
        State { name: "disabled" }
    ]
}
