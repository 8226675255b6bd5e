import QtQuick
import Wendrel

// The bookmark toggle: a square behind the ribbon, the ribbon filled while
// the record is stored.
Skin {
    id: skin

    readonly property color bgRectColor: Wendrel.style("chromeColor")

    state: "disabled"

    BookmarkButtonIcon {
        id: icon
        active: skin.hostComponent ? skin.hostComponent.active : false
    }

    Rectangle {
        id: bgRect
        objectName: "bgRect"
        width: skin.width
        height: skin.width
        color: skin.bgRectColor
        opacity: skin.state === "down" ? 0.8 : 1
    }

    Image {
        id: iconImage
        objectName: "iconImage"
        anchors.fill: parent
        source: icon.source
        fillMode: Image.PreserveAspectFit
    }

    states: [
        State { name: "disabled" },
        State { name: "down" },
        State { name: "over" },
        State { name: "up" }
    ]
}
