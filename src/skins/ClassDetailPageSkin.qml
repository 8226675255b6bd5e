import QtQuick
import Wendrel

// The class profile: the person skin's drawing with a smaller portrait and
// no e-mail action; only the content types are listed.
ClassDetailPageSkinBase {
    id: skin

    state: "disabled"

    ProfileSkinLayout {
        anchors.fill: parent
        skin: skin
    }

    states: [
        State { name: "disabled" },
        State { name: "normal" }
    ]
}
