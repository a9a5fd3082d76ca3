import QtQuick
import "components"

// The offline category screen: the stages of the shipped question pool in a pager with
// dots and arrows, what a stage pays, its entry fee, and the lock and unlock.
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

    // ---- The offline stages of the shipped pool ----
    Bound {
        view: "LevelMenu"
        anchors { fill: parent; topMargin: 190 }

        Label {
            id: cityName
            view: "CityName"
            role: Theme.title
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 130; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 2 * Theme.safeMargin
            height: 100
        }
        StagePager {
            id: pager
            view: "SubCat_Scroll"
            contentView: "SubCat_Contain"
            locked: game.view("LevelLock").shown
            anchors { top: cityName.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: 1080; height: 760
        }
        IconButton {
            view: "Prev_btn"
            glyph: "\u2039"
            width: 110; height: 110
            anchors { left: parent.left; leftMargin: 16; verticalCenter: pager.verticalCenter }
        }
        IconButton {
            view: "Next_btn"
            glyph: "\u203A"
            width: 110; height: 110
            anchors { right: parent.right; rightMargin: 16; verticalCenter: pager.verticalCenter }
        }
        PageDots {
            id: dots
            view: "SubCat_Dots"
            anchors { top: pager.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        }
        // What the stage pays at the top of its ladder.
        Panel {
            id: prizes
            view: "LevelDetails"
            anchors { top: dots.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
            width: 900; height: 150
            Label {
                view: "Win_txt"
                role: Theme.body
                defaultColor: Theme.textSecondary
                anchors { left: parent.left; leftMargin: 40; verticalCenter: parent.verticalCenter }
                width: 260; height: 60
                horizontalAlignment: Text.AlignLeft
            }
            WalletBar {
                coinsView: "Win_Coin"
                diamondsView: "Win_Diamond"
                anchors { right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
            }
        }
        Column {
            anchors { top: prizes.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            spacing: 28
            // Play: the entry fee in coins.
            PillButton {
                view: "PlayBtn"
                icon: "\u25B6"
                label: game.view("PlayBtn_label").text + "   \u25CF " + game.view("PlayBtntxt").text
            }
            PillButton {
                view: "UnlockBtn"
                icon: "\uD83D\uDD13"
                label: game.view("UnlockBtn_label").text + "   \u25CF " + game.view("UnlockBtntxt").text
            }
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
