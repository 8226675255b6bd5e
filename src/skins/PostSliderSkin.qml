pragma ComponentBehavior: Bound
import QtQuick
import Wendrel

// The featured carousel: pages side by side, one device width each, scrolled
// a page at a time, with shadows and the page dots above them.
PostSliderSkinBase {
    id: skin

    readonly property var slider: hostComponent
    readonly property RowCollection rows: slider ? slider.listData : null
    // The page in view, which the dots show.
    readonly property int pageInView: scroller.width > 0 ? Math.round(scroller.contentX / scroller.width) : 0
    property color bgRectColor: "#0b2236"

    implicitWidth: sliderWidth
    implicitHeight: sliderHeight
    Component.onCompleted: {
        if (slider) {
            slider.width = sliderWidth
            slider.height = sliderHeight
        }
    }

    Rectangle {
        id: bgRect
        objectName: "bgRect"
        anchors.fill: parent
        color: skin.bgRectColor
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        width: skin.sliderWidth
        height: skin.sliderHeight
        contentWidth: dataGroup.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // Page scrolling: every movement ends on a whole page.
        function settleOnPage() {
            const page = Math.max(0, Math.min(repeater.count - 1, Math.round(contentX / width)))
            pageSnap.to = page * width
            pageSnap.restart()
        }
        onMovementEnded: settleOnPage()
        NumberAnimation {
            id: pageSnap
            target: scroller
            property: "contentX"
            duration: 200
            easing.type: Easing.OutCubic
        }

        PostSliderScrollerSkin {
            objectName: "scrollerSkin"
            parent: scroller
            anchors.fill: parent
            z: -1
        }

        Row {
            id: dataGroup
            objectName: "dataGroup"
            // listLayout: no gap, every column the device width.
            spacing: 0
            height: skin.sliderHeight

            Repeater {
                id: repeater
                model: skin.rows
                // Every item's page is the renderer rendererSelect names.
                delegate: skin.pageFor(skin.rendererSelect(undefined))
            }
        }
    }

    Item {
        id: shadowsGroup
        objectName: "shadowsGroup"
        anchors.fill: parent

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: Math.round(6 * SkinDensity.scale)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.35) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0) }
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Math.round(3 * SkinDensity.scale)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.3) }
            }
        }
    }

    PageControlDisplay {
        id: pageControlDisplay
        objectName: "pageControlDisplay"
        anchors.fill: parent
        anchors.leftMargin: skin.dotsLeft
        anchors.rightMargin: skin.dotsRight
        length: skin.rows ? skin.rows.count : 0
        index: skin.pageInView
    }

    // The page for a renderer: the renderer itself, compiled with the skin.
    function pageFor(renderer: url): Component {
        return String(renderer) === String(Qt.resolvedUrl("../renderers/PostSliderTabletItemRenderer.qml"))
            ? tabletPage : phonePage
    }

    Component {
        id: phonePage
        PostSliderItemRenderer {
            required record
            required property int index
            width: skin.sliderWidth
            height: skin.sliderHeight
            owner: skin.hostComponent
            itemIndex: index
        }
    }

    Component {
        id: tabletPage
        PostSliderTabletItemRenderer {
            required record
            required property int index
            width: skin.sliderWidth
            height: skin.sliderHeight
            owner: skin.hostComponent
            itemIndex: index
        }
    }

    states: [
        State { name: "normal" },
        State { name: "disabled" }
    ]
}
