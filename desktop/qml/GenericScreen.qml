import QtQuick
import "components"

// The look of a screen that has no QML of its own yet: its name, so a player is never
// left in front of an empty window.
Item {
    Text {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.safeMargin
        text: game.screenName
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.heading
    }
}
