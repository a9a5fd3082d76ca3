import QtQuick
import "components"

// The question screen of the climb: the prize of the question and the clock, the question
// (text or picture), four options A-D, the lifelines, and the pop-ups of the round: goal
// choice, ladder, audience poll, phone a friend, extra time, payout, revive and loss.
// Keys A-D choose an option.
Item {
    id: screen
    focus: true

    readonly property var warningPanel: game.view("Warning_Panel")
    // The words of the goal panel's marks (the chosen goal, the player's step).
    readonly property var goalMark: game.view("GoalMark_txt")
    readonly property var youMark: game.view("YouMark_txt")

    Keys.onPressed: (event) => {
        const letters = { [Qt.Key_A]: "Optn_A", [Qt.Key_B]: "Optn_B", [Qt.Key_C]: "Optn_C", [Qt.Key_D]: "Optn_D" }
        const name = letters[event.key]
        if (name !== undefined && event.modifiers === Qt.NoModifier) {
            game.view(name).click()
            event.accepted = true
        }
    }

    // The state of an option, read from the picture the round gave its button.
    function optionState(handle) {
        const pic = handle ? handle.image : ""
        if (pic.indexOf("option_right") >= 0) return "right"
        if (pic.indexOf("option_wrong") >= 0) return "wrong"
        if (pic.indexOf("option_selected") >= 0) return "chosen"
        return "normal"
    }

    // ---- Top bar ----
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

    // The prize of this question, with the clock beside it.
    Rectangle {
        id: prizeTag
        readonly property var h: game.view("Q_Value")
        visible: h.shown && h.text.length > 0
        anchors { left: parent.left; leftMargin: Theme.safeMargin; top: parent.top; topMargin: 250 }
        width: 320; height: 110
        radius: 55
        color: Qt.rgba(0.05, 0.02, 0.15, 0.7)
        border.width: 3
        border.color: Theme.gold
        Text {
            anchors.centerIn: parent
            text: "\u25CF " + prizeTag.h.text
            color: Theme.gold
            font.family: Theme.fontFamily
            font.pixelSize: Theme.heading
            font.bold: true
        }
    }
    Bound {
        id: clockHost
        view: "timer"
        readonly property var slider: game.view("Counter_slider")
        readonly property var seconds: game.view("CounterText")
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 190 }
        width: 230; height: 230
        ClockRing {
            anchors.fill: parent
            fraction: clockHost.slider.progress
            seconds: clockHost.seconds.text
            warning: screen.warningPanel.shown
            Behavior on fraction { NumberAnimation { duration: 900 } }
        }
    }
    // "Hurry up!" in the last seconds, beside the clock.
    Bound {
        view: "Warning_Panel"
        anchors { left: clockHost.right; leftMargin: 30; verticalCenter: clockHost.verticalCenter }
        width: 300; height: 90
        Rectangle {
            anchors.fill: parent
            radius: 45
            color: Qt.rgba(1, 0.62, 0.11, 0.18)
            border.width: 3
            border.color: Theme.warning
        }
        Label {
            view: "Warning_txt"
            anchors.fill: parent
            anchors.margins: 10
            role: Theme.caption + 4
            bold: true
            defaultColor: Theme.warning
        }
    }

    // ---- The question ----
    Panel {
        id: questionCard
        view: "QuestionBox"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 470 }
        width: 984; height: 470
        Picture {
            id: questionPic
            view: "QuePic"
            anchors { top: parent.top; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 80
            height: visible ? 250 : 0
        }
        Label {
            view: "Quetion"
            role: Theme.question
            bold: true
            anchors {
                top: questionPic.visible ? questionPic.bottom : parent.top
                bottom: parent.bottom; left: parent.left; right: parent.right; margins: 40
            }
            opacity: v && v.clip === "Question_Show" ? Math.min(1, v.clipProgress * 1.5) : 1
        }
    }

    // ---- Four options ----
    Column {
        id: options
        anchors { horizontalCenter: parent.horizontalCenter; top: questionCard.bottom; topMargin: 48 }
        spacing: 44
        Repeater {
            model: ["A", "B", "C", "D"]
            Item {
                readonly property var row: game.view("Row_" + modelData)
                readonly property var button: game.view("Optn_" + modelData)
                width: 984; height: Theme.optionHeight
                visible: row.shown
                OptionRow {
                    // The round slides removed options out sideways; rows rest at x 540.
                    x: parent.row.bound ? parent.row.posX - 540 : 0
                    handle: parent.button
                    letter: modelData
                    labelView: String("Option" + modelData)
                    state_: screen.optionState(parent.button)
                }
            }
        }
    }

    // ---- Lifelines ----
    Bound {
        id: lifelines
        view: "LifeLine_Bar"
        anchors { horizontalCenter: parent.horizontalCenter; top: options.bottom; topMargin: 64 }
        width: 4 * 170 + 3 * 60; height: 190
        Row {
            spacing: 60
            Repeater {
                model: [
                    { view: "LifePhone", glyph: "\u260E", caption: "LifePhone_txt" },
                    { view: "LifeFifty", glyph: "50:50", caption: "" },
                    { view: "LifeChangQ", glyph: "\u21C4", caption: "LifeChangQ_txt" },
                    { view: "LifeAudience", glyph: "\u2637", caption: "LifeAudience_txt" }
                ]
                IconButton {
                    handle: game.view(modelData.view)
                    glyph: modelData.glyph
                    captionView: modelData.caption
                    width: 170; height: 170
                    used: !enabledInCore && lifelines.v && lifelines.v.shown
                }
            }
        }
    }

    // ---- Pop-ups of the round ----
    Popup {
        view: "AddTimePanel"
        cardHeight: 620
        Label { view: "AddTime_txt"; role: Theme.body + 4; anchors { top: parent.top; left: parent.left; right: parent.right; margins: 64 } height: 220 }
        PillButton { view: "AddTime_Watch_btn"; labelView: "AddTime_Watch_btn_txt"; icon: "\u25B6"; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 200 } }
        PillButton { view: "AddTime_Close_btn"; labelView: "AddTime_Close_btn_txt"; secondary: true; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }
    Popup {
        view: "Lifeline_Panel"
        cardHeight: 700
        Label { view: "Lifeline_Title_txt"; role: Theme.heading; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 64; left: parent.left; right: parent.right; margins: 48 } height: 90 }
        PillButton { view: "LifeCoin_btn"; labelView: "LifeCoin_txt"; icon: "\u25CF"; width: 640; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 210 } }
        PillButton { view: "LifeVideo_btn"; labelView: "LifeVideo_btn_txt"; icon: "\u25B6"; width: 640; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 360 } }
        PillButton { view: "LifeClose_btn"; labelView: "LifeClose_btn_txt"; secondary: true; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }
    Popup {
        view: "PhoneF"
        cardHeight: 640
        Text { anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter } text: "\u260E"; color: Theme.gold; font.pixelSize: 110 }
        Label { view: "PhoneF_Title_txt"; role: Theme.heading; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 190; left: parent.left; right: parent.right; margins: 48 } height: 80 }
        Label { view: "PhoneFoP"; role: Theme.heading; bold: true; anchors { top: parent.top; topMargin: 290; left: parent.left; right: parent.right; margins: 48 } height: 120 }
        PillButton { view: "PhoneClose_btn"; labelView: "PhoneClose_btn_txt"; width: 520; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }
    // The audience poll: one bar per option, filled by the share of the votes.
    Popup {
        id: poll
        view: "audip"
        cardHeight: 900
        Label {
            view: "Poll_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 90
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 170 }
            spacing: 70
            Repeater {
                model: ["A", "B", "C", "D"]
                Item {
                    readonly property var bar: game.view("AudiLevel_" + modelData)
                    readonly property var share: game.view("AudiLabel_" + modelData)
                    width: 130; height: 520
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: track.top; bottomMargin: 12 }
                        visible: parent.share.shown
                        text: parent.share.text
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.caption + 4
                        font.bold: true
                    }
                    Rectangle {
                        id: track
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: letterBadge.top; bottomMargin: 16 }
                        width: 96; height: 380
                        radius: 18
                        color: Qt.rgba(1, 1, 1, 0.08)
                        border.width: 2
                        border.color: Theme.border
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
                            height: (parent.height - 12) * Math.max(0, Math.min(1, parent.parent.bar.fill))
                            radius: 12
                            gradient: Gradient {
                                GradientStop { position: 0.0; color: Theme.goldLight }
                                GradientStop { position: 1.0; color: Theme.goldPressed }
                            }
                        }
                    }
                    Rectangle {
                        id: letterBadge
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                        width: 80; height: 80; radius: 40
                        color: Theme.gold
                        Text { anchors.centerIn: parent; text: modelData; color: Theme.textOnGold; font.pixelSize: Theme.body; font.bold: true; font.family: Theme.fontFamily }
                    }
                }
            }
        }
        PillButton { view: "Ok_btn"; labelView: "Ok_btn_txt"; width: 520; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }

    // ---- Goal choice: 14 steps, the top at the top ----
    Popup {
        id: goalPanel
        view: "SelectGoal_Panel"
        cardWidth: 984
        cardHeight: 1800
        z: 110
        Label { view: "SelectGoal_Title_txt"; role: Theme.heading; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 40; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 80 }
        Column {
            anchors { top: parent.top; topMargin: 140; horizontalCenter: parent.horizontalCenter }
            spacing: 8
            Repeater {
                model: 14
                Bound {
                    id: goalRow
                    readonly property int step: 13 - index
                    handle: game.view("Goal_Packge_" + step)
                    readonly property var reached: v.bound ? v.find("Reached") : null
                    readonly property var position: v.bound ? v.find("Position") : null
                    readonly property var chosen: v.bound ? v.find("Chosen") : null
                    readonly property var prize: v.bound ? v.find("Prize_txt") : null
                    readonly property var gem: v.bound ? v.find("Diamond") : null
                    readonly property bool isChosen: chosen ? chosen.shown : false
                    readonly property bool isHere: position ? position.shown : false
                    readonly property bool isReached: reached ? reached.shown : false
                    width: 880; height: 96
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: goalRow.isChosen ? Theme.gold : goalRow.isHere ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0.05, 0.02, 0.15, 0.6)
                        border.width: goalRow.isChosen || goalRow.isHere ? 4 : 2
                        border.color: goalRow.isChosen ? Theme.goldLight : Theme.border
                        opacity: goalRow.isReached && !goalRow.isChosen ? 0.6 : 1
                    }
                    Text {
                        id: stepNo
                        anchors { left: parent.left; leftMargin: 36; verticalCenter: parent.verticalCenter }
                        text: (goalRow.step + 1)
                        width: 70
                        color: goalRow.isChosen ? Theme.textOnGold : Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        font.bold: true
                    }
                    // Marks: a flag on the chosen goal, a tick on a reached step, an arrow at the player.
                    // The mark in the default face, the word in its view's (the legacy face in Hindi).
                    Row {
                        readonly property var word: goalRow.isChosen ? screen.goalMark : goalRow.isHere ? screen.youMark : null
                        readonly property color tint: goalRow.isChosen ? Theme.textOnGold : goalRow.isReached ? Theme.right : Theme.gold
                        anchors { left: stepNo.right; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: goalRow.isChosen ? "\u2691" : goalRow.isHere ? "\u25B6" : goalRow.isReached ? "\u2713" : ""
                            color: parent.tint
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.caption + 4
                            font.bold: true
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: parent.word !== null
                            text: parent.word ? parent.word.text : ""
                            color: parent.tint
                            font.family: Theme.family(parent.word ? parent.word.font : "")
                            font.pixelSize: Theme.caption + 4
                            font.bold: true
                        }
                    }
                    Row {
                        anchors { right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
                        spacing: 16
                        Rectangle {
                            visible: goalRow.gem ? goalRow.gem.shown : false
                            width: 34; height: 34; radius: 6; rotation: 45
                            anchors.verticalCenter: parent.verticalCenter
                            gradient: Gradient {
                                GradientStop { position: 0; color: "#9BE7FF" }
                                GradientStop { position: 1; color: "#3A8DFF" }
                            }
                        }
                        Text {
                            text: goalRow.prize ? goalRow.prize.text : ""
                            color: goalRow.isChosen ? Theme.textOnGold : Theme.gold
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.button
                            font.bold: true
                        }
                    }
                    MouseArea { anchors.fill: parent; enabled: goalRow.v.interactable; onClicked: goalRow.v.click() }
                }
            }
        }
        PillButton { view: "TapToContinue"; labelView: "TapToContinue_txt"; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 } }
        // The hint hand over the goal rows until one is chosen.
        Bound {
            view: "Hand"
            anchors { right: parent.right; rightMargin: 40; top: parent.top; topMargin: 140 + 9 * 104 }
            width: 120; height: 120
            Text {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: parent.v && parent.v.clip === "Hand_SelectGoal" ? -20 * Math.sin(parent.v.clipProgress * Math.PI * 2) : 0
                text: "\u261D"
                color: Theme.goldLight
                font.pixelSize: 100
            }
        }
    }

    // ---- The prize ladder between questions ----
    Popup {
        id: ladder
        view: "dhanalay_Panel"
        cardWidth: 984
        cardHeight: 1800
        z: 105
        // The step being played: the lowest one not yet cleared.
        property int current: {
            for (let i = 0; i < 14; ++i) {
                const row = game.view("Packge_" + i)
                const cleared = row.bound ? row.find("Cleared") : null
                if (!cleared || !cleared.shown) return i
            }
            return 14
        }
        Label {
            view: "TopPrize_txt"
            role: Theme.caption + 4; defaultColor: Theme.textSecondary
            anchors { top: parent.top; topMargin: 30; horizontalCenter: parent.horizontalCenter }
            width: 600; height: 44
        }
        Label { view: "Header_txt"; role: Theme.heading; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 76; horizontalCenter: parent.horizontalCenter } width: 600; height: 76 }
        Column {
            anchors { top: parent.top; topMargin: 170; horizontalCenter: parent.horizontalCenter }
            spacing: 8
            Repeater {
                model: 14
                Bound {
                    id: step
                    readonly property int index_: 13 - index
                    handle: game.view("Packge_" + index_)
                    readonly property var cleared: v.bound ? v.find("Cleared") : null
                    readonly property var goal: v.bound ? v.find("Goal") : null
                    readonly property var prize: v.bound ? v.find("Prize_txt") : null
                    readonly property var gem: v.bound ? v.find("Diamond") : null
                    readonly property bool passed: cleared ? cleared.shown : false
                    readonly property bool isGoal: goal ? goal.shown : false
                    readonly property bool isCurrent: ladder.current === index_
                    width: 880; height: 98
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: step.isCurrent ? Theme.gold : Qt.rgba(0.05, 0.02, 0.15, 0.6)
                        border.width: step.isGoal || step.isCurrent ? 4 : 2
                        border.color: step.isGoal ? Theme.goldLight : Theme.border
                        opacity: step.passed ? 0.55 : 1
                    }
                    Text {
                        id: no
                        anchors { left: parent.left; leftMargin: 36; verticalCenter: parent.verticalCenter }
                        width: 70
                        text: step.index_ + 1
                        color: step.isCurrent ? Theme.textOnGold : Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        font.bold: true
                    }
                    Text {
                        anchors { left: no.right; verticalCenter: parent.verticalCenter }
                        text: (step.passed ? "\u2713 " : step.isCurrent ? "\u25B6 " : "") + (step.isGoal ? "\u2691" : "")
                        color: step.isCurrent ? Theme.textOnGold : step.passed ? Theme.right : Theme.goldLight
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        font.bold: true
                    }
                    Row {
                        anchors { right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
                        spacing: 16
                        Rectangle {
                            visible: step.gem ? step.gem.shown : false
                            width: 32; height: 32; radius: 6; rotation: 45
                            anchors.verticalCenter: parent.verticalCenter
                            gradient: Gradient {
                                GradientStop { position: 0; color: "#9BE7FF" }
                                GradientStop { position: 1; color: "#3A8DFF" }
                            }
                        }
                        Text {
                            text: step.prize ? step.prize.text : ""
                            color: step.isCurrent ? Theme.textOnGold : Theme.gold
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.button - 4
                            font.bold: true
                        }
                    }
                }
            }
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 36 }
            spacing: 32
            PillButton { view: "Quit_Btn"; labelView: "QuitBtnText"; secondary: true; width: 400 }
            PillButton { view: "Continue_btn"; labelView: "Continue_btn_txt"; icon: "\u25B6"; width: 400 }
        }
    }

    // ---- Payout: the win first (amounts counting up under a coin burst), then the offer
    // to double it below the amounts, and the doubled amount once it is paid ----
    Popup {
        id: payout
        view: "Wincash_Panel"
        cardHeight: 1340
        z: 115
        Label { view: "Wincash_Title_txt"; role: Theme.title; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 100 }
        WalletBar {
            id: winnings
            coinsView: "Coin_txt"; diamondsView: "WinDimond_txt"
            scale: 1.4
            anchors { top: parent.top; topMargin: 214; horizontalCenter: parent.horizontalCenter }
        }
        // Behind the amounts and the labels: the coins fly out from under the winnings.
        CoinBurst {
            view: "CoinBurst"
            anchors { horizontalCenter: winnings.horizontalCenter; verticalCenter: winnings.verticalCenter }
            z: -1
        }
        Bound {
            view: "x2Paid_txt"
            anchors { top: winnings.bottom; topMargin: 44; horizontalCenter: parent.horizontalCenter }
            width: paidLabel.implicitWidth + 72; height: 76
            // Opaque, so the coins of the burst behind it do not show through its words.
            Rectangle { anchors.fill: parent; radius: height / 2; color: "#1D3F46"; border.width: 3; border.color: Theme.right }
            Label { id: paidLabel; view: "x2Paid_txt"; role: Theme.body; bold: true; defaultColor: Theme.right; anchors.centerIn: parent; width: implicitWidth; height: parent.height; fontSizeMode: Text.FixedSize; wrapMode: Text.NoWrap }
        }
        Bound {
            view: "Result_Panel"
            anchors { top: parent.top; topMargin: 470; left: parent.left; right: parent.right }
            height: 450
            Rectangle {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
                width: 320; height: 320; radius: 160
                color: "transparent"
                border.width: 10
                border.color: Qt.rgba(0.96, 0.77, 0.26, 0.35)
            }
            Label { view: "nameText"; role: Theme.heading; bold: true; anchors { top: parent.top; topMargin: 70; horizontalCenter: parent.horizontalCenter } width: parent.width - 120; height: 80 }
            Label { view: "priceText"; role: Theme.title; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 160; horizontalCenter: parent.horizontalCenter } width: parent.width - 120; height: 110 }
            Row {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                spacing: 32
                PillButton { view: "Share_btn"; labelView: "Share_btn_txt"; secondary: true; width: 340; height: 100 }
                PillButton { view: "Save_btn"; labelView: "Save_btn_txt"; secondary: true; width: 340; height: 100 }
            }
        }
        PillButton { view: "WinPlay_btn"; labelView: "WinPlay_label_txt"; feeView: "PlayBtn_txt"; icon: "\u25B6"; width: 720; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 200 } }
        PillButton { view: "WinHome_btn"; labelView: "WinHome_btn_txt"; secondary: true; width: 720; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }

        // The doubling offer rises over the lower part of the card; the win stays in view.
        Bound {
            id: offer
            view: "x2Panel"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 880
            z: 4
            onVisibleChanged: if (visible) offerIn.restart()
            NumberAnimation { id: offerIn; target: offerCard; property: "anchors.bottomMargin"; from: -120; to: 0; duration: Theme.entranceMs; easing.type: Easing.OutCubic }
            Rectangle {
                id: offerCard
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: parent.height
                radius: Theme.radius
                color: Theme.surfaceSolid
                border.width: 4
                border.color: Theme.gold
                Label { id: offerTitle; view: "x2_Title_txt"; role: Theme.heading; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 80 }
                // What the video adds: the winnings once more.
                Row {
                    anchors { top: offerTitle.bottom; topMargin: 100; horizontalCenter: parent.horizontalCenter }
                    spacing: 16
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "+"
                        color: Theme.goldLight
                        font.family: Theme.fontFamily; font.pixelSize: Theme.title; font.bold: true
                    }
                    WalletBar { coinsView: "x2Coin"; diamondsView: "x2Diamond" }
                }
                PillButton { view: "x2_btn"; labelView: "x2_btn_txt"; icon: "\u25B6"; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 200 } }
                PillButton {
                    id: noThanks
                    view: "x2Close_btn"; labelView: "x2Close_btn_txt"; secondary: true; width: 640
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 }
                    // The seconds until it can be used, beside its label.
                    Rectangle {
                        readonly property var seconds: game.view("Timer_txt")
                        visible: seconds.shown && seconds.text.length > 0
                        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                        width: 84; height: 84; radius: 42
                        color: "transparent"
                        border.width: 4
                        border.color: Theme.textSecondary
                        Text { anchors.centerIn: parent; text: parent.seconds.text; color: Theme.text; font.family: Theme.fontFamily; font.pixelSize: Theme.body; font.bold: true }
                    }
                }
            }
        }
    }

    // ---- Revive: a draining clock and the video offer ----
    Popup {
        id: revive
        view: "Revive_panl"
        cardHeight: 900
        z: 112
        readonly property var slider: game.view("Revive_slider")
        Label { view: "Revive_Title_txt"; role: Theme.title; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 100 }
        ClockRing {
            anchors { top: parent.top; topMargin: 190; horizontalCenter: parent.horizontalCenter }
            width: 260; height: 260
            fraction: revive.slider.progress
            seconds: String(Math.ceil(revive.slider.value))
            warning: revive.slider.value <= 3
            Behavior on fraction { NumberAnimation { duration: 900 } }
        }
        PillButton { view: "Revive_btn"; labelView: "Revive_btn_txt"; icon: "\u25B6"; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 200 } }
        PillButton { view: "NoThanks_btn"; labelView: "NoThanks_btn_txt"; secondary: true; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }

    // ---- Loss ----
    Popup {
        view: "Over_panel"
        cardHeight: 900
        z: 111
        Rectangle {
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: 132; height: 132; radius: 66
            color: Qt.rgba(0, 0, 0, 0.25)
            border.width: 6
            border.color: Theme.wrong
            Text { anchors.centerIn: parent; text: "\u2715"; color: Theme.wrong; font.pixelSize: 72; font.bold: true }
        }
        Label { view: "Over_Title_txt"; role: Theme.title; bold: true; defaultColor: Theme.gold; anchors { top: parent.top; topMargin: 210; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 100 }
        PillButton { view: "Replay_btn"; labelView: "Replay_btn_txt"; icon: "\u21BB"; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 340 } }
        PillButton { view: "Skip_btn"; labelView: "Skip_btn_txt"; secondary: true; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 198 } }
        PillButton { view: "OverHome_btn"; labelView: "OverHome_btn_txt"; secondary: true; width: 640; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }

    // ---- The question report: the flag beside the home button, and its reasons ----
    QuestionReport {}

    // ---- The coins pop-up (the shell layer draws the shared ones) ----
    Popup {
        view: "Ads_Coins_Panel"
        cardHeight: 560
        z: 120
        Label { view: "AdsCoins_txt"; role: Theme.heading; bold: true; defaultColor: Theme.warning; anchors { top: parent.top; topMargin: 80; horizontalCenter: parent.horizontalCenter } width: parent.width - 96; height: 200 }
        PillButton { view: "AdsCoins_Close_btn"; labelView: "AdsCoins_Close_btn_txt"; width: 520; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 } }
    }
}
