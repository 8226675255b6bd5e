import QtQuick
import Wendrel

// The article pager: the screen's records side by side, one article per
// page, the opened record under them as a preview until the list has rows.
DetailListPageSkinBase {
    id: skin

    state: "disabled"

    DetailListPageLayout {
        id: layout
        skin: skin
        anchors.fill: parent
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
