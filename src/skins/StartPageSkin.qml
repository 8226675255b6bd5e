pragma ComponentBehavior: Bound
import QtQuick
import Wendrel

// The home screen: the featured carousel, a heading and the recent posts as
// one rounded card, all in one scroller; the recent list is as tall as its
// rows and never scrolls by itself.
StartPageSkinBase {
    id: skin

    readonly property alias listCollectionFeatured: listCollectionFeatured
    readonly property alias listFeatured: listFeatured
    readonly property alias listCollection: listCollection
    readonly property alias list: list
    readonly property alias scroller: scroller
    readonly property alias contentGroup: contentGroup
    readonly property alias sectionHeaderLabel: sectionHeaderLabel
    readonly property alias listPlaceboRect: listPlaceboRect
    property color bgRectColor: Wendrel.style("contentBackgroundColor")
    property color listPlaceboRectColor: "#fafafa"
    readonly property int sideMargin: Math.round(8 * SkinDensity.scale)

    state: "disabled"

    RowCollection { id: listCollectionFeatured }
    RowCollection { id: listCollection }

    listMinHeight: Math.max(LayoutUtil.gridContentHeight,
                            scroller.height - listFeatured.height - sectionHeaderLabel.height
                            - LayoutUtil.footContentHeight)
    onHeightFollowsChanged: listPropertyChange("contentHeight", list.contentHeight)

    Rectangle {
        id: bgRect
        objectName: "bgRect"
        anchors.fill: parent
        color: skin.bgRectColor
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
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: scroller.width
                bottomPadding: LayoutUtil.footContentHeight

                PostSlider {
                    id: listFeatured
                    objectName: "listFeatured"
                    width: parent.width
                    listData: listCollectionFeatured
                    // The screen clears the choice as on any list.
                    property alias currentIndex: listFeatured.selectedIndex
                    readonly property int count: listCollectionFeatured.count
                    onChange: skin.listChange(listCollectionFeatured, selectedIndex, true)
                }

                Text {
                    id: sectionHeaderLabel
                    objectName: "sectionHeaderLabel"
                    width: parent.width
                    leftPadding: skin.sideMargin + Math.round(6 * SkinDensity.scale)
                    topPadding: Math.round(14 * SkinDensity.scale)
                    bottomPadding: Math.round(6 * SkinDensity.scale)
                    text: "Recent Posts"
                    color: "#c9d4df"
                    font.family: Fonts.family("signika", Font.Bold)
                    font.weight: Font.Bold
                    font.pixelSize: Math.round(13 * SkinDensity.scale)
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1
                }

                Item {
                    width: parent.width
                    height: list.height

                    Rectangle {
                        id: listPlaceboRect
                        objectName: "listPlaceboRect"
                        x: list.x
                        // Starts behind the last row's rounded corners.
                        y: Math.max(0, list.contentHeight - radius)
                        width: list.width
                        height: Math.max(0, list.height - y)
                        visible: skin.placeboShown
                        color: skin.listPlaceboRectColor
                        radius: LayoutUtil.radiusSize
                    }

                    ListView {
                        id: list
                        objectName: "list"
                        x: skin.sideMargin
                        width: parent.width - 2 * skin.sideMargin
                        height: skin.listHeight
                        interactive: false
                        currentIndex: -1
                        highlightFollowsCurrentItem: false
                        model: listCollection
                        onContentHeightChanged: skin.listPropertyChange("contentHeight", contentHeight)

                        delegate: ListItemRenderer {
                            id: row
                            required record
                            required property int index
                            objectName: "row" + index
                            displayMode: "startPage"
                            width: list.width
                            height: implicitHeight
                            owner: list
                            itemIndex: index
                            selected: ListView.isCurrentItem

                            TapHandler {
                                onTapped: {
                                    list.currentIndex = row.index
                                    skin.listChange(listCollection, row.index, false)
                                }
                            }
                        }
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
