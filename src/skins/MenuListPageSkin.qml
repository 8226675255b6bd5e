pragma ComponentBehavior: Bound
import QtQuick
import Wendrel

// The drawer's menu: section and entry rows in one list, and above it the
// optional row of drawer buttons with a shadow that darkens as the list
// scrolls under it. The rules live in MenuListPageSkinBase.
MenuListPageSkinBase {
    id: skin

    readonly property alias contentGroup: contentGroup
    readonly property alias scroller: scroller
    readonly property alias drawerGroupContainer: drawerGroupContainer
    readonly property alias drawerShadowGroup: drawerShadowGroup

    list: menuList
    listCollection: rows
    drawerGroup: drawerRow
    state: "disabled"

    RowCollection {
        id: rows
    }

    Rectangle {
        anchors.fill: parent
        color: Wendrel.style("contentBackgroundColor")
    }

    Column {
        id: contentGroup
        objectName: "contentGroup"
        anchors.fill: parent
    }

    Item {
        id: scroller
        objectName: "scroller"
        y: skin.drawerShown ? drawerRow.height : 0
        width: parent.width
        height: parent.height - y

        ListView {
            id: menuList
            objectName: "list"
            anchors.fill: parent
            clip: true
            model: rows
            currentIndex: -1
            // Rows below the fold are made when they are scrolled to.
            cacheBuffer: 0
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.DragOverBounds

            // Section and entry rows are two renderers, chosen for each row
            // by the skin's rendererSelect.
            delegate: Item {
                id: row
                required property var record
                required property int index
                readonly property bool current: ListView.isCurrentItem
                width: menuList.width
                height: loader.item ? (loader.item as Item).implicitHeight : 0

                Loader {
                    id: loader
                    width: parent.width
                    source: skin.rendererSelect(row.record)
                    onLoaded: {
                        item.owner = menuList
                        item.itemIndex = Qt.binding(function() { return row.index })
                        item.selected = Qt.binding(function() { return row.current })
                        item.record = Qt.binding(function() { return row.record })
                    }
                }
                TapHandler {
                    onTapped: skin.selectRow(row.index)
                }
            }
        }
    }

    Rectangle {
        id: drawerGroupContainer
        objectName: "drawerGroupContainer"
        visible: skin.drawerShown
        width: parent.width
        height: visible ? drawerRow.height + skin.drawerPull : 0
        color: Qt.darker(Wendrel.style("contentBackgroundColor"), 1.25)

        Row {
            id: drawerRow
            objectName: "drawerGroup"
            width: skin.drawerWidth
            spacing: skin.drawerPadding
            padding: skin.drawerPadding
        }
    }

    Item {
        id: drawerShadowGroup
        objectName: "drawerShadowGroup"
        visible: skin.drawerShown
        y: drawerRow.height - 1
        width: parent.width
        height: Math.round(8 * SkinDensity.scale)
        opacity: skin.drawerShadowAlpha

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0) }
            }
        }
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
