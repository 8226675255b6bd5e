import QtQuick

// What a row of the post screen's sub-lists draws by; the skin fills it in
// and hands it to the rows through their list.
QtObject {
    property real textPadding
    property real textWidth
    property color inkColor
    property color quietColor
    property color ruleColor
    property url caretSource
    property url caretSelectedSource
}
