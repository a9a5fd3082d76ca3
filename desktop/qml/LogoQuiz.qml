import QtQuick
import "components"

// The logo quiz: the level list (completed, current, locked), a level's pictures as a grid
// with solved marks, and the letter puzzle with its slots, sixteen tiles, erase, hints and
// the win panel. Letter keys tap the first free tile showing the letter; Backspace erases.
Item {
    id: screen
    focus: true

    readonly property var playPanel: game.view("Play_Panel")
    readonly property var typing: game.view("Typing_input")

    Keys.onPressed: (event) => {
        if (!playPanel.shown || !typing.shown || event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return
        if (event.key === Qt.Key_Backspace) {
            typing.typeText("\b")
            event.accepted = true
        } else if (event.key >= Qt.Key_A && event.key <= Qt.Key_Z) {
            typing.typeText(String.fromCharCode(event.key))
            event.accepted = true
        }
    }

    WalletBar {
        coinsView: "Coins_txt"
        diamondsView: "Dimond_txt"
        anchors { top: parent.top; topMargin: Theme.safeMargin + 6; right: parent.right; rightMargin: Theme.safeMargin }
        z: 5
    }

    // ---- The level list ----
    Bound {
        view: "Level_Panel"
        anchors.fill: parent

        PillButton {
            view: "LogoQuizBack_btn"
            labelView: "LogoQuizBack_btn_txt"
            secondary: true
            icon: "\u2039"
            width: 300; height: 100
            x: Theme.safeMargin; y: Theme.safeMargin
        }
        Label {
            id: levelsTitle
            view: "LogoTitle_txt"
            role: Theme.title
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 190; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 2 * Theme.safeMargin
            height: 96
        }
        Label {
            id: levelsSub
            view: "LogoSub_txt"
            role: Theme.body
            defaultColor: Theme.textSecondary
            anchors { top: levelsTitle.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 2 * Theme.safeMargin
            height: 60
        }
        Flickable {
            id: levelList
            readonly property var base: game.view("LevelBase")
            anchors { top: levelsSub.bottom; topMargin: 36; left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 200 }
            contentHeight: levelCards.height
            clip: true
            interactive: contentHeight > height
            Column {
                id: levelCards
                x: Theme.safeMargin
                width: parent.width - 2 * Theme.safeMargin
                spacing: Theme.gap
                Repeater {
                    model: levelList.base.children
                    LevelCard { required property var modelData; entry: modelData; width: levelCards.width }
                }
            }
        }
    }

    component LevelCard: Rectangle {
        id: card
        property var entry: null
        readonly property var icon: entry ? entry.find("LevelIcon") : null
        readonly property var name: entry ? entry.find("LevelName") : null
        readonly property var counter: entry ? entry.find("LevelCounter") : null
        readonly property var bar: entry ? entry.find("levelSlider") : null
        readonly property var lock: entry ? entry.find("LockImg") : null
        readonly property var button: entry ? entry.find("LevelItem_btn") : null
        readonly property bool locked: lock ? lock.shown : false
        readonly property bool done: !locked && bar !== null && bar.value >= bar.maxValue
        readonly property bool current: !locked && !done
        height: 196
        radius: Theme.radius
        color: Theme.surface
        border.width: current ? 4 : 2
        border.color: current ? Theme.gold : Theme.border
        opacity: locked ? 0.62 : 1
        scale: touch.pressed ? 0.98 : 1
        Behavior on scale { NumberAnimation { duration: Theme.pressMs } }

        Rectangle {
            id: iconBox
            width: 148; height: 148; radius: 32
            anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
            color: Qt.rgba(0, 0, 0, 0.25)
            clip: true
            Image {
                anchors.fill: parent
                source: card.icon ? card.icon.image : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
                mipmap: true
            }
        }
        Column {
            anchors { left: iconBox.right; leftMargin: 32; right: badge.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
            spacing: 14
            Text {
                width: parent.width
                text: card.name ? card.name.text : ""
                color: Theme.text
                font.family: Theme.family(card.name ? card.name.font : "")
                font.pixelSize: 46
                font.bold: true
                elide: Text.ElideRight
            }
            Row {
                spacing: 20
                visible: card.counter ? card.counter.shown : false
                Rectangle {
                    width: 360; height: 22; radius: 11
                    anchors.verticalCenter: parent.verticalCenter
                    color: Qt.rgba(1, 1, 1, 0.14)
                    Rectangle {
                        width: parent.width * (card.bar ? card.bar.progress : 0)
                        height: parent.height
                        radius: 11
                        color: card.done ? Theme.right : Theme.gold
                    }
                }
                Text {
                    text: card.counter ? card.counter.text : ""
                    color: card.done ? Theme.right : Theme.goldLight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    font.bold: true
                }
            }
        }
        // Right: a tick for a finished level, a padlock for a locked one, an arrow otherwise.
        Item {
            id: badge
            width: 96; height: 96
            anchors { right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
            Rectangle {
                anchors.fill: parent
                radius: 48
                visible: !card.locked
                color: card.done ? Theme.right : "transparent"
                border.width: card.done ? 0 : 4
                border.color: Theme.gold
                Text {
                    anchors.centerIn: parent
                    text: card.done ? "\u2713" : "\u25B6"
                    color: card.done ? Theme.text : Theme.gold
                    font.family: Theme.fontFamily
                    font.pixelSize: card.done ? 56 : 40
                    font.bold: true
                }
            }
            Item {
                anchors.fill: parent
                visible: card.locked
                Rectangle {
                    width: 46; height: 52; radius: 23
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
                    color: "transparent"
                    border.width: 9
                    border.color: Theme.textSecondary
                }
                Rectangle {
                    width: 72; height: 54; radius: 12
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
                    color: Theme.textSecondary
                    Rectangle { width: 12; height: 22; radius: 6; anchors.centerIn: parent; color: Theme.surfaceSolid }
                }
            }
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            enabled: card.button ? card.button.interactable : false
            onClicked: card.button.click()
        }
    }

    // ---- A level's pictures ----
    Bound {
        view: "InLevel_Panel"
        anchors.fill: parent

        PillButton {
            view: "InLevelBack_btn"
            labelView: "InLevelBack_btn_txt"
            secondary: true
            icon: "\u2039"
            width: 300; height: 100
            x: Theme.safeMargin; y: Theme.safeMargin
        }
        Label {
            id: levelName
            view: "InLevelName_txt"
            role: Theme.heading + 4
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 190; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 2 * Theme.safeMargin
            height: 84
        }
        Rectangle {
            id: countPill
            readonly property var h: game.view("InLevelCount_txt")
            anchors { top: levelName.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
            width: countText.implicitWidth + 96; height: 72
            radius: 36
            color: Qt.rgba(0.05, 0.02, 0.15, 0.7)
            border.width: 3
            border.color: Theme.gold
            Text {
                id: countText
                anchors.centerIn: parent
                text: "\u2713 " + countPill.h.text
                color: Theme.goldLight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                font.bold: true
            }
        }
        Label {
            id: gridHint
            view: "InLevelHint_txt"
            role: Theme.body
            defaultColor: Theme.textSecondary
            anchors { top: countPill.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 2 * Theme.safeMargin
            height: 56
        }
        // Three pictures a row; a shorter last row is centred.
        Column {
            id: grid
            readonly property var base: game.view("LogoBase")
            readonly property var cells: base.children.filter(c => c.shown)
            anchors { top: gridHint.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
            spacing: 30
            Repeater {
                model: Math.ceil(grid.cells.length / 3)
                Row {
                    required property int index
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 30
                    Repeater {
                        model: grid.cells.slice(index * 3, index * 3 + 3)
                        LogoCell { required property var modelData; handle: modelData }
                    }
                }
            }
        }
    }

    component LogoCell: Bound {
        id: cell
        readonly property var picture: v ? v.find("LogoPic") : null
        readonly property var mark: v ? v.find("Solved") : null
        readonly property bool solved: mark ? mark.shown : false
        width: 270; height: 270
        scale: cellTouch.pressed ? 0.96 : 1
        Behavior on scale { NumberAnimation { duration: Theme.pressMs } }
        Rectangle {
            anchors.fill: parent
            radius: 36
            color: Theme.surface
            border.width: cell.solved ? 5 : 2
            border.color: cell.solved ? Theme.right : Theme.border
        }
        Image {
            anchors.fill: parent
            anchors.margins: 22
            source: cell.picture ? cell.picture.image : ""
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            opacity: cell.solved ? 0.55 : 1
        }
        // Solved: a green disc with a tick (shape and colour both say it).
        Rectangle {
            visible: cell.solved
            width: 92; height: 92; radius: 46
            anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
            color: Theme.right
            border.width: 4
            border.color: Theme.text
            Text { anchors.centerIn: parent; text: "\u2713"; color: Theme.text; font.pixelSize: 54; font.bold: true }
        }
        MouseArea {
            id: cellTouch
            anchors.fill: parent
            enabled: cell.v ? cell.v.interactable : false
            onClicked: cell.v.click()
        }
    }

    // ---- The puzzle ----
    Bound {
        view: "Play_Panel"
        anchors.fill: parent

        PillButton {
            view: "PlayBack_btn"
            labelView: "PlayBack_btn_txt"
            secondary: true
            icon: "\u2039"
            width: 300; height: 100
            x: Theme.safeMargin; y: Theme.safeMargin
        }

        // The picture; it shakes when the letters are wrong and swells when they are right.
        Bound {
            id: logoCard
            view: "LogoMain_pnl"
            readonly property string clip: v ? v.clip : ""
            readonly property real t: v ? v.clipProgress : 1
            width: 540; height: 540
            anchors { top: parent.top; topMargin: 200; horizontalCenter: parent.horizontalCenter }
            transform: Translate { x: logoCard.clip === "Logo_Wrong" && logoCard.t < 1 ? Math.sin(logoCard.t * Math.PI * 6) * 26 * (1 - logoCard.t) : 0 }
            scale: logoCard.clip === "Logo_Right" && logoCard.t < 1 ? 1 + 0.08 * Math.sin(logoCard.t * Math.PI) : 1
            Rectangle {
                anchors.fill: parent
                radius: Theme.radius
                color: Theme.surface
                border.width: 3
                border.color: Theme.gold
            }
            Picture {
                view: "Logo"
                anchors.fill: parent
                anchors.margins: 28
            }
        }

        // The slots: one row, or two for long words.
        Bound {
            id: answer
            view: "Ans_pnl"
            readonly property var base: game.view("Item_Base")
            readonly property var slots: base.children.filter(s => s.shown)
            readonly property int count: slots.length
            readonly property int perRow: count > 8 ? Math.ceil(count / 2) : count
            readonly property int size: Math.min(112, Math.floor((984 - (perRow - 1) * 12) / Math.max(1, perRow)))
            anchors { top: logoCard.bottom; topMargin: 64; horizontalCenter: parent.horizontalCenter }
            width: 984
            height: (count > perRow ? 2 * size + 14 : size) + 70
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14
                Repeater {
                    model: answer.count > answer.perRow ? 2 : 1
                    Row {
                        required property int index
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        Repeater {
                            model: answer.slots.slice(index * answer.perRow, (index + 1) * answer.perRow)
                            LetterTile {
                                required property var modelData
                                handle: modelData
                                letter: modelData.find("Latter")
                                choiceMark: modelData.find("Mark")
                                hintMark: modelData.find("Hint_mark")
                                width: answer.size; height: answer.size
                            }
                        }
                    }
                }
            }
            Label {
                view: "Choose_txt"
                role: Theme.caption + 4
                bold: true
                defaultColor: Theme.goldLight
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                width: parent.width
                height: 50
            }
        }

        Bound {
            id: controls
            view: "Button_pnl"
            anchors { top: answer.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
            width: 984; height: 110
            PillButton {
                view: "BackAns_btn"
                labelView: "BackAns_btn_txt"
                secondary: true
                icon: "\u232B"
                width: 460; height: 110
                anchors.left: parent.left
            }
            PillButton {
                view: "Hint_btn"
                labelView: "Hint_btn_txt"
                icon: "\u2605"
                width: 460; height: 110
                anchors.right: parent.right
            }
        }

        Bound {
            view: "Option_pnl"
            anchors { top: controls.bottom; topMargin: 64; horizontalCenter: parent.horizontalCenter }
            width: 8 * 112 + 7 * 12
            height: 2 * 112 + 16
            Grid {
                columns: 8
                columnSpacing: 12
                rowSpacing: 16
                Repeater {
                    model: 16
                    LetterTile {
                        required property int index
                        handle: game.view("Tile_" + index)
                        letter: game.view("Tile_" + index + "_txt")
                        opacity: v && v.interactable ? 1 : 0.55
                    }
                }
            }
        }

        // Won: the word and the way on.
        Panel {
            view: "Win_pnl"
            anchors { top: logoCard.bottom; topMargin: 64; horizontalCenter: parent.horizontalCenter }
            width: 900; height: 640
            Label {
                view: "Win_title_txt"
                role: Theme.title
                bold: true
                defaultColor: Theme.gold
                anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
                width: parent.width - 96; height: 100
            }
            Rectangle {
                anchors { top: parent.top; topMargin: 190; horizontalCenter: parent.horizontalCenter }
                width: winWord.implicitWidth + 120; height: 132
                radius: 66
                color: Qt.rgba(0.18, 0.75, 0.44, 0.18)
                border.width: 4
                border.color: Theme.right
                Text {
                    id: winWord
                    readonly property var h: game.view("WinAns_txt")
                    anchors.centerIn: parent
                    text: "\u2713  " + h.text
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.heading
                    font.bold: true
                    font.letterSpacing: 6
                }
            }
            // The coins the server pays once the logo is reported.
            Row {
                readonly property var h: game.view("WinCoins_txt")
                visible: h.shown
                spacing: 16
                anchors { top: parent.top; topMargin: 350; horizontalCenter: parent.horizontalCenter }
                Rectangle {
                    width: 60; height: 60; radius: 30
                    anchors.verticalCenter: parent.verticalCenter
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.goldLight }
                        GradientStop { position: 1; color: Theme.goldPressed }
                    }
                }
                Text {
                    text: parent.h.text
                    color: Theme.gold
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.heading
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            PillButton {
                view: "Next_btn"
                labelView: "Next_btn_txt"
                icon: "\u25B6"
                width: 600
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 64 }
            }
        }
    }

    // ---- The hints ----
    Popup {
        view: "HintPanel"
        cardHeight: 1060
        Label {
            view: "Hint_title_txt"
            role: Theme.heading
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 90
        }
        Column {
            anchors { top: parent.top; topMargin: 190; horizontalCenter: parent.horizontalCenter }
            spacing: 32
            PillButton { view: "RemdomLatter_btn"; labelView: "RemdomLatter_btn_txt"; secondary: true; icon: "A"; width: 760 }
            PillButton { view: "RemoveExtraLatter_btn"; labelView: "RemoveExtraLatter_btn_txt"; secondary: true; icon: "\u2715"; width: 760 }
            PillButton { view: "SelectedLatter_btn"; labelView: "SelectedLatter_btn_txt"; secondary: true; icon: "?"; width: 760 }
            PillButton { view: "Solved_btn"; labelView: "Solved_btn_txt"; secondary: true; icon: "\u2713"; width: 760 }
        }
        PillButton {
            view: "HintClose_btn"
            labelView: "HintClose_btn_txt"
            width: 600
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 }
        }
    }
}
