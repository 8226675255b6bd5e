import QtQuick
import Wendrel

// A skin with every part the test host declares: one exposed as a property,
// one found by objectName, one non-visual collection.
Skin {
    id: skin
    implicitWidth: 120
    implicitHeight: 40
    property Item titleLabel: title
    property RowCollection listCollection: RowCollection {}
    property string seenHost: hostComponent ? hostComponent.objectName : ""

    state: "disabled"
    states: [
        State { name: "disabled" },
        State { name: "normal" },
        State { name: "busy" }
    ]

    Text { id: title; text: "title" }
    Item { objectName: "actionButton"; width: 10; height: 10 }
}
