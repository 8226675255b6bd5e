import QtQuick

// A skin that is a plain item with a hostComponent property of its own.
Item {
    property var hostComponent
    Item { objectName: "titleLabel" }
    Item { objectName: "actionButton" }
}
