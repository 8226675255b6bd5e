import QtQuick
import Wendrel

// The bookmark toggle: a square behind the ribbon, the ribbon filled while
// the record is stored.
Skin {
    id: skin

    readonly property color bgRectColor: Wendrel.style("chromeColor")
    readonly property BookmarkButton button: skin.hostComponent as BookmarkButton

    state: "disabled"

    BookmarkButtonIcon {
        id: icon
        active: skin.button ? skin.button.active : false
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

    // The button hides while it cannot act, so it takes no press then.
    PushInput {
        anchors.fill: parent
        onPointerChange: (captured, inside) => skin.button?.pointerChange(captured, inside)
        onHoverChange: hovered => skin.button?.hoverChange(hovered)
        onTapped: skin.button?.tap()
    }

    states: [
        State { name: "disabled" },
        State { name: "down" },
        State { name: "over" },
        State { name: "up" }
    ]
}
