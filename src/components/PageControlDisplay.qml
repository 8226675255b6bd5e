import QtQuick
import Wendrel

// The page dots: a round rectangle for each, where the base places it.
PageControlDisplayBase {
    id: display

    Repeater {
        model: display.dotCount

        Rectangle {
            id: dot

            required property int index
            // A delegate sees no outer ids; the dots' item is its parent.
            readonly property PageControlDisplayBase dots: dot.parent as PageControlDisplayBase

            x: dot.dots ? dot.dots.firstDotX + dot.index * (dot.dots.dotSize + dot.dots.gap) : 0
            y: dot.dots ? dot.dots.height - dot.dots.bottomDistance - dot.dots.dotSize : 0
            width: dot.dots ? dot.dots.dotSize : 0
            height: dot.width
            radius: dot.width / 2
            antialiasing: true
            color: dot.dots && dot.index === dot.dots.activeDot ? dot.dots.activeColor : dot.dots?.inactiveColor ?? "transparent"
        }
    }
}
