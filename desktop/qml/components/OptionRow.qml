import QtQuick

// One answer option of a question: a full-width rounded bar with its letter badge. The
// core decides the state: "normal", "chosen", "right" or "wrong". Right and wrong also
// change the badge's mark, so colour never carries the meaning alone.
Bound {
    id: option
    property string letter: "A"
    property string labelView: ""
    property string state_: "normal"
    readonly property var labelHandle: labelView.length > 0 ? game.view(labelView) : null
    readonly property color tint: state_ === "right" ? Theme.right
                                : state_ === "wrong" ? Theme.wrong
                                : state_ === "chosen" ? Theme.gold : Theme.surfaceSolid
    width: 984
    height: Theme.optionHeight
    opacity: v && v.interactable ? 1 : (state_ === "normal" ? Theme.disabledOpacity : 1)
    scale: touch.pressed ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: Theme.pressMs } }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: option.tint
        border.width: 3
        border.color: option.state_ === "normal" ? Theme.border : Qt.lighter(option.tint, 1.2)
        Behavior on color { ColorAnimation { duration: Theme.pressMs } }
    }
    Rectangle {
        id: badge
        width: 92; height: 92
        radius: 46
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        color: option.state_ === "normal" ? Theme.gold : Qt.rgba(1, 1, 1, 0.9)
        Text {
            anchors.centerIn: parent
            text: option.state_ === "right" ? "\u2713" : option.state_ === "wrong" ? "\u2715" : option.letter
            color: Theme.textOnGold
            font.family: Theme.fontFamily
            font.pixelSize: Theme.button
            font.bold: true
        }
    }
    Text {
        id: optionText
        anchors { left: badge.right; leftMargin: 28; right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
        // Devanagari lines carry a deep descent for the signs below the letters, which
        // leaves centred lines high: they move down by half of it (as ButtonText centres).
        anchors.verticalCenterOffset: /[\u0900-\u097F]/.test(text) ? devanagariFace.descent / 2 : 0
        height: parent.height - 16
        text: option.labelHandle ? option.labelHandle.text : ""
        color: option.state_ === "chosen" ? Theme.textOnGold : Theme.text
        font.family: Theme.family(option.labelHandle ? option.labelHandle.font : "")
        font.pixelSize: Theme.button
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPixelSize: 28
        verticalAlignment: Text.AlignVCenter
    }
    FontMetrics {
        id: devanagariFace
        font.family: "Noto Sans Devanagari"
        font.pixelSize: optionText.font.pixelSize
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: option.v ? option.v.interactable : false
        onClicked: option.v.click()
    }
}
