import QtQuick
import Wendrel

// A second skin with the required parts, to swap in.
Skin {
    property Item titleLabel: otherTitle
    Text { id: otherTitle; text: "other" }
    Rectangle { objectName: "actionButton" }
    Item { objectName: "extra" }
}
