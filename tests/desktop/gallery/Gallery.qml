import QtQuick
import "components"

// Every reusable component of the look on one screen, for the offscreen check.
Item {
    WalletBar {
        anchors { top: parent.top; right: parent.right; margins: Theme.safeMargin }
        coinsView: "Coins_txt"
        diamondsView: "Dimond_txt"
    }
    Panel {
        id: card
        view: "Card"
        anchors { top: parent.top; topMargin: 160; horizontalCenter: parent.horizontalCenter }
        width: 984; height: 300
        Label { id: heading; view: "Heading_txt"; role: Theme.heading; bold: true; anchors { top: parent.top; topMargin: 40; horizontalCenter: parent.horizontalCenter } width: 900; height: 80 }
        Label { view: "Body_txt"; role: Theme.body; defaultColor: Theme.textSecondary; anchors { top: heading.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter } width: 900; height: 100 }
        Picture { view: "Avatar_img"; anchors { right: parent.right; top: parent.top; margins: 24 } width: 96; height: 96 }
        LoadingBar { view: "Progress_slider"; anchors { bottom: parent.bottom; bottomMargin: 36; horizontalCenter: parent.horizontalCenter } }
    }
    Row {
        id: clocks
        anchors { top: card.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
        spacing: 60
        ClockRing { fraction: 0.7; seconds: "21" }
        ClockRing { fraction: 0.15; seconds: "4"; warning: true }
        Spinner { width: 160; height: 160; running: false }
    }
    Column {
        id: options
        anchors { top: clocks.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.gap
        OptionRow { view: "OptionA_btn"; labelView: "OptionA_txt"; letter: "A"; state_: "right" }
        OptionRow { view: "OptionB_btn"; labelView: "OptionB_txt"; letter: "B"; state_: "wrong" }
        OptionRow { view: "OptionC_btn"; labelView: "OptionC_txt"; letter: "C"; state_: "chosen" }
        OptionRow { view: "OptionD_btn"; labelView: "OptionD_txt"; letter: "D" }
    }
    Column {
        anchors { top: options.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.gap
        PillButton { view: "Main_btn"; labelView: "Main_btn_txt"; icon: "\u25B6" }
        Row {
            spacing: Theme.gap
            PillButton { view: "Second_btn"; labelView: "Second_btn_txt"; secondary: true; width: 368 }
            PillButton { view: "Off_btn"; labelView: "Off_btn_txt"; width: 368 }
        }
        ToggleRow { view: "Sound_toggle"; labelView: "Sound_toggle_txt" }
        TextField { view: "Name_input" }
    }
}
