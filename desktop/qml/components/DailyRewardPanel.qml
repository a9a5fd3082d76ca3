import QtQuick

// The daily reward calendar (the core's DailyReward on the main menu): seven day cards,
// each claimed (a tick), pending (gold, glowing) or ahead, with its coins; the claim, the
// doubled claim by video, and a close control.
Popup {
    id: calendar
    view: "Daily_Panel"
    cardHeight: 1330

    IconButton {
        view: "DailyReward_Close_btn"
        glyph: "\u2715"
        width: 96; height: 96
        anchors { top: parent.top; right: parent.right; margins: 32 }
    }
    Label {
        id: title
        view: "DailyReward_Title_txt"
        role: Theme.title; bold: true; defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: 60; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 260; height: 100
    }
    Label {
        id: message
        view: "DailyReward_Message_txt"
        role: Theme.body; defaultColor: Theme.textSecondary
        anchors { top: title.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 120; height: 110
    }
    // Days 1-4 on the first row, 5-7 on the second, the seventh the widest.
    Component {
        id: dayCard
        Rectangle {
            id: day
            property int index: 0
            readonly property var label: game.view("Day_Label_" + index)
            readonly property var coins: game.view("Day_Coin_txt_" + index)
            readonly property bool claimed: game.view("Day_Claimed_" + index).shown
            readonly property bool pending: game.view("Day_Highlight_" + index).shown
            width: index === 6 ? 2 * 186 + 24 : 186
            height: 300
            radius: 32
            color: pending ? "#4A3A2A" : "#221852"
            border.width: pending ? 5 : 2
            border.color: pending ? Theme.gold : claimed ? Theme.right : Theme.border
            SequentialAnimation on scale {
                running: day.pending && calendar.visible
                loops: Animation.Infinite
                NumberAnimation { to: 1.05; duration: 600; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 1.0; duration: 600; easing.type: Easing.InOutQuad }
            }
            Label {
                handle: day.label
                role: Theme.caption
                bold: true
                defaultColor: day.pending ? Theme.gold : Theme.textSecondary
                anchors { top: parent.top; topMargin: 18; horizontalCenter: parent.horizontalCenter }
                width: parent.width - 20; height: 44
            }
            Rectangle {
                id: coin
                width: 96; height: 96; radius: 48
                anchors { centerIn: parent; verticalCenterOffset: -6 }
                opacity: day.claimed ? 0.35 : 1
                border.width: 4
                border.color: Theme.goldPressed
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.goldLight }
                    GradientStop { position: 1; color: Theme.goldPressed }
                }
            }
            // Claimed: a tick over the coin instead of the amount.
            Rectangle {
                visible: day.claimed
                width: 80; height: 80; radius: 40
                anchors.centerIn: coin
                color: Theme.right
                Text { anchors.centerIn: parent; text: "\u2713"; color: Theme.text; font.pixelSize: 52; font.bold: true }
            }
            Label {
                handle: day.coins
                role: Theme.body
                bold: true
                defaultColor: Theme.gold
                anchors { bottom: parent.bottom; bottomMargin: 18; horizontalCenter: parent.horizontalCenter }
                width: parent.width - 20; height: 52
            }
        }
    }
    Column {
        id: days
        anchors { top: message.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
        spacing: 24
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            Repeater { model: 4; Loader { sourceComponent: dayCard; onLoaded: item.index = index } }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            Repeater { model: 3; Loader { sourceComponent: dayCard; onLoaded: item.index = index + 4 } }
        }
    }
    Column {
        anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
        spacing: 28
        PillButton { view: "DailyClaim_btn"; labelView: "DailyClaim_btn_txt"; width: 760 }
        PillButton { view: "DailyClaim2x_btn"; labelView: "DailyClaim2x_btn_txt"; secondary: true; icon: "\u25B6"; width: 760 }
    }
}
