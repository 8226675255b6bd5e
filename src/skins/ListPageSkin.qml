import QtQuick
import Wendrel

// The plain list of a list screen: one row per record, its title (or page
// title) and subtitle. A tap chooses the row and hands it to the screen.
Skin {
    id: skin

    readonly property alias listCollection: listCollection
    readonly property alias list: list
    readonly property alias contentGroup: contentGroup

    state: "disabled"

    RowCollection {
        id: listCollection
    }

    Item {
        id: contentGroup
        anchors.fill: parent

        ListView {
            id: list
            objectName: "list"
            anchors.fill: parent
            clip: true
            model: listCollection
            currentIndex: -1
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds

            delegate: Rectangle {
                id: row
                required property var record
                required property int index
                readonly property bool selected: ListView.isCurrentItem
                readonly property string heading: record.title ? record.title
                                                  : (record.pageTitle ? record.pageTitle : "")
                width: ListView.view.width
                height: Math.max(LayoutUtil.gridContentHeight + 2 * LayoutUtil.gridPaddingVertical,
                                 labels.implicitHeight + 2 * LayoutUtil.gridPaddingVertical)
                color: selected ? Wendrel.style("selectionColor") : "#fefefe"

                Column {
                    id: labels
                    anchors.verticalCenter: parent.verticalCenter
                    x: LayoutUtil.gridPaddingHorizontal
                    width: parent.width - 2 * LayoutUtil.gridPaddingHorizontal
                    Text {
                        width: parent.width
                        text: row.heading
                        elide: Text.ElideRight
                        font.family: Fonts.family("signika", Font.Bold)
                        font.weight: Font.Bold
                        font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.4)
                        color: row.selected ? "#ffffff" : "#1f2a36"
                    }
                    Text {
                        width: parent.width
                        text: row.record.subtitle ? row.record.subtitle : ""
                        visible: text.length > 0
                        elide: Text.ElideRight
                        font.family: Fonts.family("enriqueta", Font.Medium)
                        font.weight: Font.Medium
                        font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.3)
                        color: row.selected ? "#e6f0fa" : "#6b7a8a"
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "#e3e8ee"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        list.currentIndex = row.index
                        if (skin.hostComponent)
                            skin.hostComponent.listChange(row.record)
                    }
                }
            }
        }
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
