import QtQuick
import QtQuick.Controls.Basic
import Wendrel

// The share sheet: a dimmed page behind a sheet that slides up from the
// bottom with a heading and five buttons. Every tap inside goes to the
// panel, which opens the link and decides whether the sheet stays open.
Skin {
    id: skin

    readonly property real scale: SkinDensity.scale
    readonly property color chrome: LayoutUtil.chromeColor
    readonly property SharingPanel panel: skin.hostComponent as SharingPanel

    // The button reaches the panel, the column it sits in and the density
    // through its own properties: an inline component sees no outer ids.
    component ShareButton: Button {
        id: button
        required property SharingPanel panel
        readonly property Column column: button.parent as Column
        property color fill: LayoutUtil.chromeColor
        property color ink: "#ffffff"
        width: button.column ? button.column.width - button.column.leftPadding - button.column.rightPadding : 0
        height: Math.round(40 * SkinDensity.scale)
        font.family: Fonts.signika
        font.weight: Font.Bold
        font.pixelSize: Math.round(15 * SkinDensity.scale)
        onClicked: button.panel?.tapped(button.objectName)
        background: Rectangle {
            radius: Math.round(4 * SkinDensity.scale)
            color: button.down ? Qt.darker(button.fill, 1.18) : button.fill
            border.width: 1
            border.color: Qt.darker(button.fill, 1.25)
        }
        contentItem: Text {
            text: button.text
            font: button.font
            color: button.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    // Behind the sheet: the dimmed page.
    Rectangle {
        id: dimRect
        objectName: "dimRect"
        anchors.fill: parent
        color: "#000000"
        opacity: 0
        visible: opacity > 0
    }

    Item {
        id: containerGroup
        objectName: "containerGroup"
        width: parent.width
        height: parent.height
        y: skin.height
        visible: false

        // Every tap inside the sheet stops here.
        MouseArea {
            anchors.fill: parent
            onClicked: (mouse) => {
                const hit = panelGroup.childAt(mouse.x - contentGroup.x - panelGroup.x,
                                               mouse.y - contentGroup.y - panelGroup.y)
                skin.hostComponent.tapped(hit ? hit.objectName : objectName)
            }
        }

        Item {
            id: contentGroup
            objectName: "contentGroup"
            width: Math.min(parent.width, Math.round(420 * skin.scale))
            height: panelGroup.implicitHeight
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom

            // The sheet itself.
            Rectangle {
                id: sheetRect
                objectName: "sheetRect"
                anchors.fill: parent
                anchors.bottomMargin: -radius
                radius: Math.round(8 * skin.scale)
                color: "#f7f9fb"
                border.width: 1
                border.color: "#cfd7df"
            }

            Column {
                id: panelGroup
                objectName: "panelGroup"
                width: parent.width

                Text {
                    id: titleLabel
                    objectName: "titleLabel"
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    text: "Share"
                    color: "#2b3138"
                    font.family: Fonts.signika
                    font.weight: Font.Bold
                    font.pixelSize: Math.round(18 * skin.scale)
                    horizontalAlignment: Text.AlignHCenter
                    bottomPadding: Math.round(4 * skin.scale)
                }
                ShareButton {
                    id: browserButton
                    objectName: "browserButton"
                    panel: skin.panel
                    text: "Open in Browser"
                }
                ShareButton {
                    id: emailButton
                    objectName: "emailButton"
                    panel: skin.panel
                    text: "Email"
                }
                ShareButton {
                    id: facebookButton
                    objectName: "facebookButton"
                    panel: skin.panel
                    text: "Facebook"
                    fill: "#3b5998"
                }
                ShareButton {
                    id: twitterButton
                    objectName: "twitterButton"
                    panel: skin.panel
                    text: "Twitter"
                    fill: "#1d9bf0"
                }
                Item {
                    id: spacer
                    objectName: "spacer"
                    width: 1
                    height: Math.round(4 * skin.scale)
                }
                ShareButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    panel: skin.panel
                    text: "Cancel"
                    fill: "#e4e9ee"
                    ink: "#2b3138"
                }
            }
        }
    }

    Component.onCompleted: {
        panelGroup.spacing = StyleManager.styleInt("SharingPanelSkin", "gap")
        panelGroup.padding = StyleManager.styleNumber("SharingPanelSkin", "padding")
    }

    states: [
        State {
            name: "disabled"
            PropertyChanges { target: containerGroup; y: skin.height; visible: false }
            PropertyChanges { target: dimRect; opacity: 0 }
        },
        State {
            name: "normal"
            PropertyChanges { target: containerGroup; y: 0; visible: true }
            PropertyChanges { target: dimRect; opacity: 0.45 }
        }
    ]

    transitions: [
        Transition {
            from: "disabled"
            to: "normal"
            SequentialAnimation {
                PropertyAction { target: containerGroup; property: "visible" }
                ParallelAnimation {
                    NumberAnimation { target: containerGroup; property: "y"; duration: 220; easing.type: Easing.OutCubic }
                    NumberAnimation { target: dimRect; property: "opacity"; duration: 220 }
                }
            }
        },
        Transition {
            from: "normal"
            to: "disabled"
            SequentialAnimation {
                ParallelAnimation {
                    NumberAnimation { target: containerGroup; property: "y"; duration: 180; easing.type: Easing.InCubic }
                    NumberAnimation { target: dimRect; property: "opacity"; duration: 180 }
                }
                PropertyAction { target: containerGroup; property: "visible" }
            }
        }
    ]
}
