import QtQuick
import QtQuick.Window
import "components"

// The game window: the night-sky background over the whole window, and the shown screen
// drawn from its 1080 x 1920 design scaled to fit, with the screen shell's panels over it.
// Escape is the device's back key.
Window {
    id: window
    width: 540
    height: 960
    minimumWidth: 270
    minimumHeight: 480
    visible: true
    color: Theme.backgroundTop
    title: "Kwelmora"

    Background { anchors.fill: parent; glowY: parent.height * 0.32; glowRadius: parent.width * 0.9 }

    Item {
        id: design
        width: Theme.designWidth
        height: Theme.designHeight
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)

        Loader {
            id: screenLoader
            anchors.fill: parent
            focus: true
            source: app.lookFor(game.screenName)
            onLoaded: { opacity = 0; screenIn.restart() }
            NumberAnimation on opacity { id: screenIn; running: false; from: 0; to: 1; duration: Theme.screenMs }
        }

        // The screen shell's panels over the shown screen, fading in with it.
        ShellLayer {
            anchors.fill: parent
            screen: screenLoader.item
            opacity: screenLoader.opacity
        }

        // The house ads: banner, interstitial and rewarded video.
        HouseAdLayer {}

        // A short confirmation from the platform (a share went to the clipboard and a file).
        Rectangle {
            id: toast
            property int serial: app.noticeSerial
            width: Math.min(960, toastText.implicitWidth + 96)
            height: toastText.implicitHeight + 56
            radius: 36
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 160
            color: Theme.surfaceSolid
            border.width: 2
            border.color: Theme.gold
            opacity: 0
            visible: opacity > 0
            z: 200
            Text {
                id: toastText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, 864)
                text: app.notice
                color: Theme.text
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption
            }
            onSerialChanged: toastAnim.restart()
            SequentialAnimation {
                id: toastAnim
                NumberAnimation { target: toast; property: "opacity"; to: 1; duration: Theme.entranceMs }
                PauseAnimation { duration: 2600 }
                NumberAnimation { target: toast; property: "opacity"; to: 0; duration: Theme.entranceMs }
            }
        }

        // The development sign-in of the social network and the game platform.
        SignInPanel {}

        // The developer log viewer (F12, on devices the game allows).
        Rectangle {
            id: logViewer
            visible: false
            anchors.fill: parent
            anchors.margins: 24
            radius: 24
            color: Qt.rgba(0, 0, 0, 0.85)
            z: 300
            ListView {
                anchors.fill: parent
                anchors.margins: 24
                clip: true
                model: logViewer.visible ? app.logLines : []
                onCountChanged: positionViewAtEnd()
                delegate: Text {
                    width: ListView.view.width
                    text: modelData
                    color: "#B8F5C8"
                    wrapMode: Text.WrapAnywhere
                    font.family: "Noto Sans Mono"
                    font.pixelSize: 24
                    textFormat: Text.PlainText
                }
            }
        }
    }

    Shortcut {
        sequences: ["Esc", "Back"]
        context: Qt.ApplicationShortcut
        onActivated: signIn.open ? signIn.cancel() : logViewer.visible ? logViewer.visible = false : game.pressBack()
    }
    Shortcut {
        sequence: "F12"
        context: Qt.ApplicationShortcut
        onActivated: if (logViewer.visible || app.logViewerAllowed()) logViewer.visible = !logViewer.visible
    }
}
