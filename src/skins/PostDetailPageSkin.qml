pragma ComponentBehavior: Bound
import QtQuick
import Wendrel

// One post as a scrolling article: the picture (with the play button when
// the post has a video, and the overlay art on tablets), title, subtitle,
// date and byline, the HTML body, then the files, videos and related lists,
// each under its label; the foot bar sits in front at the bottom.
PostDetailPageSkinBase {
    id: skin

    readonly property alias filesListCollection: filesListCollection
    readonly property alias filesList: filesList
    readonly property alias youTubesListCollection: youTubesListCollection
    readonly property alias youTubesList: youTubesList
    readonly property alias listCollection: listCollection
    readonly property alias list: list
    readonly property alias contentGroup: contentGroup
    readonly property alias footActionBar: footActionBar

    readonly property var host: hostComponent
    // The texts line up with the body, whose block pads itself.
    readonly property real textPadding: Math.max(LayoutUtil.gridPaddingHorizontal,
                                                 contentField.paddingHorizontal)
    readonly property real textWidth: scroller.width - 2 * textPadding
    readonly property color inkColor: "#1f2a36"
    readonly property color quietColor: "#6b7a8a"
    readonly property color ruleColor: "#e3e8ee"

    function textOf(value) { return value ? value : "" }
    // A tap on a sub-list's row chooses it and hands it to the screen.
    function chooseRow(subList, index, record) {
        subList.currentIndex = index
        if (skin.host)
            skin.host.listChange(record)
    }


    state: "disabled"

    RowCollection { id: filesListCollection }
    RowCollection { id: youTubesListCollection }
    RowCollection { id: listCollection }

    PlayButtonBitmap { id: playArt }
    ListCaretBitmap { id: caretArt }
    ListCaretSelectedBitmap { id: caretSelectedArt }

    Rectangle {
        anchors.fill: parent
        color: "#fefefe"
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: contentGroup.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: contentGroup
            objectName: "contentGroup"
            width: scroller.width
            spacing: skin.gap
            bottomPadding: skin.contentPaddingBottom

            Item {
                id: imagePaddingTop
                objectName: "imagePaddingTop"
                width: parent.width
                height: skin.imagePaddingTop
                visible: associatedImage.enabled
            }

            Item {
                id: imageGroup
                objectName: "imageGroup"
                width: parent.width
                height: skin.tablet ? skin.imageGroupHeight : associatedImage.height
                visible: associatedImage.enabled
                clip: true

                Rectangle {
                    anchors.fill: parent
                    visible: skin.tablet
                    color: "#0b2236"
                }

                AssociatedImage {
                    id: associatedImage
                    objectName: "associatedImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    mode: "detail"
                    source: skin.host ? skin.host.imageValue : ""
                    enabled: source.length > 0
                    width: skin.tablet ? skin.pictureWidth : DeviceUtil.width
                    height: skin.tablet ? skin.pictureHeight
                                        : skin.phonePictureHeight(width, sourceWidth, sourceHeight)
                }

                Image {
                    id: overlayImage
                    objectName: "overlayImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: skin.tablet
                    source: skin.overlaySource
                    width: skin.overlayWidth
                    height: skin.overlayHeight
                }

                Image {
                    id: playButtonImage
                    objectName: "playButtonImage"
                    anchors.centerIn: associatedImage
                    source: playArt.source
                    visible: skin.host ? skin.host.youTubeValue.length > 0 : false
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: skin.videoTapEnabled
                    onClicked: skin.playButtonImageClick()
                }
            }

            Column {
                id: heading
                x: skin.textPadding
                width: skin.textWidth
                topPadding: LayoutUtil.gridPaddingVertical * 2
                bottomPadding: LayoutUtil.gridPaddingVertical
                spacing: Math.round(LayoutUtil.gridPaddingVertical * 0.75)

                Text {
                    id: titleField
                    objectName: "titleField"
                    width: parent.width
                    text: skin.textOf(skin.host ? skin.host.titleValue : "")
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font.family: Fonts.family("enriqueta", Font.Bold)
                    font.weight: Font.Bold
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.5)
                    lineHeight: 1.1
                    color: skin.inkColor
                }
                Text {
                    id: subtitleField
                    objectName: "subtitleField"
                    width: parent.width
                    text: skin.textOf(skin.host ? skin.host.subtitleValue : "")
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font.family: Fonts.family("signika", Font.Medium)
                    font.weight: Font.Medium
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.36)
                    color: "#3c4a5a"
                }
                Text {
                    id: dateField
                    objectName: "dateField"
                    width: parent.width
                    text: skin.textOf(skin.host ? skin.host.dateValue : "")
                    visible: text.length > 0
                    font.family: Fonts.family("signika", Font.Bold)
                    font.weight: Font.Bold
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.3)
                    font.letterSpacing: 0.5
                    color: Wendrel.style("selectionColor")
                }
                Text {
                    id: bylineField
                    objectName: "bylineField"
                    width: parent.width
                    text: skin.textOf(skin.host ? skin.host.bylineValue : "")
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font.family: Fonts.family("signika", Font.Medium)
                    font.weight: Font.Medium
                    font.italic: true
                    font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.3)
                    color: skin.quietColor
                }
            }

            HTMLTextField {
                id: contentField
                objectName: "contentField"
                width: parent.width
                height: implicitHeight
                text: skin.textOf(skin.host ? skin.host.contentValue : "")
                visible: skin.host ? skin.host.contentValue.length > 0 : false
            }

            Text {
                id: filesSectionLabel
                objectName: "filesSectionLabel"
                x: skin.textPadding
                width: skin.textWidth
                visible: filesListCollection.count > 0
                text: qsTr("Attachments")
                topPadding: LayoutUtil.gridPaddingVertical
                bottomPadding: Math.round(LayoutUtil.gridPaddingVertical / 2)
                font.family: Fonts.family("signika", Font.Bold)
                font.weight: Font.Bold
                font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.26)
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 1
                color: skin.quietColor
            }
            ListView {
                id: filesList
                objectName: "filesList"
                width: contentGroup.width
                height: contentHeight
                interactive: false
                currentIndex: -1
                highlightFollowsCurrentItem: false
                model: filesListCollection
                visible: filesListCollection.count > 0
                delegate: subListRow
            }

            Text {
                id: youTubesSectionLabel
                objectName: "youTubesSectionLabel"
                x: skin.textPadding
                width: skin.textWidth
                visible: youTubesListCollection.count > 0
                text: qsTr("Videos")
                topPadding: filesSectionLabel.topPadding
                bottomPadding: filesSectionLabel.bottomPadding
                font: filesSectionLabel.font
                color: skin.quietColor
            }
            ListView {
                id: youTubesList
                objectName: "youTubesList"
                width: contentGroup.width
                height: contentHeight
                interactive: false
                currentIndex: -1
                highlightFollowsCurrentItem: false
                model: youTubesListCollection
                visible: youTubesListCollection.count > 0
                delegate: subListRow
            }

            Text {
                id: listSectionLabel
                objectName: "listSectionLabel"
                x: skin.textPadding
                width: skin.textWidth
                visible: listCollection.count > 0
                text: qsTr("Related")
                topPadding: filesSectionLabel.topPadding
                bottomPadding: filesSectionLabel.bottomPadding
                font: filesSectionLabel.font
                color: skin.quietColor
            }
            ListView {
                id: list
                objectName: "list"
                width: contentGroup.width
                height: contentHeight
                interactive: false
                currentIndex: -1
                highlightFollowsCurrentItem: false
                model: listCollection
                visible: listCollection.count > 0
                delegate: subListRow
            }
        }
    }

    PageFootBar {
        id: footActionBar
        objectName: "footActionBar"
        z: 1
    }

    // A row of a sub-list: title and subtitle with a caret; a tap selects
    // the row and hands it to the screen.
    Component {
        id: subListRow
        Rectangle {
            id: row
            required property var record
            required property int index
            readonly property bool selected: ListView.isCurrentItem
            width: ListView.view.width
            height: Math.max(LayoutUtil.gridContentHeight,
                             labels.implicitHeight + 2 * LayoutUtil.gridPaddingVertical)
            color: selected ? Wendrel.style("selectionColor") : "transparent"

            Rectangle {
                anchors.top: parent.top
                x: skin.textPadding
                width: skin.textWidth
                height: 1
                color: skin.ruleColor
            }
            Column {
                id: labels
                anchors.verticalCenter: parent.verticalCenter
                x: skin.textPadding
                width: skin.textWidth - caret.width - LayoutUtil.gridGapHorizontal
                // The sizes of the list rows' title and second line.
                Text {
                    width: parent.width
                    text: row.record.title ? row.record.title : ""
                    elide: Text.ElideRight
                    font.family: Fonts.family("signika", Font.Bold)
                    font.weight: Font.Bold
                    font.pixelSize: Math.round(15 * SkinDensity.scale)
                    color: row.selected ? "#ffffff" : skin.inkColor
                }
                Text {
                    width: parent.width
                    topPadding: Math.round(2 * SkinDensity.scale)
                    text: row.record.subtitle ? row.record.subtitle : ""
                    visible: text.length > 0
                    elide: Text.ElideRight
                    font.family: Fonts.family("enriqueta", Font.Medium)
                    font.weight: Font.Medium
                    font.pixelSize: Math.round(13 * SkinDensity.scale)
                    color: row.selected ? "#e6f0fa" : skin.quietColor
                }
            }
            Image {
                id: caret
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: skin.textPadding
                source: row.selected ? caretSelectedArt.source : caretArt.source
            }
            MouseArea {
                anchors.fill: parent
                onClicked: skin.chooseRow(row.ListView.view, row.index, row.record)
            }
        }
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
