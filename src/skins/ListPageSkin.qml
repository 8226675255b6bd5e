pragma ComponentBehavior: Bound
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

    // The renderers a screen can name for its rows; each row below is that
    // renderer itself, compiled with the skin.
    readonly property url tweetRenderer: Qt.resolvedUrl("../renderers/TweetItemRenderer.qml")
    readonly property url contactRenderer: Qt.resolvedUrl("../renderers/ContactItemRenderer.qml")

    state: "disabled"

    function chooseRow(index: int, record: var) {
        list.currentIndex = index
        const page = skin.hostComponent as Page
        if (page)
            page.listChange(record)
    }

    // The row for the renderer the screen names: the plain row unless it
    // names one of the others.
    function rowFor(renderer: url): Component {
        const named = String(renderer)
        if (named === String(skin.tweetRenderer))
            return tweetRow
        if (named === String(skin.contactRenderer))
            return contactRow
        if (named.length > 0)
            console.warn("ListPageSkin: no row for", named)
        return plainRow
    }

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

        ListView {
            id: list
            objectName: "list"

            // A row renderer of the screen's choice (a file of the module).
            property url itemRenderer
            // The rows under the pointer and under a press, from the list's
            // one hover handler and one tap handler.
            readonly property int hoveredIndex: rowHover.hovered
                ? indexAt(rowHover.point.position.x + contentX, rowHover.point.position.y + contentY)
                : -1
            readonly property int pressedIndex: rowTap.pressed
                ? indexAt(rowTap.point.pressPosition.x + contentX, rowTap.point.pressPosition.y + contentY)
                : -1

            anchors.fill: parent
            clip: true
            model: listCollection
            currentIndex: -1
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: LayoutUtil.footContentHeight
            delegate: skin.rowFor(list.itemRenderer)

            HoverHandler {
                id: rowHover
            }
            TapHandler {
                id: rowTap
                onTapped: (point) => {
                    const index = list.indexAt(point.position.x + list.contentX,
                                               point.position.y + list.contentY)
                    if (index >= 0)
                        skin.chooseRow(index, listCollection.get(index))
                }
            }
        }
    }

    Component {
        id: plainRow
        ListItemRenderer {
            required record
            required property int index
            objectName: "row" + index
            width: list.width
            height: implicitHeight
            owner: list
            itemIndex: index
            selected: ListView.isCurrentItem
        }
    }

    Component {
        id: tweetRow
        TweetItemRenderer {
            required record
            required property int index
            objectName: "row" + index
            width: list.width
            owner: list
            itemIndex: index
            selected: ListView.isCurrentItem
            pressed: list.pressedIndex === index
            hovered: list.hoveredIndex === index
        }
    }

    Component {
        id: contactRow
        ContactItemRenderer {
            required record
            required property int index
            objectName: "row" + index
            width: list.width
            owner: list
            itemIndex: index
            selected: ListView.isCurrentItem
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
