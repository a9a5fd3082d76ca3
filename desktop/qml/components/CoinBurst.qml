import QtQuick

// A short burst of coins flying out from the centre and falling away, drawn while the
// core view plays its clip "Burst" (the clip's progress drives it).
Item {
    id: burst
    property string view: ""
    property var handle: null
    readonly property var v: handle ? handle : (view.length > 0 ? game.view(view) : null)
    readonly property bool playing: v ? v.shown && v.clip === "Burst" : false
    readonly property real t: playing ? v.clipProgress : 0
    property int coins: 18
    property real reach: 380
    visible: playing
    width: 0; height: 0

    Repeater {
        model: burst.coins
        Rectangle {
            // Each coin has its own direction and speed, the same on every burst.
            readonly property real angle: (index / burst.coins) * 2 * Math.PI + (index % 3) * 0.21
            readonly property real speed: 0.55 + ((index * 37) % 10) / 22
            readonly property real travel: burst.reach * speed * Math.sqrt(burst.t)
            width: 44 + (index % 4) * 8
            height: width
            radius: width / 2
            x: Math.cos(angle) * travel - width / 2
            y: Math.sin(angle) * travel * 0.55 - 60 * burst.t + 240 * burst.t * burst.t - height / 2
            opacity: burst.t < 0.6 ? 1 : Math.max(0, (1 - burst.t) / 0.4)
            scale: 0.5 + 0.6 * Math.min(1, burst.t * 4)
            rotation: 360 * burst.t * (index % 2 ? 1 : -1)
            border.width: 3
            border.color: Theme.goldPressed
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.goldLight }
                GradientStop { position: 1; color: Theme.goldPressed }
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.5; height: width; radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: Qt.rgba(0.55, 0.36, 0.05, 0.6)
            }
        }
    }
}
