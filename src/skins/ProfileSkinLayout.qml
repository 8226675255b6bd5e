pragma ComponentBehavior: Bound
import QtQuick
import Wendrel

// The drawing both profile skins share: the header picture behind a
// scrolling column that holds the header (portrait frame, name, e-mail
// button) and the three sub-lists under their labels, with the foot bar in
// front. The rules it draws by are its skin's (TeacherDetailPageSkinBase).
Item {
    id: layout

    required property TeacherDetailPageSkinBase skin
    readonly property var host: skin.hostComponent
    readonly property int p: skin.headerPadding

    RowCollection { id: listCollection; objectName: "listCollection" }
    RowCollection { id: classesListCollection; objectName: "classesListCollection" }
    RowCollection { id: postTypesListCollection; objectName: "postTypesListCollection" }

    DensityBitmap {
        id: profileDefaultBitmapSource
        objectName: "profileDefaultBitmapSource"
        source160: "qrc:/assets/images/profile_default_155x180.jpg"
        source240: "qrc:/assets/images/profile_default_233x270.jpg"
        source320: "qrc:/assets/images/profile_default_310x360.jpg"
    }
    DensityBitmap {
        id: emailIcon
        objectName: "emailIcon"
        source160: "qrc:/assets/images/icon_email_24x24.png"
        source240: "qrc:/assets/images/icon_email_32x32.png"
        source320: "qrc:/assets/images/icon_email_48x48.png"
    }

    Rectangle {
        anchors.fill: parent
        color: "#eef1f5"
    }

    Image {
        id: bgImage
        objectName: "bgImage"
        width: parent.width
        height: layout.skin.bgImageHeight
        visible: height > 0
        source: "qrc:/assets/images/profile_header_bg.png"
        fillMode: Image.PreserveAspectCrop
        clip: true
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: contentGroup.height
        boundsBehavior: Flickable.DragOverBounds
        onContentYChanged: layout.skin.viewportPropertyChange("verticalScrollPosition", contentY - originY)

        // The lists' ground: from under the header to past the last row.
        Rectangle {
            y: layout.skin.headerHeight
            width: parent.width
            height: Math.max(contentGroup.height, scroller.height) - y + scroller.height
            color: "#eef1f5"
        }

        Column {
            id: contentGroup
            objectName: "contentGroup"
            width: scroller.width
            bottomPadding: LayoutUtil.footContentHeight

            Row {
                id: headGroup
                objectName: "headGroup"
                height: layout.skin.headerHeight
                spacing: 0
                topPadding: 0
                bottomPadding: 0
                leftPadding: 0
                rightPadding: layout.p

                Item {
                    id: imageGroup
                    objectName: "imageGroup"
                    width: layout.skin.imageGroupWidth
                    height: layout.skin.headerHeight

                    Rectangle {
                        id: imageShadowGroup
                        objectName: "imageShadowGroup"
                        x: layout.p - 4
                        y: layout.p - 3
                        width: layout.skin.imageWidth + 5
                        height: layout.skin.imageHeight + 5
                        color: Qt.rgba(0, 0, 0, 0.35)
                    }
                    Rectangle {
                        id: imageBgRect
                        objectName: "imageBgRect"
                        x: layout.p
                        y: layout.p
                        width: layout.skin.imageWidth
                        height: layout.skin.imageHeight
                        color: "#ffffff"
                    }
                    Image {
                        id: profileDefaultImage
                        objectName: "profileDefaultImage"
                        x: layout.p
                        y: layout.p
                        width: layout.skin.imageWidth
                        height: layout.skin.imageHeight
                        source: profileDefaultBitmapSource.source
                        fillMode: Image.PreserveAspectCrop
                    }
                    AssociatedImage {
                        id: associatedImage
                        objectName: "associatedImage"
                        x: layout.p
                        y: layout.p
                        width: layout.skin.imageWidth
                        height: layout.skin.imageHeight
                        source: layout.skin.imageSource
                        enabled: layout.skin.imageEnabled
                    }
                }

                Column {
                    id: labelGroup
                    objectName: "labelGroup"
                    width: layout.skin.labelGroupWidth >= 0
                           ? layout.skin.labelGroupWidth
                           : contentGroup.width - imageGroup.width - layout.p
                    height: Math.max(layout.skin.headerHeight, implicitHeight)
                    topPadding: layout.p
                    bottomPadding: layout.p
                    spacing: Math.round(4 * SkinDensity.scale)

                    HeaderText {
                        id: titleLabelField
                        objectName: "titleLabelField"
                        text: layout.skin.titleLabel
                        visible: layout.skin.titleShown
                        font.family: Fonts.family("signika", Font.Bold)
                        font.weight: Font.Bold
                        font.pixelSize: Math.round(11 * SkinDensity.scale)
                        font.capitalization: Font.AllUppercase
                        font.letterSpacing: 1
                        opacity: 0.85
                    }
                    HeaderText {
                        id: titleField
                        objectName: "titleField"
                        text: layout.skin.titleText
                        visible: layout.skin.titleShown
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.family: Fonts.family("enriqueta", Font.Bold)
                        font.weight: Font.Bold
                        font.pixelSize: Math.round(20 * SkinDensity.scale)
                    }
                    Item {
                        width: 1
                        height: Math.round(4 * SkinDensity.scale)
                        visible: emailButton.visible
                    }
                    ContactButtonSkin {
                        id: emailButton
                        objectName: "emailButton"
                        text: layout.skin.emailLabel
                        // The art's own size at each step: 24, 32 or 48, given
                        // to both sides: one side bound to the other loops, as
                        // the icon is one grouped value.
                        readonly property int iconSize: SkinDensity.step === 320 ? 48 : (SkinDensity.step === 240 ? 32 : 24)
                        icon.source: emailIcon.source
                        icon.width: iconSize
                        icon.height: iconSize
                        visible: layout.skin.emailShown
                        width: layout.skin.emailButtonMaxWidth >= 0
                               ? Math.min(implicitWidth, layout.skin.emailButtonMaxWidth) : implicitWidth
                        font.family: Fonts.family("signika", Font.Bold)
                        font.weight: Font.Bold
                        font.pixelSize: Math.round(13 * SkinDensity.scale)
                        onClicked: layout.skin.buttonClick(objectName)
                    }
                }
            }

            SectionLabel {
                id: listSectionLabel
                objectName: "listSectionLabel"
                text: qsTr("Pages")
                visible: listCollection.count > 0
            }
            SubList {
                id: list
                objectName: "list"
                host: layout.host
                model: listCollection
            }
            SectionLabel {
                id: classesSectionLabel
                objectName: "classesSectionLabel"
                text: qsTr("Classes")
                visible: classesListCollection.count > 0
            }
            SubList {
                id: classesList
                objectName: "classesList"
                host: layout.host
                model: classesListCollection
            }
            SectionLabel {
                id: postTypesSectionLabel
                objectName: "postTypesSectionLabel"
                text: qsTr("Posts")
                visible: postTypesListCollection.count > 0
            }
            SubList {
                id: postTypesList
                objectName: "postTypesList"
                host: layout.host
                model: postTypesListCollection
            }
        }
    }

    PageFootBar {
        id: footActionBar
        objectName: "footActionBar"
        z: 1
    }

    // A white header text over the picture, with a soft shadow.
    component HeaderText: Text {
        width: parent ? parent.width : 0
        color: "#ffffff"
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.45)
    }

    component SectionLabel: Text {
        x: LayoutUtil.gridPaddingHorizontal
        width: parent ? parent.width - 2 * x : 0
        topPadding: Math.round(14 * SkinDensity.scale)
        bottomPadding: Math.round(6 * SkinDensity.scale)
        font.family: Fonts.family("signika", Font.Bold)
        font.weight: Font.Bold
        font.pixelSize: Math.round(12 * SkinDensity.scale)
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
        color: "#6b7a8a"
    }

    // A sub-list as tall as its rows; a tap chooses the row and hands it
    // to the screen.
    component SubList: ListView {
        id: subList
        // The screen that takes the chosen rows.
        property var host
        width: parent ? parent.width : 0
        height: contentHeight
        visible: count > 0
        interactive: false
        currentIndex: -1
        highlightFollowsCurrentItem: false
        delegate: ListItemRenderer {
            id: row
            required record
            required property int index
            width: subList.width
            height: implicitHeight
            owner: subList
            itemIndex: index
            selected: ListView.isCurrentItem

            TapHandler {
                onTapped: {
                    subList.currentIndex = row.index
                    if (subList.host)
                        subList.host.listChange(row.record)
                }
            }
        }
    }
}
