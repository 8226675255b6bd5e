import QtQuick
import Wendrel

// The text field of an HTMLTextField: read-only, selectable, word-wrapped
// rich text inside the block's padding; link taps go back to the block.
TextEdit {
    id: edit

    required property HTMLTextField block

    readOnly: true
    selectByMouse: true
    persistentSelection: false
    textFormat: TextEdit.RichText
    wrapMode: TextEdit.Wrap
    leftPadding: edit.block.paddingHorizontal
    rightPadding: edit.block.paddingHorizontal
    topPadding: edit.block.paddingVertical
    font.letterSpacing: edit.block.letterSpacing
    font.kerning: edit.block.kerning

    onLinkActivated: link => edit.block.linkTapped(link)
}
