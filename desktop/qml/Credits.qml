import QtQuick
import "components"

// The credits: the sources of the content with their licences, one card each; a card opens
// the source's attribution and full licence text, which scrolls.
Item {
    id: screen

    IconButton {
        view: "Credits_Back_btn"
        glyph: "\u2190"
        x: Theme.safeMargin; y: Theme.safeMargin
        width: 110; height: 110
    }
    Label {
        id: title
        view: "Credits_Title_txt"
        role: Theme.title
        bold: true
        defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: Theme.safeMargin + 130; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 2 * Theme.safeMargin
        height: 100
    }
    Label {
        id: intro
        view: "Credits_Intro_txt"
        role: Theme.body
        defaultColor: Theme.textSecondary
        anchors { top: title.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 2 * Theme.safeMargin
        height: 110
    }
    Flickable {
        id: list
        readonly property var content: game.view("Credits_List")
        anchors { top: intro.bottom; topMargin: 24; left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: Theme.safeMargin }
        contentHeight: cards.height
        clip: true
        interactive: contentHeight > height
        Column {
            id: cards
            x: Theme.safeMargin
            width: parent.width - 2 * Theme.safeMargin
            spacing: 20
            Repeater {
                model: list.content.children
                Rectangle {
                    id: card
                    required property var modelData
                    readonly property var name: modelData.find("Credit_Name_txt")
                    readonly property var license: modelData.find("Credit_License_txt")
                    readonly property var use: modelData.find("Credit_Use_txt")
                    width: cards.width
                    height: 190
                    radius: 32
                    color: touch.pressed ? Qt.darker(Theme.surfaceSolid, 1.2) : Theme.surface
                    border.width: 2
                    border.color: Theme.border
                    Text {
                        id: nameText
                        anchors { left: parent.left; leftMargin: 40; right: licenseTag.left; rightMargin: 20; top: parent.top; topMargin: 28 }
                        text: card.name ? card.name.text : ""
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        id: licenseTag
                        anchors { right: parent.right; rightMargin: 32; verticalCenter: nameText.verticalCenter }
                        width: licenseText.implicitWidth + 40; height: 56
                        radius: 28
                        color: "transparent"
                        border.width: 3
                        border.color: Theme.gold
                        Text {
                            id: licenseText
                            anchors.centerIn: parent
                            text: card.license ? card.license.text : ""
                            color: Theme.gold
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.caption
                            font.bold: true
                        }
                    }
                    Text {
                        anchors { left: parent.left; leftMargin: 40; right: parent.right; rightMargin: 40; top: nameText.bottom; topMargin: 14; bottom: parent.bottom; bottomMargin: 20 }
                        text: card.use ? card.use.text : ""
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.caption
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                    }
                    MouseArea { id: touch; anchors.fill: parent; onClicked: card.modelData.click() }
                }
            }
        }
    }

    Popup {
        view: "Notice_Panel"
        cardWidth: 980
        cardHeight: 1640
        Label {
            id: noticeTitle
            view: "Notice_Title_txt"
            role: Theme.heading
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 48; left: parent.left; right: parent.right; margins: 48 }
            height: 110
        }
        Flickable {
            id: noticeScroll
            anchors { top: noticeTitle.bottom; topMargin: 20; left: parent.left; right: parent.right; margins: 48; bottom: noticeClose.top; bottomMargin: 32 }
            contentHeight: noticeText.paintedHeight
            clip: true
            Text {
                id: noticeText
                readonly property var h: game.view("Notice_txt")
                width: noticeScroll.width
                text: h ? h.text : ""
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption - 2
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }
        }
        PillButton {
            id: noticeClose
            view: "Notice_Close_btn"
            labelView: "Notice_Close_btn_txt"
            width: 520
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 48 }
        }
    }
}
