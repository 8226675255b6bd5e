import QtQuick

// The pointer on a push button's skin: a press that holds the button until
// it ends, the hover, and the tap (a release inside). The skin hands what it
// sees on to its button; while disabled it takes no press, and one on it
// reaches what lies below.
Item {
    id: input

    signal pointerChange(bool captured, bool inside)
    signal hoverChange(bool hovered)
    signal tapped()

    TapHandler {
        id: tap
        gesturePolicy: TapHandler.ReleaseWithinBounds
        // A list under the button may not take a held press over.
        grabPermissions: PointerHandler.TakeOverForbidden
        onPressedChanged: input.pointerChange(tap.pressed, input.contains(tap.point.position))
        onPointChanged: {
            if (tap.pressed)
                input.pointerChange(true, input.contains(tap.point.position))
        }
        onTapped: input.tapped()
    }

    HoverHandler {
        id: hover
        onHoveredChanged: input.hoverChange(hover.hovered)
    }
}
