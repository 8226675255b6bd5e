import QtQuick
import Wendrel

// Behind the screens: the section picture, with the loading bar while a
// section loads or the empty text behind an empty list.
Skin {
    id: skin

    readonly property PageBackdrop backdrop: skin.hostComponent as PageBackdrop
    property color bgRectColor: "#fefefe"
    readonly property alias bgRect: bgRect
    readonly property alias iconImage: iconImage
    readonly property alias emptyLabel: emptyLabel
    readonly property alias loadingStatusRange: loadingStatusRange
    // The loading bar's timer; it runs only while the bar is shown.
    readonly property alias t: t

    state: "disabled"

    function nextLoadingValue(v) {
        return v >= 100 ? 100 : v + 5
    }
    function loadingStart() {
        t.stop()
        loadingStatusRange.value = 0
        t.start()
    }
    function loadingStop() {
        t.stop()
    }

    onStateChanged: state === "loading" ? loadingStart() : loadingStop()

    Rectangle {
        id: bgRect
        anchors.fill: parent
        color: skin.bgRectColor
    }

    Image {
        id: iconImage
        objectName: "iconImage"
        width: 276
        height: 276
        anchors.centerIn: parent
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 276
        sourceSize.height: 276
        visible: false
    }

    Text {
        id: emptyLabel
        objectName: "emptyLabel"
        text: "There are No Items to Display"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: LayoutUtil.gridPaddingHorizontal
        anchors.rightMargin: LayoutUtil.gridPaddingHorizontal
        y: iconImage.y + iconImage.height
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: Fonts.family("signika", Font.Medium)
        font.weight: Font.Medium
        font.pixelSize: Math.round(LayoutUtil.gridContentHeight * 0.45)
        // 4.9:1 on the backdrop's fill, enough for body text.
        color: "#66727f"
        visible: false
    }

    LoadingRangeSkin {
        id: loadingStatusRange
        objectName: "loadingStatusRange"
        width: 276
        height: skin.backdrop ? skin.backdrop.loadingBarHeight : 8
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: height
        value: 0
        visible: false
    }

    Timer {
        id: t
        objectName: "loadingTimer"
        interval: 99
        repeat: true
        onTriggered: loadingStatusRange.value = skin.nextLoadingValue(loadingStatusRange.value)
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" },
        State {
            name: "empty"
            PropertyChanges { target: iconImage; visible: true }
            PropertyChanges { target: emptyLabel; visible: true }
        },
        State {
            name: "loading"
            PropertyChanges { target: iconImage; visible: true }
            PropertyChanges { target: loadingStatusRange; visible: true }
        }
    ]
}
