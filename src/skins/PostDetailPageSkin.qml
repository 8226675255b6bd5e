import QtQuick
import Wendrel

// A plain post screen: title, subtitle, date, byline and content as text,
// then the attached files' titles. A tap on a file hands it to the screen.
Skin {
    id: skin

    readonly property alias filesListCollection: filesListCollection
    readonly property alias filesList: filesList
    readonly property alias youTubesListCollection: youTubesListCollection
    readonly property alias youTubesList: youTubesList
    readonly property alias listCollection: listCollection
    readonly property alias list: list
    readonly property alias contentGroup: contentGroup

    state: "disabled"

    RowCollection { id: filesListCollection }
    RowCollection { id: youTubesListCollection }
    RowCollection { id: listCollection }

    Item {
        id: contentGroup
        anchors.fill: parent

        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                x: LayoutUtil.gridPaddingHorizontal
                width: scroller.width - 2 * LayoutUtil.gridPaddingHorizontal
                spacing: LayoutUtil.gridPaddingVertical

                Repeater {
                    model: skin.hostComponent
                           ? [skin.hostComponent.titleValue, skin.hostComponent.subtitleValue,
                              skin.hostComponent.dateValue, skin.hostComponent.bylineValue]
                           : []
                    delegate: Text {
                        required property var modelData
                        width: column.width
                        text: modelData
                        visible: text.length > 0
                        wrapMode: Text.Wrap
                        color: "#1f2a36"
                    }
                }
                Text {
                    objectName: "content"
                    width: column.width
                    text: skin.hostComponent ? skin.hostComponent.contentValue : ""
                    visible: text.length > 0
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                }
                ListView {
                    id: filesList
                    objectName: "filesList"
                    width: column.width
                    height: contentHeight
                    interactive: false
                    currentIndex: -1
                    model: filesListCollection
                    delegate: Text {
                        id: fileRow
                        required property var record
                        required property int index
                        width: filesList.width
                        text: record.title ? record.title : ""
                        color: filesList.currentIndex === index ? Wendrel.style("selectionColor") : "#1f2a36"
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                filesList.currentIndex = fileRow.index
                                if (skin.hostComponent)
                                    skin.hostComponent.listChange(fileRow.record)
                            }
                        }
                    }
                }
                ListView {
                    id: youTubesList
                    objectName: "youTubesList"
                    width: column.width
                    height: contentHeight
                    interactive: false
                    currentIndex: -1
                    model: youTubesListCollection
                    delegate: Item {}
                }
                ListView {
                    id: list
                    objectName: "list"
                    width: column.width
                    height: 0
                    visible: false
                    currentIndex: -1
                    model: listCollection
                    delegate: Item {}
                }
            }
        }
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
