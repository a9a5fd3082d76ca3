import QtQuick
import QtQuick.Window
import "components"

// Shown instead of the game when another copy of it already runs on the same data folder:
// the player is told so, in English and Hindi, and this copy ends when the window closes.
Window {
    id: window
    width: 540
    height: 360
    visible: true
    color: Theme.backgroundTop
    title: "Kwelmora"

    Background { anchors.fill: parent; glowY: parent.height * 0.3; glowRadius: parent.width * 0.8 }

    Column {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 16
        Text {
            width: parent.width
            text: "Kwelmora is already running."
            color: Theme.gold
            font.family: Theme.fontFamily
            font.pixelSize: 28
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            text: "Kwelmora पहले से चल रहा है।"
            color: Theme.gold
            font.family: Theme.fontFamily
            font.pixelSize: 24
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            text: "Please switch to its window.\nकृपया उसकी विंडो पर जाएँ।"
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200; height: 60; radius: 30
            color: ok.pressed ? Theme.goldPressed : Theme.gold
            Text {
                anchors.centerIn: parent
                text: "OK"
                color: Theme.textOnGold
                font.family: Theme.fontFamily
                font.pixelSize: 24
                font.bold: true
            }
            MouseArea { id: ok; anchors.fill: parent; onClicked: Qt.quit() }
        }
    }
}
