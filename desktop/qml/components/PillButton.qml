import QtQuick

// A pill-shaped button bound to a core button view; a click is reported to the core.
// Main actions are gold with dark text; `secondary` ones are outlined.
Bound {
    id: button
    property string labelView: ""      // the text view inside the button
    property var labelSource: null     // that view's handle, where it has no name to look up
    property string label: ""          // a fixed label when the design has no text view
    property bool secondary: false
    property color accent: Theme.gold
    property string icon: ""           // a short glyph drawn before the label
    property string soonView: ""       // the text view that says the entry is coming
    property string feeView: ""        // a figure after the label: "Play again · 100"
    property string feeMark: "\u00B7"  // the mark between the label and the figure
    readonly property var labelHandle: labelSource ? labelSource
        : (labelView.length > 0 ? game.view(labelView) : null)
    readonly property var soonHandle: soonView.length > 0 ? game.view(soonView) : null
    readonly property var feeHandle: feeView.length > 0 ? game.view(feeView) : null
    readonly property string fee: feeHandle && feeHandle.shown ? feeHandle.text : ""
    readonly property bool soon: soonHandle ? soonHandle.shown : false
    readonly property bool enabledInCore: v ? v.interactable : false

    width: 760
    height: Theme.buttonHeight
    // An entry that is coming keeps its tag bright and dims only its face.
    opacity: enabledInCore || soon ? 1 : Theme.disabledOpacity
    scale: touch.pressed ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: Theme.pressMs } }

    Rectangle {
        anchors.fill: face
        anchors.topMargin: 10
        anchors.bottomMargin: -10
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.28)
        visible: button.enabledInCore && !button.secondary
    }
    Rectangle {
        id: face
        anchors.fill: parent
        opacity: button.soon ? Theme.disabledOpacity : 1
        radius: height / 2
        border.width: button.secondary ? 4 : 0
        border.color: button.accent
        gradient: button.secondary ? null : fill
        color: button.secondary ? (touch.pressed ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.04)) : button.accent
        Gradient {
            id: fill
            GradientStop { position: 0.0; color: touch.pressed ? Theme.goldPressed : Qt.lighter(button.accent, 1.18) }
            GradientStop { position: 1.0; color: touch.pressed ? Qt.darker(Theme.goldPressed, 1.1) : button.accent }
        }
        Row {
            anchors.centerIn: parent
            spacing: 20
            Text {
                visible: button.icon.length > 0
                text: button.icon
                font.family: Theme.fontFamily
                font.pixelSize: Theme.button
                font.bold: true
                color: button.secondary ? button.accent : Theme.textOnGold
                anchors.verticalCenter: parent.verticalCenter
            }
            // The label and its figure, a blank's width apart.
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                ButtonText {
                    text: button.labelHandle ? button.labelHandle.text : button.label
                    legacyFace: button.labelHandle ? button.labelHandle.font === "legacy" : false
                    font.family: Theme.family(button.labelHandle ? button.labelHandle.font : "")
                    font.pixelSize: Theme.button
                    font.bold: true
                    color: button.secondary ? Theme.text : Theme.textOnGold
                }
                // The figure in the default face: the legacy face holds Devanagari at the
                // mark's position (· is the avagraha there).
                ButtonText {
                    visible: button.fee.length > 0
                    text: button.feeMark + " " + button.fee
                    font.family: Theme.family(button.feeHandle ? button.feeHandle.font : "")
                    font.pixelSize: Theme.button
                    font.bold: true
                    color: button.secondary ? Theme.text : Theme.textOnGold
                }
            }
        }
    }
    SoonBadge {
        handle: button.soonHandle
        anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.top }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: button.enabledInCore
        onClicked: if (button.v) button.v.click()
    }
}
