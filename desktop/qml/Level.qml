import QtQuick
import "components"

// The category screen: the main categories with the daily-quiz entry first, and the
// stage menu of a category: the stage pager with dots and arrows, the prizes, the entry
// fee, the lock and unlock, and free play by video.
Item {
    id: screen

    IconButton {
        view: "Home_btn"
        glyph: "\u2302"
        x: Theme.safeMargin; y: Theme.safeMargin
        width: 110; height: 110
    }
    WalletBar {
        coinsView: "Coins_txt"
        diamondsView: "Dimond_txt"
        anchors { top: parent.top; topMargin: Theme.safeMargin + 11; right: parent.right; rightMargin: Theme.safeMargin }
    }

    // ---- Main categories ----
    Bound {
        id: mainCats
        view: "MainCatPanel"
        anchors { fill: parent; topMargin: 200 }

        Label {
            id: mainTitle
            view: "MainCat_Title_txt"
            role: Theme.title
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 2 * Theme.safeMargin
            height: 100
        }
        Flickable {
            id: catList
            readonly property var content: game.view("content")
            anchors { top: mainTitle.bottom; topMargin: 32; left: parent.left; right: parent.right; bottom: logoQuiz.top; bottomMargin: 32 }
            contentHeight: cards.height
            clip: true
            interactive: contentHeight > height
            Column {
                id: cards
                x: Theme.safeMargin
                width: parent.width - 2 * Theme.safeMargin
                spacing: 24
                Repeater {
                    model: catList.content.children
                    Loader {
                        required property var modelData
                        width: cards.width
                        sourceComponent: modelData.find("DailyName") ? dailyCard : catCard
                        onLoaded: item.entry = modelData
                    }
                }
            }
        }
        // The list goes on below: an arrow that scrolls it.
        IconButton {
            view: "DownArrow_btn"
            glyph: "\u2193"
            width: 96; height: 96
            visible: v && v.shown && catList.contentHeight > catList.height && !catList.atYEnd
            anchors { right: parent.right; rightMargin: Theme.safeMargin; bottom: logoQuiz.top; bottomMargin: 40 }
            z: 2
        }
        PillButton {
            id: logoQuiz
            view: "LogoQuiz_btn"
            labelView: "LogoQuiz_btn_txt"
            soonView: "LogoQuiz_soon_txt"
            secondary: true
            icon: "\u25C8"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 220 }
        }
    }

    Component {
        id: catCard
        Rectangle {
            id: card
            property var entry: null
            readonly property var pic: entry ? entry.find("MainCatItem_img") : null
            readonly property var name: entry ? entry.find("MainCatItem_txt") : null
            readonly property var button: entry ? entry.find("MainCatItem_btn") : null
            height: 240
            radius: Theme.radius
            color: touch.pressed ? Qt.rgba(1, 1, 1, 0.12) : Theme.surface
            border.width: 2
            border.color: Theme.border
            // The category's picture on the left; a landmark glyph until it arrives.
            Rectangle {
                id: catPic
                width: 192; height: 192; radius: 32
                anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
                readonly property bool showing: card.pic ? card.pic.image.length > 0 : false
                color: showing ? "transparent" : Qt.rgba(0, 0, 0, 0.25)
                border.width: showing ? 0 : 3
                border.color: Theme.gold
                clip: true
                Image {
                    anchors.fill: parent
                    source: card.pic ? card.pic.image : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Text {
                    anchors.centerIn: parent
                    visible: !catPic.showing
                    text: "\u265C"; color: Theme.gold; font.pixelSize: 96
                }
            }
            Label {
                handle: card.name
                role: Theme.heading
                bold: true
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 2
                anchors { left: catPic.right; leftMargin: 36; right: chevron.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
                height: 180
            }
            Text {
                id: chevron
                anchors { right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter; verticalCenterOffset: -8 }
                text: "\u203A"; color: Theme.gold; font.pixelSize: 96; font.bold: true
            }
            MouseArea { id: touch; anchors.fill: parent; onClicked: if (card.button) card.button.click() }
        }
    }
    Component {
        id: dailyCard
        Rectangle {
            id: daily
            property var entry: null
            readonly property var name: entry ? entry.find("DailyName") : null
            readonly property var pic: entry ? entry.find("DailyImg") : null
            readonly property var rounds: entry ? entry.find("RoundCounter") : null
            readonly property var timer: entry ? entry.find("timerBtn") : null
            readonly property var timerText: entry ? entry.find("Timer") : null
            readonly property var timerLabel: entry ? entry.find("Timer_Label") : null
            readonly property var roundsLabel: entry ? entry.find("RoundCounter_Label") : null
            readonly property var button: entry ? entry.find("DailyQuizItem_btn") : null
            readonly property var tag: entry ? entry.find("DailyTag_txt") : null
            readonly property var soonTag: entry ? entry.find("DailySoon_txt") : null
            readonly property bool soon: soonTag ? soonTag.shown : false
            height: 240
            radius: Theme.radius
            border.width: 4
            border.color: Theme.gold
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#5A2A9F" }
                GradientStop { position: 1.0; color: "#2A1E5C" }
            }
            Rectangle {
                id: dailyPic
                width: 192; height: 192; radius: 32
                anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
                color: Qt.rgba(0, 0, 0, 0.25)
                clip: true
                Image { anchors.fill: parent; source: daily.pic ? daily.pic.image : ""; fillMode: Image.PreserveAspectCrop; asynchronous: true }
                Text { anchors.centerIn: parent; visible: !daily.pic || daily.pic.image.length === 0; text: "\u2605"; color: Theme.gold; font.pixelSize: 120 }
            }
            Column {
                anchors { left: dailyPic.right; leftMargin: 32; right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
                spacing: 8
                Text {
                    text: daily.tag ? daily.tag.text : ""
                    color: Theme.goldLight
                    font.family: Theme.family(daily.tag ? daily.tag.font : "")
                    font.pixelSize: Theme.caption
                    font.bold: true
                }
                Text {
                    width: parent.width
                    text: daily.name ? daily.name.text : ""
                    color: Theme.text
                    font.family: Theme.family(daily.name ? daily.name.font : "")
                    font.pixelSize: Theme.heading
                    font.bold: true
                    elide: Text.ElideRight
                }
                // The rounds left ("3 rounds left today"), or the countdown to the next ones.
                Row {
                    visible: daily.rounds ? daily.rounds.shown : false
                    spacing: 12
                    Rectangle {
                        width: roundsLeft.implicitWidth + 28; height: 52; radius: 26
                        color: Theme.gold
                        Text {
                            id: roundsLeft
                            anchors.centerIn: parent
                            text: daily.rounds ? daily.rounds.text : ""
                            color: Theme.textOnGold
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.caption + 4
                            font.bold: true
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: daily.roundsLabel ? daily.roundsLabel.text : ""
                        color: Theme.textSecondary
                        font.family: Theme.family(daily.roundsLabel ? daily.roundsLabel.font : "")
                        font.pixelSize: Theme.caption + 4
                    }
                }
                // The label in its view's face; the mark and the countdown's figures and
                // colons in the default face (the legacy face holds other glyphs there).
                Row {
                    visible: daily.timer ? daily.timer.shown : false
                    spacing: 10
                    Text {
                        text: "\u23F1"
                        color: Theme.warning
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.caption + 4
                        font.bold: true
                    }
                    Text {
                        text: daily.timerLabel ? daily.timerLabel.text : ""
                        color: Theme.warning
                        font.family: Theme.family(daily.timerLabel ? daily.timerLabel.font : "")
                        font.pixelSize: Theme.caption + 4
                        font.bold: true
                    }
                    Text {
                        text: daily.timerText ? daily.timerText.text : ""
                        color: Theme.warning
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.caption + 4
                        font.bold: true
                    }
                }
            }
            SoonBadge {
                handle: daily.soonTag
                anchors { right: parent.right; rightMargin: 32; top: parent.top; topMargin: 24 }
            }
            MouseArea {
                anchors.fill: parent
                enabled: !daily.soon
                onClicked: {
                    if (daily.timer && daily.timer.shown) daily.timer.click()
                    else if (daily.button) daily.button.click()
                }
            }
        }
    }

    // ---- Stage menu of a category ----
    StageMenu {
        view: "QuizSubCatPanel"
        titleView: "CityName_txt"
        scrollView: "City_Scroll"
        contentView: "City_Contain"
        lockView: "LockStage"
        lockLabelView: "LockStage_txt"
        prevView: "Prev_btn"
        nextView: "Next_btn"
        dotsView: "City_Dots"
        prizesView: "Prizes"
        prizesLabelView: "UpToWin_txt"
        prizeCoinsView: "UpToWinCoins_txt"
        prizeDiamondsView: "UpToWinDimond_txt"
        playView: "PlayBtn_btn"
        playLabelView: "PlayBtn_label_txt"
        playFeeView: "PlayBtn_txt"
        unlockView: "Unlock_btn"
        unlockLabelView: "Unlock_label_txt"
        unlockFeeView: "UnlockBtn_txt"
        freePlayView: "FreePlay_btn"
        freePlayLabelView: "FreePlay_btn_txt"

        PillButton {
            view: "LevelBack_btn"
            labelView: "LevelBack_btn_txt"
            secondary: true
            icon: "\u2039"
            width: 300; height: 100
            x: Theme.safeMargin; y: 0
        }
    }

    // ---- The coins pop-up (the shell layer draws the shared ones) ----
    Popup {
        view: "Ads_Coins_Panel"
        cardHeight: 760
        Label { view: "AdsCoins_Title_txt"; role: Theme.heading; bold: true; defaultColor: Theme.warning; anchors { top: parent.top; topMargin: 64; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 90 }
        Label { view: "AdsCoins_txt"; role: Theme.body; defaultColor: Theme.textSecondary; anchors { top: parent.top; topMargin: 180; horizontalCenter: parent.horizontalCenter } width: parent.width - 128; height: 160 }
        PillButton { view: "AdsCoins_Watch_btn"; labelView: "AdsCoins_Watch_btn_txt"; icon: "\u25B6"; width: 600; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 200 } }
        PillButton { view: "AdsCoins_Close_btn"; labelView: "AdsCoins_Close_btn_txt"; secondary: true; width: 600; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }
}
