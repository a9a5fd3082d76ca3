import QtQuick

// The spin wheel (the core's SpinWheel and ManageDailySpinner on the main menu): the
// wheel of coin amounts turned by the core's angle (drawn at the display rate, so it shows
// exactly the segment that pays), the rim lights, the pointer, the spin button, the
// countdown of the rest and its skip by video, the prize reel, and a close control.
Popup {
    id: panel
    view: "Spinner_Panel"
    cardWidth: 1000
    // Room below the wheel for the rest and its skip while the wheel rests.
    cardHeight: game.view("TimerInSpinerPanel_txt").shown ? 1640 : 1440

    readonly property var wheel: game.view("Wheel")
    // The segments the core filled (the shown children of the wheel view).
    readonly property var segments: wheel.children.filter(s => s.shown)
    readonly property int count: segments.length
    readonly property real per: count > 0 ? Math.floor(360 / count) : 0

    IconButton {
        view: "BackBtn"
        glyph: "\u2715"
        width: 96; height: 96
        anchors { top: parent.top; right: parent.right; margins: 32 }
    }
    Label {
        id: title
        view: "Spin_Title_txt"
        role: Theme.title; bold: true; defaultColor: Theme.gold
        anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 260; height: 100
    }

    // ---- The prize reel: the pack at the top of its column shows ----
    Bound {
        id: reel
        view: "Reel"
        readonly property var packs: game.view("Pockges").children
        anchors { top: title.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
        width: 620; height: 96
        Rectangle {
            anchors.fill: parent
            radius: 48
            color: Qt.rgba(0.05, 0.02, 0.15, 0.6)
            border.width: 2
            border.color: Theme.border
        }
        Label {
            id: reelLabel
            view: "Reel_Label_txt"
            role: Theme.caption + 2
            defaultColor: Theme.textSecondary
            horizontalAlignment: Text.AlignRight
            anchors { left: parent.left; leftMargin: 36; verticalCenter: parent.verticalCenter }
            width: 330; height: 60
        }
        Row {
            anchors { left: reelLabel.right; leftMargin: 20; verticalCenter: parent.verticalCenter }
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 22
                anchors.verticalCenter: parent.verticalCenter
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.goldLight }
                    GradientStop { position: 1; color: Theme.goldPressed }
                }
            }
            Text {
                readonly property var shownPack: reel.packs.find(p => p.posY === 0)
                text: shownPack ? shownPack.text : ""
                color: Theme.gold
                font.family: Theme.fontFamily
                font.pixelSize: Theme.heading
                font.bold: true
            }
        }
    }

    // ---- The wheel ----
    Item {
        id: stage
        width: 800; height: 800
        anchors { top: reel.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }

        // The rim and its lights.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#3B1C6E"
            border.width: 10
            border.color: Theme.gold
        }
        Repeater {
            model: game.view("Lights").children
            Rectangle {
                required property var modelData
                required property int index
                readonly property real a: index / 18 * 2 * Math.PI
                readonly property string pic: modelData.image
                width: 30; height: 30; radius: 15
                x: stage.width / 2 + Math.sin(a) * (stage.width / 2 - 26) - 15
                y: stage.height / 2 - Math.cos(a) * (stage.height / 2 - 26) - 15
                color: pic.indexOf("yellow") >= 0 ? Theme.gold : pic.indexOf("red") >= 0 ? Theme.wrong : "#FFFFFF"
                border.width: 2
                border.color: Qt.rgba(0, 0, 0, 0.3)
            }
        }
        // The turning face: segment k spans [k x per, (k + 1) x per] degrees of the core's
        // rotation, counted back from the pointer, so the segment under the pointer is the
        // one the core pays.
        Item {
            id: face
            anchors.centerIn: parent
            width: 700; height: 700
            rotation: panel.wheel.rotation
            Canvas {
                id: slices
                anchors.fill: parent
                property int n: panel.count
                property real per: panel.per
                onNChanged: requestPaint()
                onPerChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const r = width / 2
                    const colours = ["#5A2A9F", "#2A1E5C", "#7A3FB8"]
                    for (let k = 0; k < n; ++k) {
                        const from = (-90 - (k + 1) * per) * Math.PI / 180
                        const to = (-90 - k * per) * Math.PI / 180
                        ctx.beginPath()
                        ctx.moveTo(r, r)
                        ctx.arc(r, r, r - 4, from, to, false)
                        ctx.closePath()
                        ctx.fillStyle = colours[k % colours.length]
                        ctx.fill()
                        ctx.lineWidth = 3
                        ctx.strokeStyle = "#F5C542"
                        ctx.stroke()
                    }
                }
            }
            Repeater {
                model: panel.segments
                Item {
                    required property var modelData
                    required property int index
                    anchors.fill: parent
                    rotation: -(index + 0.5) * panel.per
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 34 }
                        text: modelData.text
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 44
                        font.bold: true
                    }
                }
            }
        }
        // The hub.
        Rectangle {
            anchors.centerIn: parent
            width: 150; height: 150; radius: 75
            border.width: 6
            border.color: Theme.goldPressed
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.goldLight }
                GradientStop { position: 1; color: Theme.goldPressed }
            }
            Text { anchors.centerIn: parent; text: "\u2605"; color: Theme.textOnGold; font.pixelSize: 72 }
        }
        // The pointer, over the top of the rim.
        Canvas {
            width: 90; height: 110
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: -36 }
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.beginPath()
                ctx.moveTo(6, 6); ctx.lineTo(width - 6, 6); ctx.lineTo(width / 2, height - 6)
                ctx.closePath()
                ctx.fillStyle = "#F5C542"
                ctx.fill()
                ctx.lineWidth = 5
                ctx.strokeStyle = "#2A1A05"
                ctx.stroke()
            }
        }
    }

    // ---- Spin, or the rest and its skip ----
    Column {
        anchors { top: stage.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
        spacing: 24
        PillButton { view: "Spin_Btn"; labelView: "Spin_Btn_txt"; icon: "\u21BB"; width: 640; anchors.horizontalCenter: parent.horizontalCenter }
        Bound {
            view: "TimerInSpinerPanel_txt"
            width: 760; height: 84
            Row {
                anchors.centerIn: parent
                spacing: 18
                Label {
                    view: "SpinRest_Label_txt"
                    role: Theme.body
                    defaultColor: Theme.textSecondary
                    width: implicitWidth; height: 60
                }
                Label {
                    view: "TimerInSpinerPanel_txt"
                    role: Theme.heading
                    bold: true
                    defaultColor: Theme.warning
                    width: implicitWidth; height: 70
                }
            }
        }
        PillButton { view: "Ads_Btn"; labelView: "Ads_Btn_txt"; secondary: true; icon: "\u25B6"; width: 640; anchors.horizontalCenter: parent.horizontalCenter }
    }
}
