import QtQuick

// A letter tile or an answer slot of the logo puzzle, bound to a core button: the core's
// look picture ("select": gold, "Unselect": dim) with the letter over it. A slot may carry a
// choice mark (it takes a tap to reveal its letter) and a hint mark (its letter was revealed).
Bound {
    id: tile
    property var letter: null       // the letter's text view
    property var choiceMark: null   // image views of a slot, or null
    property var hintMark: null
    readonly property bool enabledInCore: v ? v.interactable : false
    readonly property bool dim: v ? v.image.indexOf("unselect") >= 0 : true
    width: 112
    height: 112
    scale: touch.pressed ? 0.94 : 1
    Behavior on scale { NumberAnimation { duration: Theme.pressMs } }

    Image {
        anchors.fill: parent
        source: tile.v ? tile.v.image : ""
        smooth: true
        mipmap: true
    }
    Text {
        anchors.centerIn: parent
        visible: tile.letter ? tile.letter.shown : false
        text: tile.letter ? tile.letter.text : ""
        color: Theme.viewColor(tile.letter ? tile.letter.color : "", Theme.textOnGold)
        style: Text.Raised
        styleColor: tile.dim ? "#1F1F1E" : "#3C1F02"
        font.family: Theme.fontFamily
        font.pixelSize: Math.round(tile.height * 0.56)
        font.bold: true
    }
    // Revealed by a hint: a small gold star in the corner, so it reads as fixed.
    Text {
        visible: tile.hintMark ? tile.hintMark.shown : false
        anchors { right: parent.right; top: parent.top; margins: 4 }
        text: "\u2605"
        color: "#8A4B00"
        font.pixelSize: Math.round(tile.height * 0.24)
    }
    // To be chosen: a pulsing outline and a question mark on the empty slot.
    Rectangle {
        id: choice
        visible: tile.choiceMark ? tile.choiceMark.shown : false
        anchors.fill: parent
        anchors.margins: -8
        radius: 30
        color: "transparent"
        border.width: 6
        border.color: Theme.goldLight
        SequentialAnimation on opacity {
            running: choice.visible
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.35; duration: 500 }
            NumberAnimation { from: 0.35; to: 1; duration: 500 }
        }
    }
    Text {
        visible: choice.visible && !(tile.letter && tile.letter.shown)
        anchors.centerIn: parent
        text: "?"
        color: Theme.goldLight
        font.family: Theme.fontFamily
        font.pixelSize: Math.round(tile.height * 0.5)
        font.bold: true
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: tile.enabledInCore
        onClicked: if (tile.v) tile.v.click()
    }
}
