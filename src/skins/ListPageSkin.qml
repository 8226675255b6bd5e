import QtQuick
import Wendrel

// The plain list screen: one vertical list of rows over the whole screen and
// the foot bar over its bottom; the last row scrolls clear of the bar. A tap
// chooses the row and hands it to the screen.
Skin {
    id: skin

    readonly property alias listCollection: listCollection
    readonly property alias list: list
    readonly property alias contentGroup: contentGroup
    readonly property alias footActionBar: footActionBar

    state: "disabled"

    RowCollection {
        id: listCollection
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: "#eef1f5"
            visible: listCollection.count > 0
        }

        RowListView {
            id: list
            objectName: "list"
            anchors.fill: parent
            clip: true
            model: listCollection
            currentIndex: -1
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: LayoutUtil.footContentHeight

            onRowTapped: (index, record) => {
                list.currentIndex = index
                if (skin.hostComponent)
                    skin.hostComponent.listChange(record)
            }
            // The plain row unless the screen names a renderer.
            delegate: String(list.itemRenderer).length > 0 ? rendererRow : plainRow

            Component {
                id: plainRow
                ListItemRenderer {
                    id: row
                    required record
                    required property int index
                    readonly property RowListView view: ListView.view as RowListView
                    objectName: "row" + index
                    width: ListView.view.width
                    height: implicitHeight
                    owner: ListView.view
                    itemIndex: index
                    selected: ListView.isCurrentItem

                    TapHandler {
                        onTapped: row.view.rowTapped(row.index, row.record)
                    }
                }
            }

            Component {
                id: rendererRow
                Item {
                    id: rendererItem
                    required property var record
                    required property int index
                    readonly property bool current: ListView.isCurrentItem
                    readonly property RowListView view: ListView.view as RowListView
                    objectName: "row" + index
                    width: ListView.view.width
                    height: loader.item ? (loader.item as Item).height : 0

                    Loader {
                        id: loader
                        width: parent.width
                        source: rendererItem.view ? rendererItem.view.itemRenderer : ""
                        onLoaded: {
                            item.owner = rendererItem.view
                            item.itemIndex = Qt.binding(function() { return rendererItem.index })
                            item.selected = Qt.binding(function() { return rendererItem.current })
                            item.record = Qt.binding(function() { return rendererItem.record })
                        }
                    }
                    TapHandler {
                        onTapped: rendererItem.view.rowTapped(rendererItem.index, rendererItem.record)
                    }
                }
            }
        }
    }

    PageFootBar {
        id: footActionBar
        objectName: "footActionBar"
        z: 1
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
