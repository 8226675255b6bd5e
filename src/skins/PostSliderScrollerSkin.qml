import QtQuick

// The carousel scroller's own drawing: no scroll bars and nothing of its
// own, except a black fill while its picture is captured for a focus
// highlight.
Item {
    id: scrollerSkin
    property bool capturingFocusImage: false

    Rectangle {
        objectName: "focusCaptureFill"
        anchors.fill: parent
        color: "black"
        visible: scrollerSkin.capturingFocusImage
    }
}
