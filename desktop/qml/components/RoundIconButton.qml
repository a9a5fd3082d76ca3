import QtQuick

// A round toolbar button bound to a core button: a picture view (the sound and music
// switches show the state the game set) or a glyph, with an optional caption under it.
Bound {
    id: button
    property string imageView: ""
    property string glyph: ""
    property string labelView: ""
    readonly property var labelHandle: labelView.length > 0 ? game.view(labelView) : null
    readonly property bool enabledInCore: v ? v.interactable : false
    width: 200
    height: 200
    opacity: enabledInCore ? 1 : Theme.disabledOpacity

    Rectangle {
        id: disc
        width: 132; height: 132
        radius: 66
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
        scale: touch.pressed ? 0.96 : 1
        color: touch.pressed ? Theme.goldPressed : Theme.surfaceSolid
        border.width: 3
        border.color: Theme.gold
        Picture {
            view: button.imageView
            visible: button.imageView.length > 0
            anchors.fill: parent
            anchors.margins: 26
        }
        Text {
            anchors.centerIn: parent
            visible: button.imageView.length === 0
            text: button.glyph
            color: Theme.gold
            font.family: Theme.fontFamily
            font.pixelSize: 60
        }
    }
    Text {
        anchors { top: disc.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        width: parent.width
        visible: button.labelHandle !== null
        text: button.labelHandle ? button.labelHandle.text : ""
        color: Theme.textSecondary
        font.family: Theme.family(button.labelHandle ? button.labelHandle.font : "")
        font.pixelSize: Theme.caption - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: button.enabledInCore
        onClicked: if (button.v) button.v.click()
    }
}
