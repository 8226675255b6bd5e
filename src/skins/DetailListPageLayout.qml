pragma ComponentBehavior: Bound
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

            ListView {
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
                delegate: layout.pageFor(layout.skin.rendererSource)
            }

            ListView {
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
                delegate: layout.pageFor(layout.skin.rendererSource)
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

    // The page for the renderer the skin names (its rendererSelect): the
    // renderer itself over the whole page, compiled with the layout; a tap
    // selects it.
    function pageFor(renderer: url): Component {
        return String(renderer) === String(Qt.resolvedUrl("../renderers/ImageDetailListItemRenderer.qml"))
            ? photoPage : articlePage
    }

    Component {
        id: articlePage
        DetailListItemRenderer {
            id: page
            required record
            required property int index
            objectName: "page" + index
            width: ListView.view.width
            height: ListView.view.height
            hostPage: layout.skin.hostComponent as Page
            owner: ListView.view
            itemIndex: index
            selected: ListView.isCurrentItem

            TapHandler {
                onTapped: layout.skin.listTap(page.ListView.view, page.index)
            }
        }
    }

    Component {
        id: photoPage
        ImageDetailListItemRenderer {
            id: page
            required record
            required property int index
            objectName: "page" + index
            width: ListView.view.width
            height: ListView.view.height
            hostPage: layout.skin.hostComponent as Page
            owner: ListView.view
            itemIndex: index
            selected: ListView.isCurrentItem

            TapHandler {
                onTapped: layout.skin.listTap(page.ListView.view, page.index)
            }
        }
    }
}
