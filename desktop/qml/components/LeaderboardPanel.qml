import QtQuick

// The leaderboard: the podium of the first three (the first in the middle, raised) and the
// further places as rows, each with the player's picture and ring, name and coins.
Popup {
    id: board
    view: "LeaderBord_Panel"
    cardWidth: 960
    cardHeight: 1640

    Label {
        id: title
        view: "LeaderBord_Title_txt"
        role: Theme.heading; bold: true; defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 96; height: 80
    }
    Label {
        id: subtitle
        view: "LB_Subtitle_txt"
        role: Theme.body; defaultColor: Theme.textSecondary
        anchors { top: title.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 128; height: 56
    }
    Item {
        id: podium
        anchors { top: subtitle.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: 880; height: 520
        Repeater {
            // Places in the order drawn: second on the left, first in the middle, third on the right.
            model: [{ place: 2, x: 0, lift: 60 }, { place: 1, x: 300, lift: 0 }, { place: 3, x: 600, lift: 90 }]
            Bound {
                id: spot
                readonly property string p: "Top" + modelData.place
                view: "Top_" + modelData.place
                x: modelData.x; y: modelData.lift
                width: 280; height: 520 - modelData.lift
                readonly property color medal: modelData.place === 1 ? Theme.gold : (modelData.place === 2 ? "#D8DCE8" : "#E0965A")
                Avatar {
                    id: face
                    pictureView: spot.p + "_Pic"
                    ringView: spot.p + "_Ring"
                    width: modelData.place === 1 ? 220 : 190; height: width
                    anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                }
                Rectangle {
                    width: 72; height: 72; radius: 36
                    color: spot.medal
                    border.width: 3; border.color: Theme.surfaceSolid
                    anchors { horizontalCenter: face.horizontalCenter; verticalCenter: face.bottom; verticalCenterOffset: -12 }
                    Text {
                        anchors.centerIn: parent
                        text: game.view(spot.p + "_Rank_txt") ? game.view(spot.p + "_Rank_txt").text : ""
                        color: Theme.textOnGold; font.pixelSize: 40; font.bold: true; font.family: Theme.fontFamily
                    }
                }
                Label {
                    id: name
                    view: spot.p + "_Name_txt"
                    role: Theme.body; bold: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    anchors { top: face.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
                    width: parent.width; height: 52
                }
                Row {
                    anchors { top: name.bottom; topMargin: 6; horizontalCenter: parent.horizontalCenter }
                    spacing: 10
                    Gem { size: 36; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        readonly property var h: game.view(spot.p + "_Coin_txt")
                        text: h ? h.text : ""
                        color: Theme.gold; font.pixelSize: Theme.body; font.bold: true; font.family: Theme.fontFamily
                    }
                }
                // The step of the podium.
                Rectangle {
                    anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                    width: parent.width - 20
                    height: parent.height - 380
                    radius: 20
                    color: Qt.rgba(spot.medal.r, spot.medal.g, spot.medal.b, 0.22)
                    border.width: 3; border.color: spot.medal
                }
            }
        }
    }
    Flickable {
        anchors { top: podium.bottom; topMargin: 28; left: parent.left; right: parent.right; bottom: close.top; bottomMargin: 28 }
        contentHeight: rows.height
        clip: true
        interactive: contentHeight > height
        Column {
            id: rows
            x: 48
            width: parent.width - 96
            spacing: 16
            Repeater {
                model: game.view("LB_containt").children
                Rectangle {
                    required property var modelData
                    width: rows.width; height: 128
                    radius: 28
                    color: Qt.rgba(0.06, 0.03, 0.18, 0.7)
                    border.width: 2; border.color: Theme.border
                    Text {
                        id: rank
                        readonly property var h: parent.modelData.find("LB_Rank_txt")
                        anchors { left: parent.left; leftMargin: 28; verticalCenter: parent.verticalCenter }
                        width: 72
                        text: h ? h.text : ""
                        color: Theme.textSecondary; font.pixelSize: Theme.body + 4; font.bold: true; font.family: Theme.fontFamily
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Avatar {
                        id: rowFace
                        pictureHandle: parent.modelData.find("LB_Pic")
                        ringHandle: parent.modelData.find("LB_Ring")
                        width: 108; height: 108
                        anchors { left: rank.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    }
                    Label {
                        handle: parent.modelData.find("LB_Name_txt")
                        role: Theme.body; bold: true
                        horizontalAlignment: Text.AlignLeft
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        anchors { left: rowFace.right; leftMargin: 20; right: coins.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        height: 56
                    }
                    Row {
                        id: coins
                        anchors { right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        Gem { size: 36; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            readonly property var h: coins.parent.modelData.find("LB_Coin_txt")
                            text: h ? h.text : ""
                            color: Theme.gold; font.pixelSize: Theme.body; font.bold: true; font.family: Theme.fontFamily
                        }
                    }
                }
            }
        }
    }
    PillButton {
        id: close
        view: "LeaderBord_Close_btn"; labelView: "LeaderBord_Close_btn_txt"
        anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: 640
    }
}
