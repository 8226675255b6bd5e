import QtQuick
import Wendrel

// The person profile: portrait, name and e-mail button over the stretching
// header picture, then the person's pages, classes and content types.
TeacherDetailPageSkinBase {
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
