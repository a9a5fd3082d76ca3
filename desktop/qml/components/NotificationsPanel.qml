import QtQuick

// The notification bell's panel: the general notifications and the reward mails, on two
// tabs, each with its empty text; a mail's claim button asks the server for the reward.
Popup {
    id: panel
    view: "NotificationPanel"
    cardWidth: 960
    cardHeight: 1600

    Label {
        id: title
        view: "Notifi_Title_txt"
        role: Theme.heading; bold: true; defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 96; height: 80
    }
    Row {
        id: tabs
        anchors { top: title.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.gap
        TabButton { view: "Normal"; labelView: "Normal_txt" }
        TabButton { view: "Reward"; labelView: "Reward_txt" }
    }

    // ---- General ----
    Bound {
        view: "GeneralPanel"
        anchors { top: tabs.bottom; topMargin: 32; left: parent.left; right: parent.right; bottom: close.top; bottomMargin: 32 }
        Label {
            view: "GeneralText"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: parent.top; topMargin: 120; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 80
        }
        Flickable {
            anchors.fill: parent
            contentHeight: rows.height
            clip: true
            interactive: contentHeight > height
            Column {
                id: rows
                x: 48
                width: parent.width - 96
                spacing: Theme.gap
                Repeater {
                    model: game.view("Notifi_Content").children
                    Rectangle {
                        required property var modelData
                        readonly property var titleHandle: modelData.find("Title")
                        readonly property var messageHandle: modelData.find("Message")
                        width: rows.width
                        height: Math.max(160, rowTitle.implicitHeight + rowMessage.implicitHeight + 72)
                        radius: 32
                        color: Qt.rgba(0.06, 0.03, 0.18, 0.7)
                        border.width: 2
                        border.color: Theme.border
                        Rectangle {
                            id: dot
                            width: 20; height: 20; radius: 10
                            color: Theme.gold
                            anchors { left: parent.left; leftMargin: 32; top: parent.top; topMargin: 46 }
                        }
                        Text {
                            id: rowTitle
                            anchors { left: dot.right; leftMargin: 24; right: parent.right; rightMargin: 32; top: parent.top; topMargin: 28 }
                            text: parent.titleHandle ? parent.titleHandle.text : ""
                            color: Theme.text
                            font.family: Theme.family(parent.titleHandle ? parent.titleHandle.font : "")
                            font.pixelSize: Theme.body + 4
                            font.bold: true
                            wrapMode: Text.WordWrap
                            textFormat: Text.PlainText
                        }
                        Text {
                            id: rowMessage
                            anchors { left: rowTitle.left; right: rowTitle.right; top: rowTitle.bottom; topMargin: 12 }
                            text: parent.messageHandle ? parent.messageHandle.text : ""
                            color: Theme.textSecondary
                            font.family: Theme.family(parent.messageHandle ? parent.messageHandle.font : "")
                            font.pixelSize: Theme.caption + 4
                            wrapMode: Text.WordWrap
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }

    // ---- Rewards ----
    Bound {
        view: "RewardPanel"
        anchors { top: tabs.bottom; topMargin: 32; left: parent.left; right: parent.right; bottom: close.top; bottomMargin: 32 }
        Label {
            view: "RewardText"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: parent.top; topMargin: 120; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 80
        }
        Flickable {
            anchors.fill: parent
            contentHeight: mails.height
            clip: true
            interactive: contentHeight > height
            Column {
                id: mails
                x: 48
                width: parent.width - 96
                spacing: Theme.gap
                Repeater {
                    model: game.view("Mail_Content").children
                    Bound {
                        id: mail
                        required property var modelData
                        handle: modelData
                        width: mails.width
                        height: visible ? 300 : 0
                        readonly property var claimButton: modelData.find("Action_btn")
                        readonly property var buttonLabel: modelData.find("ActionButton_txt")
                        readonly property bool claiming: {
                            const kids = modelData.children
                            for (let i = 0; i < kids.length; ++i) if (kids[i].name === "Mail_ClaimEffect") return true
                            return false
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 32
                            color: Qt.rgba(0.06, 0.03, 0.18, 0.7)
                            border.width: 2
                            border.color: Theme.gold
                        }
                        Picture {
                            id: icon
                            handle: mail.modelData.find("Notifi_icon_img")
                            width: 128; height: 128
                            anchors { left: parent.left; leftMargin: 32; top: parent.top; topMargin: 32 }
                        }
                        Label {
                            id: mailTitle
                            handle: mail.modelData.find("Title_txt")
                            role: Theme.body + 4; bold: true; defaultColor: Theme.gold
                            horizontalAlignment: Text.AlignLeft
                            anchors { left: icon.right; leftMargin: 28; right: parent.right; rightMargin: 32; top: parent.top; topMargin: 30 }
                            height: 56
                        }
                        Label {
                            handle: mail.modelData.find("Message_txt")
                            role: Theme.caption + 2; defaultColor: Theme.textSecondary
                            horizontalAlignment: Text.AlignLeft
                            verticalAlignment: Text.AlignTop
                            anchors { left: mailTitle.left; right: mailTitle.right; top: mailTitle.bottom; topMargin: 8 }
                            height: 84
                        }
                        Row {
                            anchors { left: parent.left; leftMargin: 40; bottom: parent.bottom; bottomMargin: 36 }
                            spacing: 16
                            Picture { handle: mail.modelData.find("Reward_img"); width: 64; height: 64; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                readonly property var h: mail.modelData.find("RewardValue_txt")
                                anchors.verticalCenter: parent.verticalCenter
                                text: h ? h.text : ""
                                color: Theme.text
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.heading - 8
                                font.bold: true
                            }
                        }
                        // The claim button (a mail's button names repeat, so it is drawn here).
                        Rectangle {
                            id: claim
                            readonly property bool usable: mail.claimButton ? mail.claimButton.interactable : false
                            anchors { right: parent.right; rightMargin: 32; bottom: parent.bottom; bottomMargin: 28 }
                            width: 280; height: 96
                            radius: 48
                            opacity: usable ? 1 : Theme.disabledOpacity
                            color: claimTouch.pressed ? Theme.goldPressed : Theme.gold
                            ButtonText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: mail.buttonLabel ? mail.buttonLabel.text : ""
                                legacyFace: mail.buttonLabel ? mail.buttonLabel.font === "legacy" : false
                                font.family: Theme.family(mail.buttonLabel ? mail.buttonLabel.font : "")
                                font.pixelSize: Theme.button - 4
                                font.bold: true
                                color: Theme.textOnGold
                            }
                            MouseArea {
                                id: claimTouch
                                anchors.fill: parent
                                enabled: claim.usable
                                onClicked: mail.claimButton.click()
                            }
                        }
                        ClaimBurst {
                            running: mail.claiming
                            diamonds: true
                            reach: 300
                            anchors.centerIn: parent
                        }
                    }
                }
            }
        }
    }

    PillButton {
        id: close
        view: "Notifi_Close_btn"; labelView: "Notifi_Close_btn_txt"
        anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: 640
    }
}
