import QtQuick

// The reward pop-up of the screen shell (the "Rewards" fragment): a glowing coin or gem, the
// title the game gave it, the amount, and the claim button; the claimed coins then fly to
// the wallet and the core closes the pop-up.
Popup {
    id: reward
    property string titleView: ""
    property string prizeView: ""
    property string buttonView: ""
    property string buttonLabelView: ""
    property bool gem: false
    cardHeight: 860

    // Rays behind the prize, turning slowly while the pop-up is up.
    Item {
        id: glow
        width: 360; height: 360
        anchors { top: parent.top; topMargin: 140; horizontalCenter: parent.horizontalCenter }
        Repeater {
            model: 12
            Rectangle {
                x: glow.width / 2 - width / 2
                y: glow.height / 2 - height
                width: 26; height: glow.height / 2
                radius: 13
                transformOrigin: Item.Bottom
                rotation: index * 30 + rays.angle
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(1, 0.86, 0.4, 0) }
                    GradientStop { position: 1; color: Qt.rgba(1, 0.86, 0.4, 0.28) }
                }
            }
        }
        QtObject { id: rays; property real angle: 0 }
        NumberAnimation { target: rays; property: "angle"; from: 0; to: 30; duration: 3000; loops: Animation.Infinite; running: reward.visible }
        Rectangle {
            anchors.centerIn: parent
            width: 190; height: 190
            radius: reward.gem ? 34 : 95
            rotation: reward.gem ? 45 : 0
            scale: reward.gem ? 0.8 : 1
            border.width: 6
            border.color: reward.gem ? "#2A6FD6" : Theme.goldPressed
            gradient: Gradient {
                GradientStop { position: 0; color: reward.gem ? "#9BE7FF" : Theme.goldLight }
                GradientStop { position: 1; color: reward.gem ? "#3A8DFF" : Theme.goldPressed }
            }
            Rectangle {
                visible: !reward.gem
                anchors.centerIn: parent
                width: 110; height: 110; radius: 55
                color: "transparent"
                border.width: 5
                border.color: Qt.rgba(0.55, 0.36, 0.05, 0.55)
            }
        }
    }
    Label {
        id: title
        view: reward.titleView
        role: Theme.heading
        bold: true
        defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 112; height: 84
    }
    Label {
        view: reward.prizeView
        role: Theme.title + 24
        bold: true
        anchors { top: glow.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 112; height: 120
    }
    PillButton {
        view: reward.buttonView
        labelView: reward.buttonLabelView
        width: 560
        anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
    }
}
