import QtQuick
import "components"

// The daily round: the back button and the wallet, the row of 20 dots (the current one
// larger, each answered one right, wrong or timed out), the clock, the question (text or
// picture) and four options A-D; the win panel with the counts, the coins won, the claim
// and the doubling by video; the back confirmation. Keys A-D choose an option.
Item {
    id: screen
    focus: true

    readonly property color rightColour: "#2FBF71"
    readonly property color wrongColour: "#E5484D"

    Keys.onPressed: (event) => {
        const keys = { [Qt.Key_A]: 0, [Qt.Key_B]: 1, [Qt.Key_C]: 2, [Qt.Key_D]: 3 }
        const k = keys[event.key]
        if (k !== undefined && event.modifiers === Qt.NoModifier) {
            game.view("Option_" + k).click()
            event.accepted = true
        }
    }

    // The state of an option, from the colour the round gave its background.
    function optionState(handle) {
        const c = handle ? handle.color.toUpperCase() : ""
        if (c === "#2FBF71") return "right"
        if (c === "#E5484D") return "wrong"
        return "normal"
    }

    // ---- Top bar ----
    IconButton {
        id: backButton
        view: "Back_btn"
        glyph: "\u2190"
        x: Theme.safeMargin; y: Theme.safeMargin
        width: 110; height: 110
    }
    // Between the back button and the wallet, so that neither covers it.
    Label {
        view: "Round_Title_txt"
        role: Theme.heading
        bold: true
        defaultColor: Theme.gold
        horizontalAlignment: Text.AlignLeft
        anchors { left: backButton.right; leftMargin: 28; right: wallet.left; rightMargin: 20; verticalCenter: backButton.verticalCenter }
        height: 80
    }
    WalletBar {
        id: wallet
        coinsView: "Coins_txt"
        diamondsView: "Dimond_txt"
        anchors { top: parent.top; topMargin: Theme.safeMargin + 11; right: parent.right; rightMargin: Theme.safeMargin }
    }

    // ---- The 20 dots ----
    Row {
        id: dots
        anchors { top: parent.top; topMargin: 220; horizontalCenter: parent.horizontalCenter }
        spacing: 6
        Repeater {
            model: 20
            Item {
                readonly property var dot: game.view("Dot_" + index)
                readonly property var label: game.view("Dot_txt_" + index)
                readonly property string c: dot.color.toUpperCase()
                readonly property bool current: dot.scaleX > 1.01
                width: 43; height: 66
                Rectangle {
                    anchors.centerIn: parent
                    width: 40; height: 40
                    radius: 20
                    scale: parent.dot.scaleX
                    Behavior on scale { NumberAnimation { duration: Theme.entranceMs; easing.type: Easing.OutBack } }
                    color: parent.c.length > 0 ? parent.dot.color : (parent.current ? Theme.gold : Theme.surfaceSolid)
                    border.width: 2
                    border.color: parent.current ? Theme.goldLight : Theme.border
                    Text {
                        anchors.centerIn: parent
                        // Right and wrong also differ by a mark, not by colour alone.
                        text: parent.parent.c === "#2FBF71" ? "\u2713" : parent.parent.c === "#E5484D" ? "\u2715"
                              : parent.parent.label.text
                        color: parent.parent.current && parent.parent.c.length === 0 ? Theme.textOnGold : Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 19
                        font.bold: true
                    }
                }
            }
        }
    }

    // ---- The clock ----
    Bound {
        id: clockHost
        view: "Timer"
        readonly property var slider: game.view("Timer_slider")
        readonly property var seconds: game.view("Timer_txt")
        readonly property var warning: game.view("Timer_Warning")
        anchors { horizontalCenter: parent.horizontalCenter; top: dots.bottom; topMargin: 40 }
        width: 220; height: 220
        ClockRing {
            anchors.fill: parent
            fraction: clockHost.slider.progress
            seconds: clockHost.seconds.text
            warning: clockHost.warning.shown
        }
    }
    Bound {
        view: "Timer_Warning"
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
            view: "Timer_Warning_txt"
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
        view: "Question_Box"
        anchors { horizontalCenter: parent.horizontalCenter; top: clockHost.bottom; topMargin: 44 }
        width: 984; height: 460
        Picture {
            view: "Question_img"
            anchors.fill: parent
            anchors.margins: 28
        }
        Label {
            view: "Question_txt"
            role: Theme.question
            bold: true
            anchors.fill: parent
            anchors.margins: 40
        }
    }

    // ---- Four options ----
    Column {
        anchors { horizontalCenter: parent.horizontalCenter; top: questionCard.bottom; topMargin: 48 }
        spacing: 40
        Repeater {
            model: ["A", "B", "C", "D"]
            OptionRow {
                required property int index
                required property string modelData
                readonly property string button: "Option_" + index
                readonly property string text_: "Option_txt_" + index
                view: button
                labelView: text_
                letter: modelData
                state_: screen.optionState(v)
            }
        }
    }

    // ---- The round is over ----
    Popup {
        view: "Win_panel"
        cardHeight: 1260
        Label {
            id: winTitle
            view: "Win_Title_txt"
            role: Theme.title; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 100
        }
        Column {
            id: counts
            anchors { top: winTitle.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            spacing: 20
            Repeater {
                model: [
                    { row: "Right", label: "Right_Label_txt", value: "TotaleRightAns_txt", mark: "\u2713", tint: Theme.right },
                    { row: "Wrong", label: "Wrong_Label_txt", value: "TotaleWrongAns_txt", mark: "\u2715", tint: Theme.wrong },
                    { row: "Missed", label: "Missed_Label_txt", value: "TotaleMissedQuestion_txt", mark: "\u23F1", tint: Theme.textSecondary }
                ]
                Rectangle {
                    width: 720; height: 108
                    radius: 54
                    color: Qt.rgba(0.05, 0.02, 0.15, 0.55)
                    border.width: 2
                    border.color: modelData.tint
                    Rectangle {
                        id: mark
                        width: 76; height: 76; radius: 38
                        anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
                        color: modelData.tint
                        Text {
                            anchors.centerIn: parent
                            text: modelData.mark
                            color: Theme.text
                            font.family: Theme.fontFamily
                            font.pixelSize: 40
                            font.bold: true
                        }
                    }
                    Label {
                        view: modelData.label
                        role: Theme.body + 4
                        horizontalAlignment: Text.AlignLeft
                        anchors { left: mark.right; leftMargin: 28; verticalCenter: parent.verticalCenter }
                        width: 420; height: 70
                    }
                    Label {
                        view: modelData.value
                        role: Theme.heading
                        bold: true
                        horizontalAlignment: Text.AlignRight
                        anchors { right: parent.right; rightMargin: 44; verticalCenter: parent.verticalCenter }
                        width: 160; height: 80
                    }
                }
            }
        }
        Label {
            id: wonLabel
            view: "WinCoins_Label_txt"
            role: Theme.body
            defaultColor: Theme.textSecondary
            anchors { top: counts.bottom; topMargin: 44; horizontalCenter: parent.horizontalCenter }
            width: 600; height: 56
        }
        Row {
            anchors { top: wonLabel.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter }
            spacing: 24
            Rectangle {
                width: 96; height: 96; radius: 48
                anchors.verticalCenter: parent.verticalCenter
                border.width: 4
                border.color: Theme.goldPressed
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.goldLight }
                    GradientStop { position: 1; color: Theme.goldPressed }
                }
            }
            Label {
                view: "WinCoins_txt"
                role: Theme.title + 24
                bold: true
                defaultColor: Theme.gold
                width: 300; height: 130
                horizontalAlignment: Text.AlignLeft
            }
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 28
            PillButton { view: "WinDouble_btn"; labelView: "WinDouble_btn_txt"; icon: "\u25B6"; width: 760 }
            PillButton { view: "WinClaim_btn"; labelView: "WinClaim_btn_txt"; secondary: true; width: 760 }
        }
    }

    // ---- Leaving before the end ----
    Popup {
        view: "QuitPanel"
        cardHeight: 760
        Label {
            id: quitTitle
            view: "Quit_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 64; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 84
        }
        Label {
            view: "Quit_Message_txt"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: quitTitle.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 160
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 28
            PillButton { view: "QuitNo_btn"; labelView: "QuitNo_btn_txt"; width: 720 }
            PillButton { view: "QuitYes_btn"; labelView: "QuitYes_btn_txt"; secondary: true; accent: Theme.wrong; width: 720 }
        }
    }

    // The round's payout flies from the win panel to the wallet.
    ClaimFlight { hostView: "Round" }
}
