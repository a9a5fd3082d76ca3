import QtQuick
import "components"

// The main menu: the player's header and wallet, the game's name, the play button, the
// menu tiles, the partner portals and the toolbar, with the menu's pop-ups (guest sign-in
// offer, refer code, settings with the language, profile, quit, rating).
Item {
    id: screen
    readonly property var profile: game.view("Profile_Panel")

    // ---- Header: picture, ring, name, level, profile entry; wallet on the right ----
    Bound {
        id: header
        view: "Header"
        anchors { top: parent.top; left: parent.left; topMargin: Theme.safeMargin; leftMargin: Theme.safeMargin }
        width: 600
        height: 200
        Avatar {
            id: headerAvatar
            pictureView: "User_Pic"
            ringView: "Ring_Pic"
            width: 200; height: 200
            MouseArea { anchors.fill: parent; onClicked: { const b = game.view("Profile_btn"); if (b) b.click() } }
        }
        Label {
            id: headerName
            view: "User_Name"
            role: Theme.body + 4
            bold: true
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            anchors { left: headerAvatar.right; leftMargin: 20; top: parent.top; topMargin: 14; right: parent.right }
            height: 60
        }
        Bound {
            id: levelRow
            view: "Level_Row"
            anchors { left: headerName.left; top: headerName.bottom; topMargin: 2 }
            width: 300; height: 48
            Row {
                spacing: 12
                Label { view: "User_Level_Label_txt"; role: Theme.caption; defaultColor: Theme.textSecondary; height: 48 }
                Label { view: "User_Level"; role: Theme.caption; bold: true; defaultColor: Theme.gold; height: 48 }
            }
        }
        PillButton {
            view: "Profile_btn"
            labelView: "Profile_btn_txt"
            secondary: true
            anchors { left: headerName.left; top: levelRow.bottom; topMargin: 8 }
            width: 260; height: 72
        }
    }
    WalletBar {
        coinsView: "Coins_txt"
        diamondsView: "Dimond_txt"
        anchors { top: parent.top; right: parent.right; topMargin: Theme.safeMargin + 20; rightMargin: Theme.safeMargin }
    }

    // ---- The server is gone: a strip under the header while the link has no connection ----
    Bound {
        view: "ServerGone_Panel"
        anchors { top: header.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 2 * Theme.safeMargin
        height: 76
        z: 5
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(0.45, 0.08, 0.12, 0.9)
            border.width: 3
            border.color: Theme.warning
        }
        Label {
            view: "ServerGone_txt"
            role: Theme.caption
            defaultColor: Theme.text
            anchors { fill: parent; leftMargin: 36; rightMargin: 36 }
        }
    }

    // ---- The game's name ----
    Bound {
        view: "GameName_anim"
        anchors { top: parent.top; topMargin: 300; horizontalCenter: parent.horizontalCenter }
        width: 900; height: 300
        Rectangle {
            anchors.centerIn: parent
            width: 520; height: 520; radius: 260
            opacity: 0.18
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.gold }
                GradientStop { position: 1.0; color: "transparent" }
            }
        }
        Label {
            id: gameName
            view: "GameName_txt"
            role: Theme.title + 24
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            width: parent.width; height: 130
        }
        Label {
            view: "Tagline_txt"
            role: Theme.body + 4
            defaultColor: Theme.textSecondary
            anchors { top: gameName.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter }
            width: parent.width; height: 60
        }
    }

    // ---- Play ----
    PillButton {
        id: play
        view: "PlayBtn_btn"
        labelView: "PlayBtn_btn_txt"
        icon: "\u25B6"
        width: 760
        height: 160
        anchors { top: parent.top; topMargin: 700; horizontalCenter: parent.horizontalCenter }
    }

    // ---- Menu tiles ----
    Bound {
        id: menuRow
        view: "Menu_Row"
        anchors { top: play.bottom; topMargin: 72; horizontalCenter: parent.horizontalCenter }
        width: 4 * 228 + 3 * Theme.gap; height: 228
        Row {
            spacing: Theme.gap
            TileButton { view: "Leaderboard_btn"; labelView: "Leaderboard_btn_txt"; glyph: "\u2605" }
            TileButton { view: "Refer_btn"; labelView: "Refer_btn_txt"; glyph: "+"; accent: Theme.right }
            TileButton { view: "RewardAds"; labelView: "RewardAds_txt"; soonView: "RewardAds_soon_txt"; glyph: "\u25CE"; accent: Theme.goldLight }
            TileButton { view: "MoreGame_btn"; labelView: "MoreGame_btn_txt"; glyph: "\u25A6"; accent: "#7EA6FF" }
        }
    }

    // ---- The daily bonus and the spin wheel (with the wheel's rest beside its button) ----
    Bound {
        id: dailyRow
        view: "Daily_Row"
        anchors { top: menuRow.bottom; topMargin: 48; horizontalCenter: parent.horizontalCenter }
        width: 984; height: Theme.buttonHeight
        Row {
            spacing: Theme.gap
            PillButton { view: "DailyReward_btn"; labelView: "DailyReward_btn_txt"; secondary: true; icon: "✶"; width: 480 }
            PillButton {
                id: spinEntry
                view: "SpinWheel_btn"; labelView: "SpinWheel_btn_txt"; secondary: true; accent: Theme.goldLight; icon: "✺"; width: 480
                Rectangle {
                    readonly property var rest: game.view("Timer_txt")
                    visible: rest.shown
                    anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.top }
                    height: 56; width: restText.implicitWidth + 40
                    radius: 28
                    color: Theme.warning
                    Text {
                        id: restText
                        anchors.centerIn: parent
                        text: "⏱ " + parent.rest.text
                        color: Theme.textOnGold
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.caption - 2
                        font.bold: true
                    }
                }
            }
        }
    }

    // ---- Partner portals ----
    Bound {
        id: partners
        view: "Partner_Row"
        anchors { top: dailyRow.bottom; topMargin: 48; horizontalCenter: parent.horizontalCenter }
        width: 984; height: Theme.buttonHeight
        Row {
            spacing: Theme.gap
            PillButton { view: "GameZop_btn"; labelView: "GameZop_btn_txt"; secondary: true; accent: "#7EA6FF"; icon: "\u25C6"; width: 480 }
            PillButton { view: "Qureka_btn"; labelView: "Qureka_btn_txt"; secondary: true; accent: Theme.right; icon: "?"; width: 480 }
        }
    }

    // ---- Two-player matches: a random opponent, or a friend ----
    Bound {
        id: matchRow
        view: "Match_Row"
        anchors { top: partners.bottom; topMargin: 48; horizontalCenter: parent.horizontalCenter }
        width: 984; height: Theme.buttonHeight
        Row {
            spacing: Theme.gap
            PillButton { view: "Multiplayer_btn"; labelView: "Multiplayer_btn_txt"; secondary: true; accent: Theme.gold; icon: "\u2694"; width: 480 }
            PillButton { view: "Friends_btn"; labelView: "Friends_btn_txt"; secondary: true; accent: "#E58AD0"; icon: "\u263A"; width: 480 }
        }
    }

    // ---- Toolbar ----
    Bound {
        view: "Toolbar"
        anchors { bottom: parent.bottom; bottomMargin: 150; horizontalCenter: parent.horizontalCenter }
        width: 4 * 200 + 3 * 24; height: 200
        Row {
            spacing: 24
            RoundIconButton { view: "Sound_btn"; imageView: "SoundIcon" }
            RoundIconButton { view: "Music_btn"; imageView: "MusicIcon" }
            RoundIconButton { view: "Setting_btn"; glyph: "\u2699"; labelView: "Setting_btn_txt" }
            RoundIconButton { view: "Rate_btn"; glyph: "\u2605"; labelView: "Rate_btn_txt" }
        }
    }
    Label {
        view: "VersionCode_txt"
        role: Theme.caption
        defaultColor: Theme.textSecondary
        opacity: 0.8
        anchors { bottom: parent.bottom; bottomMargin: Theme.safeMargin; horizontalCenter: parent.horizontalCenter }
        width: 600; height: 44
    }

    // ---- The guest's sign-in offer ----
    Popup {
        view: "Login_panel"
        cardWidth: 1000
        cardHeight: 900
        Label {
            id: offerTitle
            view: "Login_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Label {
            view: "Login_Message_txt"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: offerTitle.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 180
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 28
            PillButton { view: "Transfer_Facebook_btn"; labelView: "Transfer_Facebook_btn_txt"; secondary: true; accent: "#7EA6FF"; icon: "f"; width: 880 }
            PillButton { view: "Transfer_Google_btn"; labelView: "Transfer_Google_btn_txt"; secondary: true; accent: Theme.right; icon: "\u25B2"; width: 880 }
            PillButton { view: "Login_Close_btn"; labelView: "Login_Close_btn_txt"; width: 880 }
        }
    }

    // ---- Refer code ----
    Popup {
        view: "Referpanel"
        cardHeight: 1140
        Label {
            id: referTitle
            view: "Refer_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Label {
            id: referMessage
            view: "Refer_Message_txt"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: referTitle.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 120
        }
        Rectangle {
            id: codeBox
            anchors { top: referMessage.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 140
            radius: 28
            color: Qt.rgba(0.06, 0.03, 0.18, 0.75)
            border.width: 3
            border.color: Theme.gold
            Label {
                view: "ReferCode_txt"
                role: Theme.heading; bold: true; defaultColor: Theme.gold
                font.letterSpacing: 6
                anchors { left: parent.left; leftMargin: 32; verticalCenter: parent.verticalCenter; right: copy.left; rightMargin: 16 }
                height: 100
            }
            PillButton {
                id: copy
                view: "Copy_btn"; labelView: "RefarcodeTxt"
                anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                width: 220; height: 96
            }
        }
        Grid {
            anchors { top: codeBox.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            columns: 2
            spacing: Theme.gap
            PillButton { view: "Share_Whatsapp_btn"; labelView: "Share_Whatsapp_btn_txt"; secondary: true; accent: Theme.right; width: 380 }
            PillButton { view: "Share_Instagram_btn"; labelView: "Share_Instagram_btn_txt"; secondary: true; accent: "#E58AD0"; width: 380 }
            PillButton { view: "Share_Facebook_btn"; labelView: "Share_Facebook_btn_txt"; secondary: true; accent: "#7EA6FF"; width: 380 }
            PillButton { view: "Share_Text_btn"; labelView: "Share_Text_btn_txt"; secondary: true; width: 380 }
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 24
            PillButton { view: "Share_Image_btn"; labelView: "Share_Image_btn_txt"; width: 784 }
            PillButton { view: "Referpanel_Close_btn"; labelView: "Referpanel_Close_btn_txt"; secondary: true; width: 784 }
        }
    }

    // ---- Settings with the language choice ----
    Popup {
        view: "SelectLanguage"
        cardHeight: 1384
        Label {
            id: settingsTitle
            view: "Setting_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Label {
            id: languageTitle
            view: "Language_Title_txt"
            role: Theme.body; bold: true; horizontalAlignment: Text.AlignLeft
            anchors { top: settingsTitle.bottom; topMargin: 36; left: parent.left; leftMargin: 72 }
            width: parent.width - 144; height: 56
        }
        Column {
            id: languages
            anchors { top: languageTitle.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
            spacing: 20
            Repeater {
                model: [
                    { button: "English_btn", flag: "eng", radio: "Eng_radio", label: "English_btn_txt" },
                    { button: "Hindi_btn", flag: "hindi", radio: "hindi_radio", label: "Hindi_btn_txt" }
                ]
                Bound {
                    id: choice
                    view: modelData.button
                    width: 760; height: 132
                    readonly property var radio: game.view(modelData.radio)
                    readonly property bool chosen: radio ? radio.shown : false
                    Rectangle {
                        anchors.fill: parent
                        radius: 36
                        color: choice.chosen ? Qt.rgba(0.96, 0.77, 0.26, 0.18) : Qt.rgba(1, 1, 1, 0.05)
                        border.width: choice.chosen ? 4 : 2
                        border.color: choice.chosen ? Theme.gold : Theme.border
                    }
                    readonly property var flag: game.view(modelData.flag)
                    // An empty radio while the game has not marked a choice yet.
                    Rectangle {
                        visible: !(choice.flag && choice.flag.image.length > 0)
                        width: 72; height: 72; radius: 36
                        anchors { left: parent.left; leftMargin: 36; verticalCenter: parent.verticalCenter }
                        color: "transparent"
                        border.width: 6
                        border.color: Theme.gold
                    }
                    Picture { view: modelData.flag; width: 88; height: 88; anchors { left: parent.left; leftMargin: 28; verticalCenter: parent.verticalCenter } }
                    Label {
                        view: modelData.label
                        role: Theme.button; bold: true; horizontalAlignment: Text.AlignLeft
                        anchors { left: parent.left; leftMargin: 140; right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
                        height: 80
                    }
                    MouseArea { anchors.fill: parent; onClicked: if (choice.v) choice.v.click() }
                }
            }
        }
        Label {
            id: languageNote
            view: "Language_Note_txt"
            role: Theme.caption; defaultColor: Theme.textSecondary
            anchors { top: languages.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 144; height: 80
        }
        Column {
            anchors { top: languageNote.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
            spacing: 20
            PillButton { view: "Privacy_btn"; labelView: "Privacy_btn_txt"; secondary: true; width: 760; height: 104 }
            PillButton { view: "Terms_btn"; labelView: "Terms_btn_txt"; secondary: true; width: 760; height: 104 }
            PillButton { view: "MoreApps_btn"; labelView: "MoreApps_btn_txt"; secondary: true; width: 760; height: 104 }
            PillButton { view: "Credits_btn"; labelView: "Credits_btn_txt"; secondary: true; width: 760; height: 104 }
        }
        PillButton {
            view: "Setting_Close_btn"; labelView: "Setting_Close_btn_txt"
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: 760
        }
    }

    MessagePopup {
        view: "ErorrPanel"
        messageView: "ErorrPanel_txt"
        buttonView: "ErorrPanel_Close_btn"
        buttonLabelView: "ErorrPanel_Close_btn_txt"
    }

    // ---- Profile ----
    Popup {
        view: "Profile_Panel"
        cardWidth: 1000
        cardHeight: 1560
        Label {
            id: profileTitle
            view: "Profile_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Avatar {
            id: profileAvatar
            pictureHandle: screen.profile ? screen.profile.find("User_Pic") : null
            ringHandle: screen.profile ? screen.profile.find("Ring_Pic") : null
            width: 300; height: 300
            anchors { top: profileTitle.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
        }
        Label {
            id: profileName
            handle: screen.profile ? screen.profile.find("User_Name") : null
            role: Theme.heading - 4; bold: true
            anchors { top: profileAvatar.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 72
        }
        Bound {
            id: profileLevel
            view: "Profile_Level_Row"
            anchors { top: profileName.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
            width: levelLine.width; height: 52
            Row {
                id: levelLine
                spacing: 12
                Label { view: "Profile_Level_Label_txt"; role: Theme.body; defaultColor: Theme.textSecondary; height: 52 }
                Label { view: "User_Level_txt"; role: Theme.body; bold: true; defaultColor: Theme.gold; height: 52 }
            }
        }
        Bound {
            id: profileWallet
            view: "Profile_Wallet"
            anchors { top: profileLevel.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
            width: walletLine.width; height: 96
            Row {
                id: walletLine
                spacing: 32
                Repeater {
                    model: [{ name: "Coins_txt", gem: false }, { name: "Dimond_txt", gem: true }]
                    Rectangle {
                        readonly property var h: screen.profile ? screen.profile.find(modelData.name) : null
                        height: 96
                        width: amount.implicitWidth + 148
                        radius: 48
                        color: Qt.rgba(0.05, 0.02, 0.15, 0.7)
                        border.width: 2
                        border.color: Theme.border
                        Rectangle {
                            id: coin
                            width: 64; height: 64
                            radius: modelData.gem ? 12 : 32
                            rotation: modelData.gem ? 45 : 0
                            scale: modelData.gem ? 0.8 : 1
                            anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
                            gradient: Gradient {
                                GradientStop { position: 0; color: modelData.gem ? "#9BE7FF" : Theme.goldLight }
                                GradientStop { position: 1; color: modelData.gem ? "#3A8DFF" : Theme.goldPressed }
                            }
                        }
                        Text {
                            id: amount
                            anchors { left: coin.right; leftMargin: 20; verticalCenter: parent.verticalCenter }
                            text: parent.h ? parent.h.text : ""
                            color: Theme.text
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.body + 4
                            font.bold: true
                        }
                    }
                }
            }
        }
        Bound {
            id: profileOffer
            handle: screen.profile ? screen.profile.find("Login_panel") : null
            anchors { top: profileWallet.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 80; height: 400
            Rectangle {
                anchors.fill: parent
                radius: 32
                color: Qt.rgba(0.06, 0.03, 0.18, 0.6)
                border.width: 2
                border.color: Theme.border
            }
            Label {
                id: offerText
                view: "Profile_Login_Message_txt"
                role: Theme.caption + 4; defaultColor: Theme.textSecondary
                anchors { top: parent.top; topMargin: 28; horizontalCenter: parent.horizontalCenter }
                width: parent.width - 80; height: 100
            }
            Column {
                anchors { top: offerText.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
                spacing: 24
                PillButton { view: "Profile_Transfer_Facebook_btn"; labelView: "Profile_Transfer_Facebook_btn_txt"; secondary: true; accent: "#7EA6FF"; icon: "f"; width: 840; height: 104 }
                PillButton { view: "Profile_Transfer_Google_btn"; labelView: "Profile_Transfer_Google_btn_txt"; secondary: true; accent: Theme.right; icon: "\u25B2"; width: 840; height: 104 }
            }
        }
        PillButton {
            view: "Profile_Withdraw_btn"; labelView: "Profile_Withdraw_btn_txt"
            secondary: true; icon: "\u20B9"
            anchors { bottom: profileClose.top; bottomMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: 640
        }
        PillButton {
            id: profileClose
            view: "Profile_Close_btn"; labelView: "Profile_Close_btn_txt"
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: 640
        }
    }

    // ---- Quit ----
    Popup {
        view: "QuitGame_Panel"
        cardHeight: 520
        Label {
            view: "Quit_Title_txt"
            role: Theme.heading; bold: true
            anchors { top: parent.top; topMargin: 80; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 100
        }
        Row {
            anchors { bottom: parent.bottom; bottomMargin: 64; horizontalCenter: parent.horizontalCenter }
            spacing: 32
            PillButton { view: "Quit_Yes_btn"; labelView: "Quit_Yes_btn_txt"; secondary: true; accent: Theme.wrong; width: 360 }
            PillButton { view: "Quit_No_btn"; labelView: "Quit_No_btn_txt"; width: 360 }
        }
    }

    // ---- Rating ----
    Popup {
        view: "RateUS_panel"
        cardHeight: 860
        Label {
            id: rateTitle
            view: "Rate_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Label {
            id: rateMessage
            view: "Rate_Message_txt"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: rateTitle.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 80
        }
        Bound {
            id: stars
            view: "slider"
            anchors { top: rateMessage.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            width: 5 * 120 + 4 * 16; height: 120
            readonly property int count: v ? Math.round(v.value) : 0
            readonly property int maxStars: v && v.maxValue > 0 ? Math.round(v.maxValue) : 5
            Row {
                spacing: 16
                Repeater {
                    model: stars.maxStars
                    Text {
                        width: 120; height: 120
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: index < stars.count ? "\u2605" : "\u2606"
                        color: index < stars.count ? Theme.gold : Theme.textSecondary
                        font.pixelSize: 100
                        MouseArea { anchors.fill: parent; onClicked: if (stars.v) stars.v.setSliderValue(index + 1) }
                    }
                }
            }
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 24
            PillButton { view: "Rateus_btn"; labelView: "Rateus_btn_txt"; width: 640 }
            PillButton { view: "Rate_Close_btn"; labelView: "Rate_Close_btn_txt"; secondary: true; width: 640 }
        }
    }

    // ---- Wallet, notifications, cash withdrawal, leaderboard, partner games ----
    // The shop's entry under the wallet, and the notification bell with its badge.
    Row {
        anchors { top: parent.top; topMargin: Theme.safeMargin + 128; right: parent.right; rightMargin: Theme.safeMargin }
        spacing: 20
        PillButton { view: "Shop_btn"; labelView: "Shop_btn_txt"; icon: "+"; width: 250; height: 96 }
        Bound {
            id: bell
            view: "Bell_btn"
            width: 96; height: 96
            readonly property var badge: game.view("HowManyNotifi")
            readonly property var badgeText: game.view("HowManyNotifi_text")
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: bellTouch.pressed ? Qt.darker(Theme.surfaceSolid, 1.2) : Theme.surfaceSolid
                border.width: 3
                border.color: bell.badge && bell.badge.shown ? Theme.gold : Theme.border
            }
            Picture { view: "Notifi_btn"; anchors.fill: parent; anchors.margins: 16 }
            Rectangle {
                visible: bell.badge ? bell.badge.shown : false
                anchors { right: parent.right; top: parent.top; rightMargin: -10; topMargin: -10 }
                width: Math.max(48, count.implicitWidth + 22); height: 48; radius: 24
                color: Theme.wrong
                border.width: 3; border.color: Theme.surfaceSolid
                Text {
                    id: count
                    anchors.centerIn: parent
                    text: bell.badgeText ? bell.badgeText.text : ""
                    color: Theme.text; font.pixelSize: 28; font.bold: true; font.family: Theme.fontFamily
                }
            }
            MouseArea { id: bellTouch; anchors.fill: parent; onClicked: if (bell.v) bell.v.click() }
        }
    }
    LeaderboardPanel {}
    PartnerGamesPanel {}
    NotificationsPanel {}
    CoinShopPanel {}
    WithdrawalForm {}

    // ---- The daily reward calendar, the spin wheel and its offer to skip the rest ----
    DailyRewardPanel {}
    SpinWheelPanel {}
    Popup {
        view: "Ads_Panel"
        cardHeight: 760
        z: 102
        Label {
            id: skipTitle
            view: "AdsPanel_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 64; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 84
        }
        Label {
            view: "PopupAdsBtnTxt_txt"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: skipTitle.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 160
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 28
            PillButton { view: "AdsPanel_Watch_btn"; labelView: "AdsPanel_Watch_btn_txt"; icon: "\u25B6"; width: 720 }
            PillButton { view: "AdsPanel_Close_btn"; labelView: "AdsPanel_Close_btn_txt"; secondary: true; width: 720 }
        }
    }
    // ---- Friends and invitations ----
    Popup {
        id: friends
        view: "Friends_Panel"
        cardWidth: 1000
        cardHeight: 1560
        readonly property var base: game.view("Friends_Base")
        Label {
            id: friendsTitle
            view: "Friends_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Label {
            view: "Friends_Empty_txt"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: friendsTitle.bottom; topMargin: 120; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 160; height: 260
        }
        Flickable {
            anchors { top: friendsTitle.bottom; topMargin: 36; bottom: friendsClose.top; bottomMargin: 36; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 80
            clip: true
            contentHeight: friendRows.height
            Column {
                id: friendRows
                width: parent.width
                spacing: Theme.gap
                Repeater {
                    model: friends.base ? friends.base.children : []
                    Rectangle {
                        id: friendRow
                        readonly property var row: modelData
                        readonly property var online: row.find("FriendRow_Online")
                        readonly property var invite: row.find("FriendRow_Invite_btn")
                        width: friendRows.width; height: 180
                        radius: 36
                        color: Qt.rgba(0.06, 0.03, 0.18, 0.6)
                        border.width: 2
                        border.color: Theme.border
                        Avatar {
                            id: friendFace
                            pictureHandle: friendRow.row.find("FriendRow_Pic")
                            ringHandle: friendRow.row.find("FriendRow_Ring")
                            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                            width: 150; height: 150
                        }
                        Label {
                            id: friendName
                            handle: friendRow.row.find("FriendRow_Name")
                            role: Theme.body + 2; bold: true
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            anchors { left: friendFace.right; leftMargin: 20; right: inviteButton.left; rightMargin: 16; top: parent.top; topMargin: 34 }
                            height: 56
                        }
                        Row {
                            anchors { left: friendName.left; top: friendName.bottom; topMargin: 6 }
                            spacing: 12
                            Rectangle {
                                width: 24; height: 24; radius: 12
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.viewColor(friendRow.online ? friendRow.online.color : "", Theme.textSecondary)
                            }
                            Label { handle: friendRow.online; role: Theme.caption; defaultColor: Theme.textSecondary; height: 44 }
                        }
                        PillButton {
                            id: inviteButton
                            handle: friendRow.invite
                            labelSource: friendRow.invite ? friendRow.invite.find("FriendRow_Invite_txt") : null
                            anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                            width: 250; height: 100
                        }
                    }
                }
            }
        }
        PillButton {
            id: friendsClose
            view: "Friends_Close_btn"; labelView: "Friends_Close_btn_txt"; secondary: true
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: 640
        }
    }
    Popup {
        view: "Invite_Popup"
        cardHeight: 980
        z: 120
        Label {
            id: inviteTitle
            view: "Invite_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Avatar {
            id: inviterFace
            pictureView: "Invite_Pic"
            anchors { top: inviteTitle.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: 260; height: 260
        }
        Label {
            view: "Invite_Message_txt"
            role: Theme.body + 4; bold: true
            anchors { top: inviterFace.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 140
        }
        Row {
            anchors { bottom: parent.bottom; bottomMargin: 64; horizontalCenter: parent.horizontalCenter }
            spacing: 32
            PillButton { view: "Invite_Decline_btn"; labelView: "Invite_Decline_btn_txt"; secondary: true; accent: Theme.wrong; width: 370 }
            PillButton { view: "Invite_Accept_btn"; labelView: "Invite_Accept_btn_txt"; icon: "\u2713"; width: 370 }
        }
    }
    MessagePopup {
        view: "Invite_Notice_Panel"
        messageView: "Invite_Notice_txt"
        buttonView: "Invite_Notice_Close_btn"
        buttonLabelView: "Invite_Notice_Close_btn_txt"
        icon: "\u263A"
        accent: Theme.gold
        z: 115
    }
}
