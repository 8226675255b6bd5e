pragma ComponentBehavior: Bound
import QtQuick
import Wendrel

// The detail screens' own layout: head (title, subtitle, date), picture,
// body (byline, rich text), related rows, and the foot bar below. The host
// shows and hides each member; this file only arranges them.
Skin {
    id: skin

    readonly property alias contentGroup: contentGroup
    readonly property alias scroller: scroller
    readonly property alias scrollerContentGroup: scrollerContentGroup
    readonly property alias headGroup: headGroup
    readonly property alias titleHGroup: titleHGroup
    readonly property alias titleField: titleField
    readonly property alias subtitleField: subtitleField
    readonly property alias dateField: dateField
    readonly property alias imageGroup: imageGroup
    readonly property alias imageField: imageField
    readonly property alias imageBorder: imageBorder
    readonly property alias bodyGroup: bodyGroup
    readonly property alias bylineField: bylineField
    readonly property alias contentField: contentField
    readonly property alias list: list
    readonly property alias listCollection: listCollection
    readonly property alias spacer: spacer
    readonly property alias footActionBar: footActionBar
    readonly property alias interfaceGroup: interfaceGroup

    readonly property DetailPage page: skin.hostComponent as DetailPage
    readonly property real padding: skin.page && skin.page.groupPadding > 0
                                    ? skin.page.groupPadding : LayoutUtil.gridPaddingHorizontal
    readonly property real gap: skin.page && skin.page.groupGap > 0
                                ? skin.page.groupGap : LayoutUtil.gridPaddingVertical
    readonly property color inkColor: "#1f2a36"
    readonly property color quietColor: "#5b6675"

    state: "disabled"

    RowCollection { id: listCollection }

    Rectangle {
        anchors.fill: parent
        color: "#f7f8fa"
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.fill: parent

        Flickable {
            id: scroller
            objectName: "scroller"
            anchors.fill: parent
            clip: true
            contentHeight: scrollerContentGroup.height + LayoutUtil.footContentHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: scrollerContentGroup
                objectName: "scrollerContentGroup"
                x: skin.padding
                y: skin.padding
                width: scroller.width - 2 * skin.padding
                spacing: skin.gap

                Column {
                    id: headGroup
                    objectName: "headGroup"
                    width: parent.width
                    visible: false
                    spacing: 4

                    Row {
                        id: titleHGroup
                        objectName: "titleHGroup"
                        width: parent.width
                        Text {
                            id: titleField
                            objectName: "titleField"
                            width: titleHGroup.width
                            visible: false
                            wrapMode: Text.Wrap
                            font.family: Fonts.family("enriqueta", Font.Bold)
                            font.weight: Font.Bold
                            font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.42)
                            color: skin.inkColor
                        }
                    }
                    Text {
                        id: subtitleField
                        objectName: "subtitleField"
                        width: parent.width
                        visible: false
                        wrapMode: Text.Wrap
                        font.family: Fonts.family("signika", Font.Medium)
                        font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.3)
                        color: skin.quietColor
                    }
                    Text {
                        id: dateField
                        objectName: "dateField"
                        width: parent.width
                        visible: false
                        font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.26)
                        color: skin.quietColor
                    }
                }

                Item {
                    id: imageGroup
                    objectName: "imageGroup"
                    visible: false
                    width: parent.width
                    height: imageField.height + 2 * imageBorder.border.width

                    Rectangle {
                        id: imageBorder
                        objectName: "imageBorder"
                        anchors.fill: parent
                        color: "transparent"
                        radius: skin.page ? skin.page.radiusSize : 0
                        border.width: skin.page ? skin.page.imageBorderSize : 0
                        border.color: "#c9ced6"
                    }
                    Image {
                        id: imageField
                        objectName: "imageField"
                        x: imageBorder.border.width
                        y: imageBorder.border.width
                        width: skin.page && skin.page.imageWidth > 0
                               ? Math.min(skin.page.imageWidth, imageGroup.width - 2 * x)
                               : imageGroup.width - 2 * x
                        height: skin.page && skin.page.imageHeight > 0
                                ? skin.page.imageHeight
                                : (sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : 0)
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }

                Column {
                    id: bodyGroup
                    objectName: "bodyGroup"
                    width: parent.width
                    visible: false
                    spacing: skin.gap

                    Text {
                        id: bylineField
                        objectName: "bylineField"
                        width: parent.width
                        visible: false
                        wrapMode: Text.Wrap
                        font.italic: true
                        font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.28)
                        color: skin.quietColor
                    }
                    HTMLTextField {
                        id: contentField
                        objectName: "contentField"
                        width: parent.width
                        height: implicitHeight
                        visible: false
                    }
                }

                ListView {
                    id: list
                    objectName: "list"
                    width: parent.width
                    height: contentHeight
                    visible: false
                    interactive: false
                    currentIndex: -1
                    model: skin.page && skin.page.listCollection
                           ? skin.page.listCollection : listCollection
                    delegate: ListItemRenderer {
                        id: row
                        required record
                        required property int index
                        objectName: "row" + index
                        width: list.width
                        height: implicitHeight
                        owner: list
                        itemIndex: index
                        selected: ListView.isCurrentItem

                        TapHandler {
                            onTapped: {
                                list.currentIndex = row.index
                                if (skin.page)
                                    skin.page.listChange(row.record)
                            }
                        }
                    }
                }

                Item {
                    id: spacer
                    objectName: "spacer"
                    width: parent.width
                    height: skin.gap
                }
            }
        }
    }

    PageFootBar {
        id: footActionBar
        objectName: "footActionBar"
        z: 1
    }

    Item {
        id: interfaceGroup
        objectName: "interfaceGroup"
        z: 2
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
