import QtQuick
import Wendrel

// Lacks the required actionButton.
Skin {
    property Item titleLabel: title
    Text { id: title }
}
