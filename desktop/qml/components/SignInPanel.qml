import QtQuick

// The development identity provider's sign-in, drawn by the front end over any screen
// while a sign-in waits (the `signIn` prompt): the player types a name and confirms, or
// cancels. Not a view of the game.
Item {
    id: panel
    anchors.fill: parent
    visible: signIn.open
    z: 400

    onVisibleChanged: {
        if (visible) {
            nameInput.text = ""
            nameInput.forceActiveFocus()
            card.scale = 0.9; card.opacity = 0; cardIn.restart()
        }
    }
    function confirm() { if (!signIn.confirm(nameInput.text)) hint.visible = true }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.03, 0.01, 0.09, 0.78)
        MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: {} }
    }
    Rectangle {
        id: card
        width: 900
        height: 640
        anchors.centerIn: parent
        radius: Theme.radius
        color: Theme.surfaceSolid
        border.width: 2
        border.color: Theme.border

        Text {
            id: title
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96
            horizontalAlignment: Text.AlignHCenter
            text: "Sign in with " + signIn.service
            color: Theme.gold
            font.family: Theme.fontFamily
            font.pixelSize: Theme.heading
            font.bold: true
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.body
            height: 80
        }
        Text {
            id: note
            anchors { top: title.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Development sign-in: the same name signs in to the same player."
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.caption
        }
        Rectangle {
            id: field
            anchors { top: note.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128
            height: 116
            radius: 28
            color: Qt.rgba(0.06, 0.03, 0.18, 0.75)
            border.width: nameInput.activeFocus ? 4 : 2
            border.color: nameInput.activeFocus ? Theme.gold : Theme.border
            TextInput {
                id: nameInput
                anchors.fill: parent
                anchors.leftMargin: 40
                anchors.rightMargin: 40
                verticalAlignment: TextInput.AlignVCenter
                color: Theme.text
                selectionColor: Theme.goldPressed
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 4
                maximumLength: 32
                clip: true
                onTextEdited: hint.visible = false
                onAccepted: panel.confirm()
            }
            Text {
                anchors.fill: nameInput
                verticalAlignment: Text.AlignVCenter
                visible: nameInput.text.length === 0
                text: "Your name"
                color: Theme.textSecondary
                opacity: 0.7
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 4
            }
        }
        Text {
            id: hint
            visible: false
            anchors { top: field.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
            text: "Please enter your name"
            color: Theme.warning
            font.family: Theme.fontFamily
            font.pixelSize: Theme.caption
        }
        Row {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 32
            Repeater {
                model: [{ label: "Cancel", main: false }, { label: "Sign in", main: true }]
                Rectangle {
                    width: 360
                    height: Theme.buttonHeight
                    radius: height / 2
                    scale: tap.pressed ? 0.98 : 1
                    color: modelData.main ? (tap.pressed ? Theme.goldPressed : Theme.gold)
                                          : (tap.pressed ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.04))
                    border.width: modelData.main ? 0 : 4
                    border.color: Theme.gold
                    Text {
                        anchors.centerIn: parent
                        text: modelData.label
                        color: modelData.main ? Theme.textOnGold : Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.button
                        font.bold: true
                    }
                    MouseArea {
                        id: tap
                        anchors.fill: parent
                        onClicked: modelData.main ? panel.confirm() : signIn.cancel()
                    }
                }
            }
        }
    }
    ParallelAnimation {
        id: cardIn
        NumberAnimation { target: card; property: "scale"; to: 1; duration: Theme.entranceMs; easing.type: Easing.OutBack }
        NumberAnimation { target: card; property: "opacity"; to: 1; duration: Theme.entranceMs }
    }
}
