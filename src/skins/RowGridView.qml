import QtQuick

// A grid whose cells take their size through it and hand their taps to it:
// a delegate sees no outer ids.
GridView {
    property int cellSize

    signal rowTapped(int index, var record)
}
