import QtQuick
import Wendrel

// A plain home screen: the featured posts' titles above the recent posts'
// titles, in one scroller. A tap chooses the row and hands it to the screen.
Skin {
    id: skin

    readonly property alias listCollectionFeatured: listCollectionFeatured
    readonly property alias listFeatured: listFeatured
    readonly property alias listCollection: listCollection
    readonly property alias list: list
    readonly property alias scroller: scroller
    readonly property alias contentGroup: contentGroup

    state: "disabled"

    RowCollection { id: listCollectionFeatured }
    RowCollection { id: listCollection }

    component TitleRow: Rectangle {
        id: row
        required property var record
        required property int index
        property ListView view
        width: view ? view.width : 0
        height: Math.max(LayoutUtil.gridContentHeight, label.implicitHeight + 2 * LayoutUtil.gridPaddingVertical)
        color: view && view.currentIndex === index ? Wendrel.style("selectionColor") : "#fefefe"
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            x: LayoutUtil.gridPaddingHorizontal
            width: parent.width - 2 * LayoutUtil.gridPaddingHorizontal
            text: row.record.title ? row.record.title : ""
            elide: Text.ElideRight
            color: "#1f2a36"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                row.view.currentIndex = row.index
                if (skin.hostComponent)
                    skin.hostComponent.listChange(row.record)
            }
        }
    }

    Item {
        id: contentGroup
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

                ListView {
                    id: listFeatured
                    objectName: "listFeatured"
                    width: parent.width
                    height: contentHeight
                    interactive: false
                    currentIndex: -1
                    model: listCollectionFeatured
                    delegate: TitleRow { view: listFeatured }
                }
                ListView {
                    id: list
                    objectName: "list"
                    width: parent.width
                    height: contentHeight
                    interactive: false
                    currentIndex: -1
                    model: listCollection
                    delegate: TitleRow { view: list }
                }
            }
        }
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
