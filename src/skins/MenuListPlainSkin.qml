import QtQuick
import Wendrel

// A plain drawer menu until the drawer's own skin exists: section rows as
// headings, entries as titles. A tap on an entry starts its section.
Skin {
    id: skin

    readonly property alias listCollection: listCollection
    readonly property alias list: list

    state: "disabled"

    Rectangle {
        anchors.fill: parent
        color: Wendrel.style("contentBackgroundColor")
    }

    RowCollection {
        id: listCollection
    }

    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        clip: true
        model: listCollection
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds

        delegate: Item {
            id: row
            required property var record
            required property int index
            readonly property bool heading: skin.hostComponent ? skin.hostComponent.isHeading(record) : false
            readonly property bool selected: ListView.isCurrentItem
            width: ListView.view.width
            height: heading ? LayoutUtil.gridContentHeight
                            : LayoutUtil.gridContentHeight + LayoutUtil.gridPaddingVertical

            Rectangle {
                anchors.fill: parent
                color: row.heading ? Qt.darker(Wendrel.style("chromeColor"), 1.3)
                                   : (row.selected ? Wendrel.style("selectionColor") : "transparent")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: LayoutUtil.gridPaddingHorizontal
                width: Math.min(parent.width, LayoutUtil.gutterWidth) - 2 * LayoutUtil.gridPaddingHorizontal
                text: row.record.title ? row.record.title : (row.record.pageTitle ? row.record.pageTitle : "")
                elide: Text.ElideRight
                font.family: Fonts.family("signika", Font.Bold)
                font.weight: Font.Bold
                font.capitalization: row.heading ? Font.AllUppercase : Font.MixedCase
                font.pixelSize: Math.round(LayoutUtil.gridContentHeight * (row.heading ? 0.32 : 0.4))
                color: row.heading ? "#c9d6e3" : "#ffffff"
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.08)
            }
            MouseArea {
                anchors.fill: parent
                enabled: !row.heading
                onClicked: {
                    list.currentIndex = row.index
                    if (skin.hostComponent)
                        skin.hostComponent.nav(row.record, "reset")
                }
            }
        }
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
