import QtQuick

// The player's picture in a round frame with the chosen ring over it. Give the picture
// and ring either by view name or as handles (names repeat on the main menu).
Item {
    id: avatar
    property string pictureView: ""
    property string ringView: ""
    property var pictureHandle: null
    property var ringHandle: null
    width: 200
    height: 200

    Rectangle {
        anchors.fill: parent
        anchors.margins: parent.width * 0.1
        radius: width / 2
        color: Theme.surfaceSolid
        border.width: 2
        border.color: Theme.border
        clip: true
        Text {
            anchors.centerIn: parent
            text: "\u263A"
            color: Theme.textSecondary
            font.pixelSize: parent.width * 0.5
            visible: picture.status !== Image.Ready
        }
    }
    Picture {
        id: picture
        view: avatar.pictureView
        handle: avatar.pictureHandle
        anchors.fill: parent
        anchors.margins: parent.width * 0.16
        fillMode: Image.PreserveAspectCrop
    }
    Picture {
        view: avatar.ringView
        handle: avatar.ringHandle
        anchors.fill: parent
    }
}
