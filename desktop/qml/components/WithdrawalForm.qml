import QtQuick

// The cash-withdrawal form: four labelled fields, each with its warning while it is empty
// on sending, the send and close buttons; the success and failure pop-ups over it.
Item {
    anchors.fill: parent
    z: 100  // over the screen's other pop-ups, as a pop-up is

    Popup {
        view: "Giftinfo_Panel"
        cardWidth: 960
        cardHeight: 1720
        Label {
            id: title
            view: "Gift_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 48; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Label {
            id: message
            view: "Gift_Message_txt"
            role: Theme.caption + 4; defaultColor: Theme.textSecondary
            anchors { top: title.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 90
        }
        Column {
            anchors { top: message.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
            spacing: 6
            Repeater {
                model: [
                    { label: "Gift_Name_Label_txt", field: "UserName", warning: "Warrinig_1", max: 100 },
                    { label: "Gift_Number_Label_txt", field: "User_Number", warning: "Warrinig_2", max: 32 },
                    { label: "Gift_Mail_Label_txt", field: "User_Mail", warning: "Warrinig_3", max: 254 },
                    { label: "Gift_Address_Label_txt", field: "User_Adress", warning: "Warrinig_4", max: 500 }
                ]
                Item {
                    width: 800; height: 250
                    Label {
                        id: fieldLabel
                        view: modelData.label
                        role: Theme.caption + 4; bold: true
                        horizontalAlignment: Text.AlignLeft
                        anchors { left: parent.left; leftMargin: 12; top: parent.top }
                        width: parent.width - 24; height: 50
                    }
                    TextField {
                        id: input
                        view: modelData.field
                        maximumLength: modelData.max
                        alert: warning.visible
                        anchors { top: fieldLabel.bottom; topMargin: 6; horizontalCenter: parent.horizontalCenter }
                        width: 800; height: 112
                    }
                    // The warning: a mark and the words, in the warning colour.
                    Row {
                        id: warning
                        readonly property var w: game.view(modelData.warning)
                        visible: w ? w.shown : false
                        anchors { top: input.bottom; topMargin: 8; left: parent.left; leftMargin: 12 }
                        spacing: 12
                        Rectangle {
                            width: 40; height: 40; radius: 20
                            color: Theme.warning
                            anchors.verticalCenter: parent.verticalCenter
                            Text { anchors.centerIn: parent; text: "!"; color: Theme.textOnGold; font.pixelSize: 30; font.bold: true; font.family: Theme.fontFamily }
                        }
                        Label {
                            view: modelData.warning
                            role: Theme.caption + 2; bold: true; defaultColor: Theme.warning
                            horizontalAlignment: Text.AlignLeft
                            width: 720; height: 48
                        }
                    }
                }
            }
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 48; horizontalCenter: parent.horizontalCenter }
            spacing: 20
            PillButton { view: "Gift_Submit_btn"; labelView: "Gift_Submit_btn_txt"; icon: "\u20B9"; width: 760 }
            PillButton { view: "Gift_Close_btn"; labelView: "Gift_Close_btn_txt"; secondary: true; width: 760 }
        }
    }

    MessagePopup {
        view: "SuccefullyComplete_Panel"
        titleView: "GiftDone_Title_txt"
        messageView: "GiftDone_Message_txt"
        buttonView: "GiftDone_Close_btn"
        buttonLabelView: "GiftDone_Close_btn_txt"
        icon: "\u2713"
        accent: Theme.right
    }
    MessagePopup {
        view: "FailedTransuction_Panel"
        titleView: "GiftFailed_Title_txt"
        messageView: "GiftFailed_Message_txt"
        buttonView: "GiftFailed_Close_btn"
        buttonLabelView: "GiftFailed_Close_btn_txt"
        icon: "\u2715"
        accent: Theme.wrong
    }
}
