import QtQuick

// The house ads over the screen: the bottom banner, and the interstitial, the rewarded
// "video" or the app-open welcome while one is shown. The network (`houseAds`) decides; this only draws and
// reports the close control and taps.
Item {
    id: layer
    anchors.fill: parent
    z: 250
    readonly property var ads: typeof houseAds !== "undefined" ? houseAds : null
    readonly property string overlay: ads ? ads.overlay : ""
    readonly property bool hindi: ads ? ads.hindi : false
    function say(english, hindiText) { return hindi ? hindiText : english }

    // ---- Banner ----
    Rectangle {
        id: banner
        visible: layer.ads ? layer.ads.bannerShown && layer.overlay === "" : false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
        height: 150
        radius: 28
        readonly property var looks: [
            { title: layer.say("Daily quiz is live", "दैनिक क्विज़ शुरू है"), detail: layer.say("Five rounds a day, fresh prizes", "दिन में पाँच राउंड, नए इनाम"), glyph: "\u2605", from: "#3B2A86", to: "#6C2A8F" },
            { title: layer.say("Climb the ladder", "सीढ़ी चढ़ें"), detail: layer.say("14 steps to the top prize", "सबसे बड़े इनाम तक 14 कदम"), glyph: "\u25B2", from: "#2A1E5C", to: "#1F5A7A" },
            { title: layer.say("Bring a friend", "दोस्त को लाएँ"), detail: layer.say("Share your refer code for coins", "सिक्कों के लिए अपना रेफ़र कोड साझा करें"), glyph: "\u2665", from: "#5A1E5C", to: "#8F3A2A" }
        ]
        readonly property var look: looks[(layer.ads ? layer.ads.bannerIndex : 0) % looks.length]
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: banner.look.from }
            GradientStop { position: 1.0; color: banner.look.to }
        }
        border.width: 2
        border.color: Theme.gold
        Rectangle {
            id: bannerBadge
            width: 102; height: 102; radius: 51
            anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
            color: Theme.gold
            Text { anchors.centerIn: parent; text: banner.look.glyph; color: Theme.textOnGold; font.pixelSize: 56; font.bold: true; font.family: Theme.fontFamily }
        }
        Column {
            anchors { left: bannerBadge.right; leftMargin: 28; right: adTag.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
            Text { text: banner.look.title; color: Theme.text; font.pixelSize: Theme.body + 4; font.bold: true; font.family: Theme.fontFamily; elide: Text.ElideRight; width: parent.width }
            Text { text: banner.look.detail; color: Theme.textSecondary; font.pixelSize: Theme.caption; font.family: Theme.fontFamily; elide: Text.ElideRight; width: parent.width }
        }
        Rectangle {
            id: adTag
            anchors { right: parent.right; top: parent.top; margins: 14 }
            width: 64; height: 36; radius: 8
            color: Qt.rgba(0, 0, 0, 0.35)
            Text { anchors.centerIn: parent; text: "AD"; color: Theme.goldLight; font.pixelSize: 22; font.bold: true; font.family: Theme.fontFamily }
        }
        MouseArea { anchors.fill: parent; onClicked: layer.ads.tap() }
    }

    // ---- Interstitial and rewarded video ----
    Rectangle {
        id: backdrop
        anchors.fill: parent
        visible: layer.overlay !== ""
        color: Qt.rgba(0.02, 0.01, 0.06, 0.92)
        MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: {} }
        onVisibleChanged: if (visible) { card.scale = 0.9; card.opacity = 0; adIn.restart() }

        Rectangle {
            id: card
            width: 936; height: 1240
            anchors.centerIn: parent
            radius: Theme.radius
            border.width: 2
            border.color: Theme.border
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#3B2A86" }
                GradientStop { position: 1.0; color: "#1E1450" }
            }

            Text {
                id: kindText
                anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
                text: layer.overlay === "rewarded" ? layer.say("Watch to earn your reward", "इनाम पाने के लिए देखें")
                    : layer.overlay === "appopen" ? layer.say("Welcome back", "फिर से स्वागत है")
                    : layer.say("A word from Kwelmora", "Kwelmora की ओर से")
                color: Theme.textSecondary
                font.pixelSize: Theme.body
                font.family: Theme.fontFamily
            }
            // The "video": a gold ring with a slowly turning star, and the game's promise.
            Item {
                id: stage
                width: 560; height: 560
                anchors { top: kindText.bottom; topMargin: 64; horizontalCenter: parent.horizontalCenter }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 18
                    border.color: Theme.gold
                }
                Text {
                    anchors.centerIn: parent
                    text: "\u2605"
                    color: Theme.goldLight
                    font.pixelSize: 300
                    RotationAnimator on rotation { running: backdrop.visible; from: 0; to: 360; duration: 6000; loops: Animation.Infinite }
                }
            }
            Text {
                id: pitch
                anchors { top: stage.bottom; topMargin: 56; horizontalCenter: parent.horizontalCenter }
                width: parent.width - 120
                text: layer.overlay === "appopen"
                    ? layer.say("New questions are waiting for you", "नए सवाल आपका इंतज़ार कर रहे हैं")
                    : layer.say("Answer 14 questions, climb to the top prize", "14 सवालों के जवाब दें, सबसे बड़े इनाम तक पहुँचें")
                color: Theme.text
                font.pixelSize: Theme.heading - 8
                font.bold: true
                font.family: Theme.fontFamily
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            ClockRing {
                id: adClock
                width: 150; height: 150
                thickness: 14
                anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
                visible: layer.ads ? layer.ads.secondsLeft > 0 : false
                fraction: layer.ads && layer.ads.totalSeconds > 0 ? layer.ads.secondsLeft / layer.ads.totalSeconds : 0
                seconds: layer.ads ? String(layer.ads.secondsLeft) : ""
                Behavior on fraction { NumberAnimation { duration: 900 } }
            }
            Text {
                anchors { bottom: parent.bottom; bottomMargin: 90; horizontalCenter: parent.horizontalCenter }
                visible: !adClock.visible && layer.overlay !== "appopen"
                text: layer.say("You can close this now", "अब आप इसे बंद कर सकते हैं")
                color: Theme.textSecondary
                font.pixelSize: Theme.caption
                font.family: Theme.fontFamily
            }
        }
        // The app-open welcome goes on to the game at once.
        Rectangle {
            visible: layer.overlay === "appopen"
            anchors { bottom: card.bottom; bottomMargin: 64; horizontalCenter: card.horizontalCenter }
            width: 640; height: Theme.buttonHeight
            radius: height / 2
            color: continueTouch.pressed ? Theme.goldPressed : Theme.gold
            Text {
                anchors.centerIn: parent
                text: layer.say("Continue to the game  \u203A", "गेम पर चलें  \u203A")
                color: Theme.textOnGold
                font.pixelSize: Theme.button
                font.bold: true
                font.family: Theme.fontFamily
            }
            MouseArea { id: continueTouch; anchors.fill: parent; onClicked: layer.ads.close() }
        }
        // The close control: always for a video (closing early forfeits the reward),
        // for an interstitial once its wait is over, for the app-open welcome at once.
        Rectangle {
            id: closeControl
            visible: layer.ads ? layer.ads.closable : false
            anchors { right: card.right; top: card.top; margins: 28 }
            width: layer.overlay === "rewarded" && layer.ads && layer.ads.secondsLeft > 0 ? 300 : 96
            height: 96
            radius: 48
            color: Qt.rgba(0, 0, 0, 0.45)
            border.width: 3
            border.color: Theme.border
            Text {
                anchors.centerIn: parent
                text: closeControl.width > 96 ? "\u2715  " + layer.say("No reward", "इनाम नहीं") : "\u2715"
                color: Theme.text
                font.pixelSize: closeControl.width > 96 ? Theme.caption : Theme.button
                font.bold: true
                font.family: Theme.fontFamily
            }
            MouseArea { anchors.fill: parent; onClicked: layer.ads.close() }
        }
    }
    ParallelAnimation {
        id: adIn
        NumberAnimation { target: card; property: "scale"; to: 1; duration: Theme.entranceMs; easing.type: Easing.OutBack }
        NumberAnimation { target: card; property: "opacity"; to: 1; duration: Theme.entranceMs }
    }
}
