import QtQuick
import QtQuick.Window

Window {
    width: 480
    height: 800
    visible: true
    title: "Wendrel"
}
