import QtQuick
import Wendrel

// A navigator skin with a bar on top and the views below it.
Skin {
    property Item contentGroup: group
    Rectangle { id: bar; width: parent.width; height: 50 }
    Item { id: group; y: 50; width: parent.width; height: parent.height - 50 }
}
