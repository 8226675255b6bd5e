import QtQuick
import Wendrel

// The photo pager: the screen's photos side by side, one per page, with the
// opened photo's preview over them until the pager has jumped to it.
ImageDetailListPageSkinBase {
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
