import QtQuick
import "components"

// The two-player match: the searching view with its back control, the matching panel
// (player left, opponent right), the 3-2-1 countdown, the match (both players with their
// scores and answer marks, the clock, the question and four options), the quit panel and
// the result panel with the rematch notice. Keys A-D answer.
Item {
    id: screen
    focus: true

    Keys.onPressed: (event) => {
        const letters = { [Qt.Key_A]: "Option_Img_A", [Qt.Key_B]: "Option_Img_B", [Qt.Key_C]: "Option_Img_C", [Qt.Key_D]: "Option_Img_D" }
        const name = letters[event.key]
        if (name !== undefined && event.modifiers === Qt.NoModifier) {
            game.view(name).click()
            event.accepted = true
        }
    }

    // The state of an option or a mark, read from the colour the match gave it.
    function markOf(handle) {
        const c = handle ? handle.color.toUpperCase() : ""
        if (c.indexOf("#2FBF71") === 0) return "right"
        if (c.indexOf("#E5484D") === 0) return "wrong"
        return "normal"
    }

    // One player in a frame with the ring over the picture; a bot shows its own picture.
    component PlayerAvatar: Item {
        id: avatar
        property string pictureView: ""
        property string botView: ""
        property string ringView: ""
        readonly property var bot: botView.length > 0 ? game.view(botView) : null
        width: 240; height: 240
        Rectangle {
            anchors.fill: parent
            anchors.margins: parent.width * 0.1
            radius: width / 2
            color: Theme.surfaceSolid
            border.width: 2
            border.color: Theme.border
            clip: true
            Text {
                anchors.centerIn: parent
                text: "\u263A"
                color: Theme.textSecondary
                font.pixelSize: parent.width * 0.5
                visible: !(picture.visible && picture.status === Image.Ready) && !(botPicture.visible && botPicture.status === Image.Ready)
            }
        }
        Picture {
            id: picture
            view: avatar.pictureView
            visible: v && v.shown && !(avatar.bot && avatar.bot.shown)
            anchors.fill: parent
            anchors.margins: parent.width * 0.16
            fillMode: Image.PreserveAspectCrop
        }
        Picture {
            id: botPicture
            view: avatar.botView
            anchors.fill: parent
            anchors.margins: parent.width * 0.16
            fillMode: Image.PreserveAspectCrop
        }
        Picture {
            view: avatar.ringView
            anchors.fill: parent
        }
    }

    // A right or wrong mark beside a player: colour and a tick or a cross.
    component AnswerMark: Bound {
        id: markItem
        readonly property string state_: screen.markOf(v)
        width: 72; height: 72
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: markItem.state_ === "right" ? Theme.right : Theme.wrong
            border.width: 4
            border.color: Theme.text
            Text {
                anchors.centerIn: parent
                text: markItem.state_ === "right" ? "\u2713" : "\u2715"
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 44
                font.bold: true
            }
        }
        onVisibleChanged: if (visible) { scale = 0.4; pop.restart() }
        NumberAnimation { id: pop; target: markItem; property: "scale"; to: 1; duration: 200; easing.type: Easing.OutBack }
    }

    // ---- Searching ----
    Bound {
        view: "Map"
        anchors.fill: parent
        Label {
            id: searchTitle
            view: "Search_Title_txt"
            role: Theme.title
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 260; horizontalCenter: parent.horizontalCenter }
            width: 960; height: 110
        }
        Item {
            id: radar
            anchors { top: searchTitle.bottom; topMargin: 150; horizontalCenter: parent.horizontalCenter }
            width: 560; height: 560
            Repeater {
                model: 3
                Rectangle {
                    id: wave
                    anchors.centerIn: parent
                    width: radar.width; height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 6
                    border.color: Theme.gold
                    opacity: 0
                    scale: 0.3
                    SequentialAnimation {
                        running: radar.visible
                        loops: Animation.Infinite
                        PauseAnimation { duration: index * 700 }
                        ParallelAnimation {
                            NumberAnimation { target: wave; property: "scale"; from: 0.3; to: 1; duration: 2100 }
                            NumberAnimation { target: wave; property: "opacity"; from: 0.7; to: 0; duration: 2100 }
                        }
                    }
                }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 230; height: 230; radius: 115
                color: Theme.surfaceSolid
                border.width: 6
                border.color: Theme.gold
                Text {
                    readonly property var vs: game.view("Vs_txt")
                    anchors.centerIn: parent
                    text: vs ? vs.text : "VS"
                    color: Theme.gold
                    font.family: Theme.family(vs ? vs.font : "")
                    font.pixelSize: Theme.title + 8
                    font.bold: true
                }
            }
        }
        Label {
            view: "Search_Message_txt"
            role: Theme.body + 4
            defaultColor: Theme.textSecondary
            anchors { top: radar.bottom; topMargin: 110; horizontalCenter: parent.horizontalCenter }
            width: 900; height: 140
        }
        Label {
            view: "Search_Invite_txt"
            role: Theme.body + 4
            defaultColor: Theme.textSecondary
            anchors { top: radar.bottom; topMargin: 110; horizontalCenter: parent.horizontalCenter }
            width: 900; height: 140
        }
        PillButton {
            view: "Search_Back_btn"
            labelView: "Search_Back_btn_txt"
            secondary: true
            icon: "\u2190"
            width: 560
            anchors { bottom: parent.bottom; bottomMargin: 200; horizontalCenter: parent.horizontalCenter }
        }
    }

    // ---- The opponent found ----
    Bound {
        id: matching
        view: "Matching_Player"
        anchors.fill: parent
        Label {
            view: "Matching_Title_txt"
            role: Theme.title
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 300; horizontalCenter: parent.horizontalCenter }
            width: 960; height: 110
        }
        Repeater {
            model: [
                { side: -1, picture: "Player1_img", bot: "", ring: "Ring1_img", name: "Player1_txt" },
                { side: 1, picture: "Player2_img", bot: "Bot_Img", ring: "Ring2_img", name: "Player2_txt" }
            ]
            Item {
                id: slot
                width: 420; height: 560
                y: 640
                readonly property real restX: matching.width / 2 + modelData.side * 250 - width / 2
                x: restX
                PlayerAvatar {
                    anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                    width: 340; height: 340
                    pictureView: modelData.picture
                    botView: modelData.bot
                    ringView: modelData.ring
                }
                Label {
                    view: modelData.name
                    role: Theme.heading
                    bold: true
                    elide: Text.ElideRight
                    anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                    width: parent.width; height: 120
                }
                Connections {
                    target: matching
                    function onVisibleChanged() { if (matching.visible) slideIn.restart() }
                }
                NumberAnimation { id: slideIn; target: slot; property: "x"; from: slot.restX + modelData.side * 420; to: slot.restX; duration: 250; easing.type: Easing.OutCubic }
            }
        }
        Label {
            id: vsLabel
            readonly property var vs: game.view("Vs_txt")
            view: "Vs_txt"
            // "VS" large; a longer word (Hindi) fits between the rings.
            role: vs && vs.text.length > 2 ? Theme.heading : Theme.title + 24
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 770; horizontalCenter: parent.horizontalCenter }
            width: 200; height: 140
        }
    }

    // ---- 3-2-1 ----
    Bound {
        id: countdown
        view: "Counter_Pnl"
        anchors.fill: parent
        z: 20
        opacity: v && v.clip === "Fade_out" ? 1 - v.clipProgress : 1
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0.03, 0.01, 0.09, 0.55)
        }
        Rectangle {
            id: digitRing
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -80
            width: 420; height: 420; radius: 210
            color: Theme.surfaceSolid
            border.width: 10
            border.color: Theme.gold
            Label {
                id: digit
                view: "Counter_txt"
                anchors.centerIn: parent
                role: 220
                bold: true
                defaultColor: Theme.gold
                width: 300; height: 300
                onTextChanged: { digitRing.scale = 1.25; bump.restart() }
            }
            NumberAnimation { id: bump; target: digitRing; property: "scale"; to: 1; duration: 250; easing.type: Easing.OutCubic }
        }
        Label {
            view: "Counter_Ready_txt"
            role: Theme.heading
            bold: true
            anchors { top: digitRing.bottom; topMargin: 60; horizontalCenter: parent.horizontalCenter }
            width: 900; height: 90
        }
    }

    // ---- The match ----
    Bound {
        id: play
        view: "Play_Pnl"
        anchors.fill: parent

        IconButton {
            view: "MatchQuit_btn"
            glyph: "\u2715"
            x: Theme.safeMargin; y: Theme.safeMargin
            width: 100; height: 100
        }

        // Both players, with the clock between them.
        Repeater {
            model: [
                { left: true, picture: "MyPlayer_Img", bot: "", ring: "MyPlayer_Ring", name: "MyPlayer_Name", level: "MyPlayer_Level", score: "MyPlayer_Score", mark: "MyPlayer_Ans" },
                { left: false, picture: "Opponent_Img", bot: "Opponent_Bot_Img", ring: "Opponent_Ring", name: "Opponent_Name", level: "Opponent_Level", score: "Opponent_Score", mark: "Opponent_Ans" }
            ]
            Item {
                width: 340; height: 400
                y: 170
                x: modelData.left ? Theme.safeMargin : play.width - Theme.safeMargin - width
                PlayerAvatar {
                    id: face
                    anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                    width: 190; height: 190
                    pictureView: modelData.picture
                    botView: modelData.bot
                    ringView: modelData.ring
                }
                AnswerMark {
                    view: modelData.mark
                    anchors { right: face.right; bottom: face.bottom; rightMargin: -6; bottomMargin: -6 }
                }
                Label {
                    id: playerName
                    view: modelData.name
                    role: Theme.body
                    bold: true
                    elide: Text.ElideRight
                    anchors { top: face.bottom; topMargin: 6; horizontalCenter: parent.horizontalCenter }
                    width: parent.width; height: 52
                }
                Label {
                    id: playerLevel
                    view: modelData.level
                    role: Theme.caption
                    defaultColor: Theme.textSecondary
                    anchors { top: playerName.bottom; horizontalCenter: parent.horizontalCenter }
                    width: parent.width; height: 40
                }
                Rectangle {
                    anchors { top: playerLevel.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
                    width: 220; height: 78; radius: 39
                    color: Qt.rgba(0.05, 0.02, 0.15, 0.7)
                    border.width: 3
                    border.color: Theme.gold
                    Text {
                        readonly property var h: game.view(modelData.score)
                        anchors.centerIn: parent
                        text: "\u25CF " + (h ? h.text : "0")
                        color: Theme.gold
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body + 4
                        font.bold: true
                    }
                }
            }
        }
        Bound {
            id: clockHost
            view: "Match_Timer"
            readonly property var slider: game.view("Timer_slider")
            readonly property var seconds: game.view("Timer_txt")
            readonly property var warning: game.view("Timer_Warning")
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 200 }
            width: 220; height: 220
            ClockRing {
                anchors.fill: parent
                fraction: clockHost.slider.progress
                seconds: clockHost.seconds.text
                warning: clockHost.warning.shown
            }
            Label {
                view: "Timer_Warning_txt"
                role: Theme.caption + 2
                bold: true
                defaultColor: Theme.warning
                anchors { top: parent.bottom; topMargin: 14; horizontalCenter: parent.horizontalCenter }
                width: 300; height: 44
            }
        }

        // The question and its options; the next-question animation slides them out and in.
        Bound {
            id: questionPanel
            view: "Match_Panel"
            readonly property bool turning: v && v.clip === "Multiplayer_NextQue"
            readonly property real turn: turning ? v.clipProgress : 1
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 640; bottom: parent.bottom }
            opacity: turning ? Math.abs(turn - 0.5) * 2 : 1
            transform: Translate { x: questionPanel.turning ? (questionPanel.turn < 0.5 ? -questionPanel.turn * 600 : (1 - questionPanel.turn) * 600) : 0 }
            Panel {
                id: questionCard
                view: "Q_Box"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
                width: 984; height: 430
                Picture {
                    id: questionPic
                    view: "Q_Img"
                    anchors { top: parent.top; topMargin: 24; horizontalCenter: parent.horizontalCenter }
                    width: parent.width - 80
                    height: parent.height - 48
                }
                Label {
                    view: "Q_Text"
                    role: Theme.question
                    bold: true
                    anchors { fill: parent; margins: 40 }
                }
            }
            Column {
                anchors { horizontalCenter: parent.horizontalCenter; top: questionCard.bottom; topMargin: 48 }
                spacing: 40
                Repeater {
                    model: ["A", "B", "C", "D"]
                    OptionRow {
                        view: String("Option_Img_" + modelData)
                        letter: modelData
                        labelView: String("Option_txt_" + modelData)
                        state_: screen.markOf(v)
                    }
                }
            }
        }
    }

    // ---- Leaving ----
    Popup {
        view: "Quit_Pnl"
        cardHeight: 640
        Label { id: quitTitle; view: "Quit_Title_txt"; role: Theme.heading; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 64; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 90 }
        Label { view: "Quit_Message_txt"; role: Theme.body; defaultColor: Theme.textSecondary; anchors { top: quitTitle.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter } width: parent.width - 128; height: 130 }
        Row {
            anchors { bottom: parent.bottom; bottomMargin: 64; horizontalCenter: parent.horizontalCenter }
            spacing: 32
            PillButton { view: "Quit_Yes_btn"; labelView: "Quit_Yes_btn_txt"; secondary: true; accent: Theme.wrong; width: 370 }
            PillButton { view: "Quit_No_btn"; labelView: "Quit_No_btn_txt"; width: 370 }
        }
    }

    // ---- The result ----
    Popup {
        id: result
        view: "Gameover_Pnl"
        cardWidth: 1000
        cardHeight: 1500
        z: 110
        readonly property string titlePicture: game.view("Title").image
        readonly property bool hindi: titlePicture.indexOf("_hi.") >= 0
        readonly property string outcome: titlePicture.indexOf("title_win") >= 0 ? "win"
                                        : titlePicture.indexOf("title_lose") >= 0 ? "lose" : "tie"
        // The title picture: a ribbon with the result in the player's language.
        Item {
            id: titleRibbon
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: 860; height: 190
            readonly property color tint: result.outcome === "win" ? Theme.gold : result.outcome === "lose" ? Theme.wrong : "#7EA6FF"
            Rectangle {
                anchors.fill: parent
                radius: 95
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Qt.lighter(titleRibbon.tint, 1.25) }
                    GradientStop { position: 1.0; color: titleRibbon.tint }
                }
                border.width: 6
                border.color: Qt.lighter(titleRibbon.tint, 1.5)
            }
            Text {
                anchors.centerIn: parent
                text: result.outcome === "win" ? (result.hindi ? "आप जीत गए!" : "You Win!")
                    : result.outcome === "lose" ? (result.hindi ? "आप हार गए" : "You Lose")
                    : (result.hindi ? "मुकाबला बराबर" : "It's a Tie")
                color: result.outcome === "win" ? Theme.textOnGold : Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title + 8
                font.bold: true
            }
        }
        Repeater {
            model: [
                { left: true, picture: "Img_1", ring: "Ring_1", name: "Name_1", level: "Level_1", score: "Score_1", crown: "Crown_1" },
                { left: false, picture: "Img_2", ring: "Ring_2", name: "Name_2", level: "Level_2", score: "Score_2", crown: "Crown_2" }
            ]
            Item {
                width: 420; height: 640
                y: 340
                x: modelData.left ? 50 : result.cardWidth - 50 - width
                Bound {
                    id: crown
                    view: modelData.crown
                    anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                    width: 120; height: 100
                    Text { anchors.centerIn: parent; text: "\u265B"; color: Theme.gold; font.pixelSize: 96 }
                }
                Avatar {
                    id: resultFace
                    pictureView: modelData.picture
                    ringView: modelData.ring
                    anchors { top: parent.top; topMargin: 100; horizontalCenter: parent.horizontalCenter }
                    width: 260; height: 260
                }
                Label {
                    id: resultName
                    view: modelData.name
                    role: Theme.body + 4
                    bold: true
                    elide: Text.ElideRight
                    anchors { top: resultFace.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter }
                    width: parent.width; height: 60
                }
                Label {
                    id: resultLevel
                    view: modelData.level
                    role: Theme.caption
                    defaultColor: Theme.textSecondary
                    anchors { top: resultName.bottom; horizontalCenter: parent.horizontalCenter }
                    width: parent.width; height: 44
                }
                Rectangle {
                    anchors { top: resultLevel.bottom; topMargin: 14; horizontalCenter: parent.horizontalCenter }
                    width: 260; height: 96; radius: 48
                    color: Qt.rgba(0.05, 0.02, 0.15, 0.7)
                    border.width: 3
                    border.color: Theme.gold
                    Text {
                        readonly property var h: game.view(modelData.score)
                        anchors.centerIn: parent
                        text: "\u25CF " + (h ? h.text : "0")
                        color: Theme.gold
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.heading
                        font.bold: true
                    }
                }
            }
        }
        Text {
            readonly property var vs: game.view("Vs_txt")
            anchors { top: parent.top; topMargin: 560; horizontalCenter: parent.horizontalCenter }
            text: vs ? vs.text : "VS"
            color: Theme.textSecondary
            font.family: Theme.family(vs ? vs.font : "")
            font.pixelSize: Theme.heading
            font.bold: true
        }
        Label {
            view: "Result_Coins_txt"
            role: Theme.body + 4
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 1010; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 70
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 28
            PillButton { view: "Rematch_btn"; labelView: "Rematch_btn_txt"; icon: "\u21BB"; width: 760 }
            PillButton { view: "Result_Home_btn"; labelView: "Result_Home_btn_txt"; secondary: true; icon: "\u2302"; width: 760 }
        }
    }
    Popup {
        view: "RematchPopup"
        cardHeight: 760
        z: 120
        Label { id: rematchTitle; view: "Rematch_Title_txt"; role: Theme.heading; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 64; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 90 }
        Label { view: "Rematch_Message_txt"; role: Theme.body; defaultColor: Theme.textSecondary; anchors { top: rematchTitle.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter } width: parent.width - 128; height: 130 }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 24
            PillButton { view: "RematchPlay_btn"; labelView: "RematchPlay_btn_txt"; width: 640 }
            PillButton { view: "RematchClose_btn"; labelView: "RematchClose_btn_txt"; secondary: true; width: 640 }
        }
    }
}
