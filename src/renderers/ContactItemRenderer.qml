import QtQuick
import Wendrel

// A contact card: the name on a soft gradient while closed; open (chosen),
// a white card with the phone, toll-free, fax, e-mail and address lines and
// the e-mail button over the map and call buttons. The height change
// between the two is animated.
ContactItemRendererBase {
    id: card

    property color topColor: "#ffffff"
    property color bottomColor: "#eef2f6"
    readonly property real innerWidth: width - 2 * paddingHorizontal
    readonly property bool open: state === "selected"
    readonly property int iconSize: Math.round(20 * SkinDensity.scale)
    readonly property font detailFont: Qt.font({ family: Fonts.family("enriqueta", Font.Medium),
                                                 weight: Font.Medium,
                                                 pixelSize: Math.round(14 * SkinDensity.scale) })
    readonly property font buttonFont: Qt.font({ family: Fonts.family("signika", Font.Bold),
                                                 weight: Font.Bold,
                                                 pixelSize: Math.round(13 * SkinDensity.scale) })

    implicitHeight: contentGroup.implicitHeight
    height: implicitHeight
    clip: true

    Behavior on height {
        NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
    }

    DensityBitmap {
        id: emailIcon
        source160: "qrc:/assets/images/icon_email_32x32.png"
        source320: "qrc:/assets/images/icon_email_48x48.png"
    }
    DensityBitmap {
        id: mapIcon
        source160: "qrc:/assets/images/icon_locate_32x32.png"
        source320: "qrc:/assets/images/icon_locate_48x48.png"
    }
    DensityBitmap {
        id: phoneIcon
        source160: "qrc:/assets/images/icon_call_32x32.png"
        source320: "qrc:/assets/images/icon_call_48x48.png"
    }

    Rectangle {
        id: bgRect
        objectName: "bgRect"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: card.topColor }
            GradientStop { position: 1; color: card.bottomColor }
        }
    }
    Rectangle {
        width: parent.width
        height: Math.max(1, Math.round(SkinDensity.scale))
        color: "#d4dbe5"
        visible: card.itemIndex > 0
    }

    Column {
        id: contentGroup
        objectName: "contentGroup"
        width: parent.width

        Column {
            id: titleGroup
            objectName: "titleGroup"
            width: parent.width
            spacing: card.gap
            topPadding: card.paddingVertical + card.paddingTopFix
            bottomPadding: 0
            leftPadding: card.paddingHorizontal
            rightPadding: card.paddingHorizontal

            Text {
                id: titleField
                objectName: "titleField"
                width: card.innerWidth
                text: card.titleDisplay
                visible: text.length > 0
                wrapMode: Text.Wrap
                font.family: Fonts.family("signika", Font.Bold)
                font.weight: Font.Bold
                font.pixelSize: Math.round(16 * SkinDensity.scale)
                color: "#1f2a36"
            }
        }

        Column {
            id: metaGroup
            objectName: "metaGroup"
            width: parent.width
            visible: card.open
            spacing: card.gap
            topPadding: card.gap
            bottomPadding: 0
            leftPadding: card.paddingHorizontal
            rightPadding: card.paddingHorizontal

            Text {
                objectName: "phoneField"
                width: card.innerWidth
                text: card.phoneText
                visible: text.length > 0
                wrapMode: Text.Wrap
                font: card.detailFont
                color: "#33383d"
            }
            Text {
                objectName: "tollFreeField"
                width: card.innerWidth
                text: card.tollFreeText
                visible: text.length > 0
                wrapMode: Text.Wrap
                font: card.detailFont
                color: "#33383d"
            }
            Text {
                objectName: "faxField"
                width: card.innerWidth
                text: card.faxText
                visible: text.length > 0
                wrapMode: Text.Wrap
                font: card.detailFont
                color: "#33383d"
            }
            Text {
                objectName: "emailField"
                width: card.innerWidth
                text: card.emailText
                visible: text.length > 0
                wrapMode: Text.Wrap
                font: card.detailFont
                color: "#33383d"
            }
            Text {
                objectName: "addressField"
                width: card.innerWidth
                text: card.addressDisplay
                visible: text.length > 0
                wrapMode: Text.Wrap
                font: card.detailFont
                color: "#33383d"
            }
        }

        Item {
            id: labelGroupPaddingBottomSpacer
            objectName: "labelGroupPaddingBottomSpacer"
            width: parent.width
            height: card.paddingVertical
        }

        Item {
            id: buttonContainer
            objectName: "buttonContainer"
            width: parent.width
            visible: card.open
            height: card.hasButtons ? buttonGroup.implicitHeight : 0

            Column {
                id: buttonGroup
                objectName: "buttonGroup"
                width: parent.width
                visible: card.hasButtons
                spacing: card.gap
                topPadding: card.paddingVertical
                bottomPadding: card.paddingVertical
                leftPadding: card.paddingHorizontal
                rightPadding: card.paddingHorizontal

                ContactButtonSkin {
                    objectName: "emailButton"
                    width: card.innerWidth
                    visible: card.emailButtonShown
                    text: card.emailButtonText
                    icon.source: emailIcon.source
                    icon.width: card.iconSize
                    icon.height: card.iconSize
                    font: card.buttonFont
                    onClicked: card.buttonClick(objectName)
                }
                Row {
                    id: sideBySide
                    width: card.innerWidth
                    visible: card.mapButtonShown || card.phoneButtonShown
                    spacing: card.mapButtonShown && card.phoneButtonShown ? card.gap : 0

                    ContactButtonSkin {
                        objectName: "mapButton"
                        width: (sideBySide.width - sideBySide.spacing) * card.mapButtonShare
                        visible: card.mapButtonShown
                        text: card.mapButtonText
                        icon.source: mapIcon.source
                        icon.width: card.iconSize
                        icon.height: card.iconSize
                        font: card.buttonFont
                        onClicked: card.buttonClick(objectName)
                    }
                    ContactButtonSkin {
                        objectName: "phoneButton"
                        width: (sideBySide.width - sideBySide.spacing) * card.phoneButtonShare
                        visible: card.phoneButtonShown
                        text: card.phoneButtonText
                        icon.source: phoneIcon.source
                        icon.width: card.iconSize
                        icon.height: card.iconSize
                        font: card.buttonFont
                        onClicked: card.buttonClick(objectName)
                    }
                }
            }
        }
    }

    states: [
        State { name: "normal" },
        State {
            name: "selected"
            PropertyChanges { target: card; topColor: "#ffffff"; bottomColor: "#ffffff" }
        }
    ]
}
