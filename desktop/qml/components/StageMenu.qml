import QtQuick

// The stage menu of a category: the category's name, the stage pager with its arrows and
// dots, what the shown stage pays, and its play and unlock buttons (each with its entry
// fee) and, where the screen has one, free play by video. Bound to the core panel of the
// menu; every part is named by its view, so the online and offline category screens draw
// the same menu from their own designs. Further children of the menu (a back button) are
// placed within it.
Bound {
    id: menu
    property string titleView: ""
    property string scrollView: ""
    property string contentView: ""
    property string lockView: ""          // shown while the shown stage is locked
    property string lockLabelView: ""     // its text ("Locked")
    property string prevView: ""
    property string nextView: ""
    property string dotsView: ""
    property string prizesView: ""
    property string prizesLabelView: ""
    property string prizeCoinsView: ""
    property string prizeDiamondsView: ""
    property string playView: ""
    property string playLabelView: ""
    property string playFeeView: ""
    property string unlockView: ""
    property string unlockLabelView: ""
    property string unlockFeeView: ""
    property string freePlayView: ""
    property string freePlayLabelView: ""
    anchors { fill: parent; topMargin: 190 }

    Label {
        id: title
        view: menu.titleView
        role: Theme.title
        bold: true
        defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: 130; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 2 * Theme.safeMargin
        height: 100
    }
    StagePager {
        id: pager
        view: menu.scrollView
        contentView: menu.contentView
        locked: game.view(menu.lockView).shown
        lockLabelView: menu.lockLabelView
        anchors { top: title.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: 1080; height: 760
    }
    IconButton {
        view: menu.prevView
        glyph: "\u2039"
        width: 110; height: 110
        anchors { left: parent.left; leftMargin: 16; verticalCenter: pager.verticalCenter }
    }
    IconButton {
        view: menu.nextView
        glyph: "\u203A"
        width: 110; height: 110
        anchors { right: parent.right; rightMargin: 16; verticalCenter: pager.verticalCenter }
    }
    PageDots {
        id: dots
        view: menu.dotsView
        anchors { top: pager.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
    }
    // What the stage pays at the top of its ladder.
    Panel {
        id: prizes
        view: menu.prizesView
        anchors { top: dots.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
        width: 900; height: 150
        Label {
            view: menu.prizesLabelView
            role: Theme.body
            defaultColor: Theme.textSecondary
            anchors { left: parent.left; leftMargin: 40; verticalCenter: parent.verticalCenter }
            width: 260; height: 60
            horizontalAlignment: Text.AlignLeft
        }
        WalletBar {
            coinsView: menu.prizeCoinsView
            diamondsView: menu.prizeDiamondsView
            anchors { right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
        }
    }
    Column {
        anchors { top: prizes.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
        spacing: 28
        // Play: the entry fee in coins.
        PillButton {
            view: menu.playView
            icon: "\u25B6"
            labelView: menu.playLabelView
            feeView: menu.playFeeView
            feeMark: "\u25CF"
        }
        PillButton {
            view: menu.unlockView
            icon: "\uD83D\uDD13"
            labelView: menu.unlockLabelView
            feeView: menu.unlockFeeView
            feeMark: "\u25CF"
        }
        // Absent (and taking no room) where the screen has no free play.
        PillButton {
            view: menu.freePlayView
            labelView: menu.freePlayLabelView
            secondary: true
            icon: "\u25B6"
        }
    }
}
