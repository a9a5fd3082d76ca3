import QtQuick

// The partner games: one card per banner the server sent, its picture and name; a tap
// opens the partner (the core decides how, and opens only web addresses).
Popup {
    view: "NativeAds_Panel"
    cardWidth: 960
    cardHeight: 1560

    Label {
        id: title
        view: "NativeAds_Title_txt"
        role: Theme.heading; bold: true; defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 96; height: 80
    }
    Label {
        id: subtitle
        view: "NativeAds_Message_txt"
        role: Theme.body; defaultColor: Theme.textSecondary
        anchors { top: title.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 128; height: 56
    }
    Flickable {
        anchors { top: subtitle.bottom; topMargin: 32; left: parent.left; right: parent.right; bottom: close.top; bottomMargin: 32 }
        contentHeight: cards.height
        clip: true
        interactive: contentHeight > height
        Column {
            id: cards
            x: 48
            width: parent.width - 96
            spacing: Theme.gap
            Repeater {
                model: game.view("Banner_content").children
                Rectangle {
                    id: card
                    required property var modelData
                    readonly property var button: modelData.find("Banner_btn")
                    readonly property var pic: modelData.find("BannerImg")
                    readonly property var name: modelData.find("Banner_Name_txt")
                    width: cards.width; height: 300
                    radius: 32
                    color: touch.pressed ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0.06, 0.03, 0.18, 0.7)
                    border.width: 3; border.color: Theme.gold
                    scale: touch.pressed ? 0.98 : 1
                    Behavior on scale { NumberAnimation { duration: Theme.pressMs } }
                    Rectangle {
                        id: frame
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 20 }
                        width: 520
                        radius: 24
                        color: Qt.rgba(0, 0, 0, 0.25)
                        clip: true
                        Image {
                            anchors.fill: parent
                            source: card.pic ? card.pic.image : ""
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Text {
                        anchors { left: frame.right; leftMargin: 28; right: chevron.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: card.name ? card.name.text : ""
                        color: Theme.text; font.family: Theme.fontFamily; font.pixelSize: Theme.body + 4; font.bold: true
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                    Text {
                        id: chevron
                        anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter; verticalCenterOffset: -8 }
                        text: "\u203A"; color: Theme.gold; font.pixelSize: 96; font.bold: true
                    }
                    MouseArea { id: touch; anchors.fill: parent; onClicked: if (card.button) card.button.click() }
                }
            }
        }
    }
    PillButton {
        id: close
        view: "NativeAds_Close_btn"; labelView: "NativeAds_Close_btn_txt"
        anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: 640
    }
}
