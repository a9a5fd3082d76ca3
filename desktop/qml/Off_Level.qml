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
    StageMenu {
        view: "LevelMenu"
        titleView: "CityName"
        scrollView: "SubCat_Scroll"
        contentView: "SubCat_Contain"
        lockView: "LevelLock"
        lockLabelView: "LevelLock_txt"
        prevView: "Prev_btn"
        nextView: "Next_btn"
        dotsView: "SubCat_Dots"
        prizesView: "LevelDetails"
        prizesLabelView: "Win_txt"
        prizeCoinsView: "Win_Coin"
        prizeDiamondsView: "Win_Diamond"
        playView: "PlayBtn"
        playLabelView: "PlayBtn_label"
        playFeeView: "PlayBtntxt"
        unlockView: "UnlockBtn"
        unlockLabelView: "UnlockBtn_label"
        unlockFeeView: "UnlockBtntxt"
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
