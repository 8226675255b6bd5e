pragma ComponentBehavior: Bound
import QtQuick
import Wendrel

// The photo grid: square photo cells in rows and columns over the whole
// screen, with the foot bar over its bottom; the last row scrolls clear of
// the bar. A tap chooses the photo and hands it to the screen.
Skin {
    id: skin

    readonly property alias listCollection: listCollection
    readonly property alias list: list
    readonly property alias contentGroup: contentGroup
    readonly property alias footActionBar: footActionBar
    readonly property alias listTileLayout: listTileLayout

    // The spacing for the density, taken once when the skin is made.
    readonly property int padding: SkinDensity.step === 320 ? 16 : (SkinDensity.step === 240 ? 12 : 8)

    state: "disabled"

    RowCollection {
        id: listCollection
    }

    // Cells keep a gap of `padding` between them and to the edges; they aim
    // at a thumb-sized edge and grow to share the width, three at least.
    QtObject {
        id: listTileLayout
        objectName: "listTileLayout"

        readonly property int gap: skin.padding
        readonly property real preferredCellSize: Math.round(96 * SkinDensity.scale)
        readonly property int columnCount: Math.max(3, Math.floor((list.width - gap) / (preferredCellSize + gap)))
        // One cell and the gap after it.
        readonly property int tileSize: Math.max(1, Math.floor((list.width - gap) / columnCount))
        readonly property int cellSize: Math.max(1, tileSize - gap)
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

        GridView {
            id: list
            objectName: "list"
            anchors.fill: parent
            clip: true
            model: listCollection
            currentIndex: -1
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds
            cellWidth: listTileLayout.tileSize
            cellHeight: listTileLayout.tileSize
            leftMargin: listTileLayout.gap
            topMargin: listTileLayout.gap
            bottomMargin: LayoutUtil.footContentHeight

            delegate: ImageListItemRenderer {
                id: cell
                required record
                required property int index
                objectName: "cell" + index
                width: listTileLayout.cellSize
                height: listTileLayout.cellSize
                owner: list
                itemIndex: index
                selected: GridView.isCurrentItem

                TapHandler {
                    onTapped: {
                        list.currentIndex = cell.index
                        const page = skin.hostComponent as Page
                        if (page)
                            page.listChange(cell.record)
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
