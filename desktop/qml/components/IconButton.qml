import QtQuick

// A round button bound to a core button view, drawn with a glyph (home, arrows,
// lifelines). Dimmed while the core does not take its clicks.
Bound {
    id: button
    property string glyph: ""
    property string caption: ""        // a short word under the glyph
    property string captionView: ""    // or the core's text view that holds it
    readonly property var captionHandle: captionView.length > 0 ? game.view(captionView) : null
    readonly property string shownCaption: captionHandle ? captionHandle.text : caption
    property bool used: false          // drawn crossed out (a spent lifeline)
    property color accent: Theme.gold
    readonly property bool enabledInCore: v ? v.interactable : false
    width: 120
    height: 120
    opacity: enabledInCore ? 1 : Theme.disabledOpacity
    scale: touch.pressed ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: Theme.pressMs } }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: width / 2
        color: touch.pressed ? Qt.darker(Theme.surfaceSolid, 1.2) : Theme.surfaceSolid
        border.width: 4
        border.color: button.accent
    }
    Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: button.shownCaption.length > 0 ? -10 : 0
        text: button.glyph
        color: button.accent
        font.family: Theme.fontFamily
        font.pixelSize: (button.shownCaption.length > 0 ? button.height * 0.36 : button.height * 0.46) * (button.glyph.length > 2 ? 0.62 : 1)
        font.bold: true
    }
    Text {
        visible: button.shownCaption.length > 0
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: button.height * 0.14 }
        text: button.shownCaption
        color: Theme.textSecondary
        font.family: Theme.family(button.captionHandle ? button.captionHandle.font : "")
        font.pixelSize: Math.round(button.height * 0.16)
    }
    // A spent lifeline: a cross over the face, so the state does not rest on the dimming.
    Rectangle {
        visible: button.used
        anchors.centerIn: parent
        width: parent.width * 0.9; height: 8; radius: 4
        rotation: -45
        color: Theme.wrong
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: button.enabledInCore
        onClicked: if (button.v) button.v.click()
    }
}
