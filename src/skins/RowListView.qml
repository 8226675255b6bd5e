import QtQuick
import Wendrel

// A list whose rows reach what they need through it: a delegate sees no
// outer ids. Rows hand their taps to the list, and the skin answers them in
// its own scope.
ListView {
    // The skin that holds the list.
    property Skin skin
    // A row renderer of the skin's choice (a file of the module), for rows
    // that load one.
    property url itemRenderer
    // What the rows draw by, where the skin hands them a look.
    property QtObject look

    signal rowTapped(int index, var record)
}
