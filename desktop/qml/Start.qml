import QtQuick
import "components"

// The start screen: the emblem, the loading bar while the game gets ready, the version,
// and the update pop-up (the shell layer draws the no-connection and maintenance pop-ups).
Item {
    id: screen
    // The loading panel sits under the bar here rather than dimming the emblem.
    readonly property var ownShellViews: ["Loding_Panel"]

    Logo {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 380
        titleView: "Title_txt"
        subtitleView: "Subtitle_txt"
    }

    LoadingBar {
        id: bar
        view: "Loding_slider"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 420
        width: 760
    }

    // The loading panel: a spinner and its text under the bar.
    Bound {
        view: "Loding_Panel"
        anchors.top: bar.bottom
        anchors.topMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        width: 600
        height: 96
        Row {
            anchors.centerIn: parent
            spacing: 24
            Spinner { width: 64; height: 64; thickness: 9; anchors.verticalCenter: parent.verticalCenter }
            Label {
                view: "Loding_txt"
                role: Theme.body
                defaultColor: Theme.textSecondary
                anchors.verticalCenter: parent.verticalCenter
                fontSizeMode: Text.FixedSize
                wrapMode: Text.NoWrap
                width: implicitWidth
                height: 64
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    Label {
        view: "txtVersion"
        role: Theme.caption
        defaultColor: Theme.textSecondary
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.safeMargin + 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: 600
        height: 48
        opacity: 0.8
    }

    Popup {
        view: "Update_Panel"
        cardHeight: 1000
        Label {
            id: updateTitle
            view: "Update_Title_txt"
            role: Theme.heading
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 64; left: parent.left; right: parent.right; margins: 56 }
            height: 80
        }
        Label {
            view: "UpdateTopic_txt"
            role: Theme.body
            defaultColor: Theme.text
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignTop
            anchors { top: updateTitle.bottom; topMargin: 32; left: parent.left; right: parent.right; margins: 72 }
            anchors.bottom: updateButton.top
            anchors.bottomMargin: 32
        }
        PillButton {
            id: updateButton
            view: "Update_btn"
            labelView: "Update_btn_txt"
            width: 600
            anchors { bottom: parent.bottom; bottomMargin: 64; horizontalCenter: parent.horizontalCenter }
        }
    }
}
