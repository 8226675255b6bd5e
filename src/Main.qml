import QtQuick
import QtQuick.Window
import Wendrel

// The reader's window: the drawer stack at the bottom, the drawer's shadow,
// the page stack over it and the click mask over the page stack while the
// drawer is open. The application object decides the state; this file draws
// the states and the transitions between them.
Window {
    id: window

    width: Wendrel.width
    height: Wendrel.height
    visible: true
    title: Wendrel.configText("menuNavigatorTitle")
    color: "#10161d"

    // Start-up runs before the first frame; only a start-up that left the
    // initial state would let the start-up picture be seen.
    property bool startupRan: false

    onWidthChanged: Wendrel.width = width
    onHeightChanged: Wendrel.height = height

    Item {
        id: shell
        objectName: "shell"
        anchors.fill: parent

        // Off, the drawer opens and closes at once.
        property bool animate: true
        property int navDuration: 220

        state: Wendrel.state

        MenuNavigator {
            id: menuNavigator
            objectName: "menuNavigator"
            // Pointer handlers take only a passive grab, so a tap on the page
            // stack would also reach the drawer beneath it: only the open
            // drawer takes input.
            enabled: shell.state === "menuEnabled"
        }

        Item {
            id: pageNavigatorShadowGroup
            objectName: "pageNavigatorShadowGroup"
            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    x: index
                    width: parent.width - index
                    height: parent.height
                    color: "#000000"
                    opacity: 0.07 + index * 0.05
                }
            }
        }

        PageNavigator {
            id: pageNavigator
            objectName: "pageNavigator"
        }

        MouseArea {
            id: pageNavigatorClickMask
            objectName: "pageNavigatorClickMask"
            visible: false
            enabled: visible
            onClicked: Wendrel.menuToggle()
        }

        states: [
            State { name: "disabled" },
            State { name: "normal" },
            State {
                name: "menuEnabled"
                PropertyChanges { target: pageNavigator; x: Wendrel.gutterWidth }
                PropertyChanges { target: pageNavigatorClickMask; visible: true }
            }
        ]

        transitions: [
            Transition {
                id: navVisibleTransition
                to: "menuEnabled"
                enabled: shell.animate
                ParallelAnimation {
                    id: navVisibleParallel
                    NumberAnimation {
                        target: pageNavigator
                        property: "x"
                        duration: shell.navDuration
                        easing.type: Easing.OutCubic
                    }
                }
            },
            Transition {
                id: navHiddenTransition
                from: "menuEnabled"
                to: "normal"
                enabled: shell.animate
                ParallelAnimation {
                    id: navHiddenParallel
                    NumberAnimation {
                        target: pageNavigator
                        property: "x"
                        duration: shell.navDuration
                        easing.type: Easing.InOutCubic
                    }
                }
            }
        ]

        Component.onCompleted: {
            Wendrel.setShell(menuNavigator, pageNavigatorShadowGroup, pageNavigator,
                             pageNavigatorClickMask)
            Wendrel.initialize()
            window.startupRan = true
        }
    }

    // Shown until start-up has run and the application leaves its initial state.
    // Start-up runs before the first frame, so the picture is only decoded
    // when start-up has run and the application is still in that state.
    Image {
        id: splashScreen
        objectName: "splashScreen"
        anchors.fill: parent
        visible: Wendrel.state === "disabled"
        source: visible && window.startupRan ? SplashScreen.source(window.width, window.height) : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
