import QtQuick
import Wendrel

// The pagers' drawing (the skin takes its parts by name): a dark fill behind, then the content (the one-page
// preview and the pager list, one record per page of the skin's width) in a
// clip that rounds its bottom corners and travels with a pull past either
// end, then the overlay with the screen's own foot bar (back only: every
// page carries a foot bar of its own for its bookmark).
Item {
    id: layout

    required property DetailListPageSkinBase skin

    readonly property alias contentMask: contentMask
    readonly property alias contentGroup: contentGroup
    readonly property alias list: list
    readonly property alias listCollection: listCollection
    readonly property alias listPreview: listPreview
    readonly property alias listCollectionPreview: listCollectionPreview
    readonly property alias interfaceGroup: interfaceGroup
    readonly property alias footActionBar: footActionBar

    RowCollection { id: listCollection; objectName: "listCollection" }
    RowCollection { id: listCollectionPreview; objectName: "listCollectionPreview" }

    Rectangle {
        id: background
        anchors.fill: parent
        color: "#1c252f"
    }

    // Sized and moved by the skin; what lies outside it is clipped.
    Item {
        id: contentMask
        objectName: "contentMask"
        clip: true

        Item {
            id: contentGroup
            objectName: "contentGroup"
            x: -contentMask.x
            width: layout.width
            height: layout.height

            RowListView {
                id: listPreview
                objectName: "listPreview"
                anchors.fill: parent
                z: layout.skin.previewInFront ? 1 : 0
                // In front it only covers the jump: input goes to the pager.
                enabled: !layout.skin.previewInFront
                orientation: ListView.Horizontal
                interactive: false
                currentIndex: -1
                highlightFollowsCurrentItem: false
                model: listCollectionPreview
                skin: layout.skin
                delegate: pageDelegate
            }

            RowListView {
                id: list
                objectName: "list"
                anchors.fill: parent
                orientation: ListView.Horizontal
                // An empty list leaves the preview under it to the user.
                interactive: count > 0
                snapMode: ListView.SnapOneItem
                boundsBehavior: Flickable.DragAndOvershootBounds
                currentIndex: -1
                highlightFollowsCurrentItem: false
                model: listCollection
                skin: layout.skin
                delegate: pageDelegate
            }
        }

        MaskShape {
            anchors.fill: parent
            radius: layout.skin.radius
            squareTop: true
            color: background.color
        }
    }

    Item {
        id: interfaceGroup
        objectName: "interfaceGroup"

        PageFootBar {
            id: footActionBar
            objectName: "footActionBar"
            mode: "rendererList"
        }
    }

    // One page: the skin's renderer over the whole page; a tap selects it.
    Component {
        id: pageDelegate
        Item {
            id: page
            required property var record
            required property int index
            readonly property RowListView view: ListView.view as RowListView
            readonly property DetailListPageSkinBase skin: view ? view.skin as DetailListPageSkinBase : null
            readonly property bool current: ListView.isCurrentItem
            objectName: "page" + index
            width: view ? view.width : 0
            height: view ? view.height : 0

            Loader {
                id: renderer
                objectName: "renderer"
                anchors.fill: parent
                source: page.skin ? page.skin.rendererSource : ""
            }
            Binding {
                target: renderer.item
                when: renderer.status === Loader.Ready
                property: "hostPage"
                value: page.skin ? page.skin.hostComponent : null
            }
            Binding {
                target: renderer.item
                when: renderer.status === Loader.Ready
                property: "record"
                value: page.record
            }
            Binding {
                target: renderer.item
                when: renderer.status === Loader.Ready
                property: "itemIndex"
                value: page.index
            }
            Binding {
                target: renderer.item
                when: renderer.status === Loader.Ready
                property: "selected"
                value: page.current
            }
            TapHandler {
                onTapped: page.skin.listTap(page.view, page.index)
            }
        }
    }
}
